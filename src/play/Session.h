// The player's session: how long they have played, how many games, the credits
// added and taken out, and where they stand. It is part of the saved game and
// goes to disk in the same update, in a "session" group of its own.
//
// A session begins when the game starts after Quit (or with nothing saved) and
// goes on through a kill or a crash: a start that finds the saved session not
// ended continues it. Time played is the time the game runs between its
// records, each stretch without a record counted up to kIdleCountsMs, so a
// game left open overnight does not count the night. The clock is the
// platform's counter; the time is recorded with the next record of the game,
// never on its own, so a kill loses at most the time since the last record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ports.h"

namespace marroway {

struct Session {
    static constexpr std::string_view kSection = "session";
    // A stretch without a record counts up to this much.
    static constexpr int64_t kIdleCountsMs = 5 * 60 * 1000;

    int64_t playedMs = 0;     // time in play
    int32_t games = 0;        // games started, free games included
    int64_t added = 0;        // credits added through the menu
    int64_t takenOut = 0;     // credits taken out (the pending win with them)
    int64_t heldAtStart = 0;  // credits and pending win when the session began
    int64_t checkedAtMs = 0;  // time played at the last reality check
    bool ended = false;       // closed by Quit: the next start begins a new session

    static Session begin(int64_t held) {
        Session s;
        s.heldAtStart = held;
        return s;
    }
    // Credits now + taken out - added - held at the start.
    int64_t result(int64_t heldNow) const { return heldNow + takenOut - added - heldAtStart; }

    std::vector<SettingsStore::KeyWrite> writes() const;
    // The saved session, nothing for a file without the group; a group that
    // does not read is refused as Damaged with its key and the reason.
    static StoreResult<std::optional<Session>> read(const SettingsStore::Lookup& current,
                                                    const std::string& file);

    friend bool operator==(const Session&, const Session&) = default;
};

// What the player reads of a session: every text is here, in English, for the translators.
namespace SessionText {
// "0:42" (hours and minutes).
std::string played(int64_t ms);
// "+120", "-35", "0".
std::string result(int64_t credits);
// The lines of the menu's session figures.
Message summary(const Session& s, int64_t heldNow);
// The reality check's box.
Message realityCheck(const Session& s, int64_t heldNow);
}  // namespace SessionText

}  // namespace marroway
