// A group of the settings store read as a screen's settings.
#include "platform/StoredGroup.h"

namespace marroway {

// Reads whole-number settings from one group and gathers what went wrong as text in problems_. The
// constructor probes one key first, so that damaged lines are moved aside before whole() reads the
// group.
StoredGroup::StoredGroup(SettingsStore& store, std::string_view app, std::string_view section,
                         std::string_view probeKey)
    : store_(store), app_(app), section_(section) {
    if (const auto probe = store_.read(app_, section_, probeKey);
        !probe && probe.error().kind == StoreError::Kind::Damaged && probe.error().section == section_) {
        // This reference points into probe, which lives to the end of the if statement, so it
        // still holds after the move.
        const StoreError& damage = probe.error();
        const auto moved = store_.setAsideDamagedLines(app_, section_);
        if (moved)
            note("line " + std::to_string(damage.line) + " of " + damage.file + " could not be read (" +
                 damage.detail + "); it was moved to the file's [" + SettingsStore::asideSection(section_) +
                 "] group for you to look at");
        else
            note(damage.message() + "; it could not be moved aside: " + moved.error().message());
    }
}

std::optional<int32_t> StoredGroup::whole(std::string_view key, const std::function<bool(int32_t)>& accepts,
                                          std::string_view choices, std::string_view section) {
    // The constructor repairs section_ alone; damage in another section passed here is just noted.
    const auto text = store_.read(app_, section.empty() ? section_ : section, key);
    if (!text) {
        note(text.error().message());
        return std::nullopt;
    }
    // An absent key gives no value and no note, whereas blank text reads as 0 and goes on to
    // accepts.
    if (!*text) return std::nullopt;
    const auto value = storedWhole(*text, key);
    if (!value) {
        note(value.error().message());
        return std::nullopt;
    }
    if (!accepts(*value)) {
        note(std::string(key) + ": holds " + std::to_string(*value) + ", which is not " +
             std::string(choices) + "; it was left as it is");
        return std::nullopt;
    }
    return *value;
}

void StoredGroup::note(std::string text) {
    // Notes "a" and then "b" leave "a; b".
    problems_ += (problems_.empty() ? "" : "; ") + std::move(text);
}

}  // namespace marroway
