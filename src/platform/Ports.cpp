// The helpers the port interfaces share: the fatal stop, and the store's
// results and its reading rule for whole numbers.
#include "platform/Ports.h"

#include <cstdlib>
#include <iostream>
#include <limits>

#include "math/NumberText.h"

namespace marroway {

void fatalStop(MessageBoxes* boxes, std::string_view text, std::string_view title) {
    if (boxes) boxes->showFatal(text, title);
    // A platform whose box returned anyway still ends here, at once.
    std::cerr << title << ": " << text << '\n';
    std::_Exit(EXIT_FAILURE);
}

// ---- Store results ----

std::string_view StoreError::describe(Kind kind) {
    switch (kind) {
        case Kind::Unreadable:
            return "cannot be read";
        case Kind::Damaged:
            return "is damaged";
        case Kind::DiskFull:
            return "the disk is full";
        case Kind::ReadOnly:
            return "it is read-only";
        case Kind::FolderInPlace:
            return "a folder stands in its place";
        case Kind::Busy:
            return "another program holds its lock";
        case Kind::ChangedElsewhere:
            return "another copy of the game has changed it";
        case Kind::Vanished:
            return "it was removed or replaced while the game ran";
        case Kind::NotWhole:
            return "not a whole number";
        case Kind::TooLarge:
            return "too large for a 32-bit number";
        case Kind::OutOfRange:
            return "would leave the 32-bit range";
        case Kind::Failed:
            break;
    }
    return "failed";
}

std::string StoreError::message() const {
    std::string text = key.empty() ? "" : key + ": ";
    const std::string where = file.empty() ? "the store" : file;
    const std::string because = detail.empty() ? "" : " (" + detail + ")";
    switch (kind) {
        case Kind::Unreadable:
            return text + where + " cannot be read" + because;
        case Kind::Damaged:
            text += where + " is damaged";
            if (line > 0) text += " at line " + std::to_string(line);
            if (!section.empty()) text += ", in its [" + section + "] group";
            return text + because + "; it was left as it is";
        case Kind::DiskFull:
        case Kind::ReadOnly:
        case Kind::FolderInPlace:
        case Kind::Busy:
        case Kind::ChangedElsewhere:
        case Kind::Vanished:
            return text + where + " could not be written: " + std::string(describe(kind)) + because;
        case Kind::NotWhole:
            return text + "holds \"" + detail + "\", which is not a whole number; it was left as it is";
        case Kind::TooLarge:
            return text + "holds " + detail +
                   ", which is too large for a 32-bit number; it was left as it is";
        case Kind::OutOfRange:
            return text + detail + " would leave the range 0 to 2147483647; nothing was written";
        case Kind::Failed:
            break;
    }
    return text + where + " could not be used" + because;
}

std::string StoreError::folder() const {
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string StoreError::remedy() const {
    const std::string where = file.empty() ? "the game's settings file" : file;
    const std::string in = folder().empty() ? where : folder();
    switch (kind) {
        case Kind::Unreadable:
            return "Make sure " + where + " is a file you may read.";
        case Kind::Damaged:
            if (line > 0)
                return "Open " + where + " in a text editor and correct or remove line " +
                       std::to_string(line) + ", or put back a copy of the file you kept.";
            if (!key.empty() && !section.empty())
                return "Open " + where + " in a text editor and put back or correct " + key + " in its [" +
                       section + "] group, or put back a copy of the file you kept.";
            return "Open " + where + " in a text editor and correct " +
                   (key.empty() ? std::string("the damaged value") : "the value of " + key) +
                   ", or put back a copy of the file you kept.";
        case Kind::NotWhole:
        case Kind::TooLarge:
            return "Open " + where + " in a text editor and correct the value of " +
                   (key.empty() ? std::string("the key") : key) + ".";
        case Kind::DiskFull:
            return "Free some space on the disk that holds " + in + ".";
        case Kind::ReadOnly:
            return "Make " + in + " and " + where + " writable for you.";
        case Kind::FolderInPlace:
            return "Move away the folder that stands in the place of " + where + ".";
        case Kind::Busy:
            return "Close the other program that holds " + where + ".";
        case Kind::ChangedElsewhere:
            return "Close the other copy of the game that uses " + where +
                   ", then start this one again: it goes on from what is stored.";
        case Kind::Vanished:
            return "Put " + where +
                   " back where it was, or start the game again to go on from what is there "
                   "now.";
        case Kind::OutOfRange:
            return "Take out credits before adding more.";
        case Kind::Failed:
            break;
    }
    return "Make sure " + where + " can be read and written in " + in + ".";
}

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

StoreResult<int32_t> storedWhole(const std::optional<std::string>& text, std::string_view key) {
    if (!text) return 0;
    std::string_view body = *text;
    while (!body.empty() && isBlank(body.back())) body.remove_suffix(1);
    while (!body.empty() && isBlank(body.front())) body.remove_prefix(1);
    if (body.empty()) return 0;
    const auto whole =
        readWhole(body, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (whole) return static_cast<int32_t>(whole.value);
    // Beyond the 32-bit range either way is "too large for a 32-bit number".
    const auto kind =
        whole.problem == WholeProblem::NotWhole ? StoreError::Kind::NotWhole : StoreError::Kind::TooLarge;
    return StoreError{kind, std::string(key), {}, 0, *text};
}

StoreResult<> SettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                                   std::string_view value) {
    const auto written =
        update(app, section, key, [value](const std::optional<std::string>&) { return std::string(value); });
    if (!written) return written.error();
    return {};
}

StoreResult<int32_t> readStoredWhole(SettingsStore& store, std::string_view app, std::string_view section,
                                     std::string_view key) {
    const auto text = store.read(app, section, key);
    if (!text) return text.error();
    return storedWhole(*text, key);
}

}  // namespace marroway
