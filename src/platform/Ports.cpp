// The helpers the port interfaces share: the fatal stop, and the store's
// results and its reading rule for whole numbers.
#include "platform/Ports.h"

#include <cstdlib>
#include <iostream>
#include <limits>

#include "math/NumberText.h"

namespace marroway {

// With no boxes the text still reaches standard error and the program still ends, so callers may
// pass null when a failure comes before any window exists. A showFatal that throws leaves through
// the exception, and neither the print nor the exit below is reached.
void fatalStop(MessageBoxes* boxes, const Message& text, const Message& title) {
    if (boxes) boxes->showFatal(text, title);
    // A platform whose box returned anyway still ends here, at once.
    std::cerr << english(title) << ": " << english(text) << '\n';
    // _Exit runs no destructors and no atexit handlers, so nothing held by objects is flushed or
    // saved on this path. Whatever must survive has to be stored before the call.
    std::_Exit(EXIT_FAILURE);
}

// ---- Store results ----

namespace {
// Failed breaks out to the shared return at the end, so a value outside the enumerators also gets
// a usable id. The switch has no default, which lets a compiler warn when a new Kind has no case
// here.
MessageId kindId(StoreError::Kind kind) {
    using Kind = StoreError::Kind;
    switch (kind) {
        case Kind::Unreadable:
            return MessageId::KindUnreadable;
        case Kind::Damaged:
            return MessageId::KindDamaged;
        case Kind::DiskFull:
            return MessageId::KindDiskFull;
        case Kind::ReadOnly:
            return MessageId::KindReadOnly;
        case Kind::FolderInPlace:
            return MessageId::KindFolderInPlace;
        case Kind::Busy:
            return MessageId::KindBusy;
        case Kind::ChangedElsewhere:
            return MessageId::KindChangedElsewhere;
        case Kind::Vanished:
            return MessageId::KindVanished;
        case Kind::NotWhole:
            return MessageId::KindNotWhole;
        case Kind::TooLarge:
            return MessageId::KindTooLarge;
        case Kind::OutOfRange:
            return MessageId::KindOutOfRange;
        case Kind::Failed:
            break;
    }
    return MessageId::KindFailed;
}
}  // namespace

std::string_view StoreError::describe(Kind kind) {
    return englishTemplate(kindId(kind));
}

std::string StoreError::message() const {
    return english(said());
}

std::string StoreError::remedy() const {
    return english(toDo());
}

// Parts that do not apply become an empty Message instead of being left out, so each argument
// keeps its position in the template.
Message StoreError::said() const {
    const Message prefix = key.empty() ? Message() : Message(MessageId::KeyPrefix, {Message::plain(key)});
    const Message where = file.empty() ? Message(MessageId::TheStore) : Message::plain(file);
    const Message because =
        detail.empty() ? Message() : Message(MessageId::Because, {Message::plain(detail)});
    switch (kind) {
        case Kind::Unreadable:
            return Message(MessageId::ErrorUnreadable, {prefix, where, because});
        case Kind::Damaged:
            return Message(
                MessageId::ErrorDamaged,
                {prefix, where, line > 0 ? Message(MessageId::AtLine, {Message::number(line)}) : Message(),
                 section.empty() ? Message() : Message(MessageId::InGroup, {Message::plain(section)}),
                 because});
        // These six share one sentence, and only the phrase from kindId tells them apart. A new
        // kind of write failure needs its phrase there as well as a case here.
        case Kind::DiskFull:
        case Kind::ReadOnly:
        case Kind::FolderInPlace:
        case Kind::Busy:
        case Kind::ChangedElsewhere:
        case Kind::Vanished:
            return Message(MessageId::ErrorNotWritten, {prefix, where, Message(kindId(kind)), because});
        // For this kind and the next two, detail is the main argument of the sentence and not an
        // optional reason, so whoever builds the error must fill it. storedWhole puts the stored
        // text there.
        case Kind::NotWhole:
            return Message(MessageId::ErrorNotWhole, {prefix, Message::plain(detail)});
        case Kind::TooLarge:
            return Message(MessageId::ErrorTooLarge, {prefix, Message::plain(detail)});
        case Kind::OutOfRange:
            return Message(MessageId::ErrorOutOfRange, {prefix, Message::plain(detail)});
        case Kind::Failed:
            break;
    }
    return Message(MessageId::ErrorNotUsed, {prefix, where, because});
}

std::string StoreError::folder() const {
    const size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

Message StoreError::toDo(bool lowerFirst) const {
    // Wraps the ordinary remedy, so both forms come from the one switch below; the inner call
    // passes false and the recursion ends after one level.
    if (lowerFirst) return Message(MessageId::LowerFirst, {toDo(false)});
    const Message where = file.empty() ? Message(MessageId::TheSettingsFile) : Message::plain(file);
    // Without a folder the advice names the file itself, and without a file the general words for
    // the settings file, so no remedy is left with a gap.
    const Message in = folder().empty() ? where : Message::plain(folder());
    switch (kind) {
        case Kind::Unreadable:
            return Message(MessageId::RemedyUnreadable, {where});
        case Kind::Damaged:
            if (line > 0) return Message(MessageId::RemedyDamagedLine, {where, Message::number(line)});
            if (!key.empty() && !section.empty())
                return Message(MessageId::RemedyDamagedKey,
                               {where, Message::plain(key), Message::plain(section)});
            return Message(MessageId::RemedyDamagedValue,
                           {where, key.empty() ? Message(MessageId::TheDamagedValue)
                                               : Message(MessageId::TheValueOf, {Message::plain(key)})});
        case Kind::NotWhole:
        case Kind::TooLarge:
            return Message(MessageId::RemedyCorrectValue,
                           {where, key.empty() ? Message(MessageId::TheKey) : Message::plain(key)});
        case Kind::DiskFull:
            return Message(MessageId::RemedyDiskFull, {in});
        case Kind::ReadOnly:
            return Message(MessageId::RemedyReadOnly, {in, where});
        case Kind::FolderInPlace:
            return Message(MessageId::RemedyFolderInPlace, {where});
        case Kind::Busy:
            return Message(MessageId::RemedyBusy, {where});
        case Kind::ChangedElsewhere:
            return Message(MessageId::RemedyChangedElsewhere, {where});
        case Kind::Vanished:
            return Message(MessageId::RemedyVanished, {where});
        // Takes no file or key, because here the new value is at fault and nothing stored needs
        // correcting.
        case Kind::OutOfRange:
            return Message(MessageId::RemedyOutOfRange);
        case Kind::Failed:
            break;
    }
    return Message(MessageId::RemedyFailed, {where, in});
}

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

// The text is trimmed through a view and never copied, so the error can still carry it exactly as
// stored: "  12x " is judged as "12x" but reported with its blanks.
StoreResult<int32_t> storedWhole(const std::optional<std::string>& text, std::string_view key) {
    if (!text) return 0;
    std::string_view body = *text;
    while (!body.empty() && isBlank(body.back())) body.remove_suffix(1);
    while (!body.empty() && isBlank(body.front())) body.remove_prefix(1);
    // Must follow the trimming, so that text of blanks alone reads as 0, like an absent key, and
    // does not reach readWhole.
    if (body.empty()) return 0;
    const auto whole =
        readWhole(body, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    // The cast loses nothing, since readWhole was given the 32-bit limits as its bounds.
    if (whole) return static_cast<int32_t>(whole.value);
    // Beyond the 32-bit range either way is "too large for a 32-bit number".
    const auto kind =
        whole.problem == WholeProblem::NotWhole ? StoreError::Kind::NotWhole : StoreError::Kind::TooLarge;
    return StoreError{kind, std::string(key), {}, 0, *text};
}

// Built on update so that each store implements one way of writing. The change ignores the current
// text and never refuses, so any error comes from the store itself.
StoreResult<> SettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                                   std::string_view value) {
    const auto written =
        update(app, section, key, [value](const std::optional<std::string>&) { return std::string(value); });
    if (!written) return written.error();
    return {};
}

StoreResult<int32_t> readStoredWhole(SettingsStore& store, std::string_view app, std::string_view section,
                                     std::string_view key) {
    // Two layers come back: a failed read passes on unchanged, while a successful one may hold an
    // empty optional, which storedWhole turns into 0.
    const auto text = store.read(app, section, key);
    if (!text) return text.error();
    return storedWhole(*text, key);
}

}  // namespace marroway
