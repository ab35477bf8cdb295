// The number of games started, kept in the settings store under "Games" /
// "Marroway" / "GamesPlayed".
//
// Nothing is lost silently: a stored value that is not a whole number is
// never overwritten and a count that would leave the 32-bit range is not
// written; countGamePlayed then answers why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

constexpr std::string_view kGamesApp = "Games";
constexpr std::string_view kGamesSection = "Marroway";
constexpr std::string_view kGamesPlayedKey = "GamesPlayed";

// Reads the count (absent = 0), adds 1 and writes it back with one leading
// blank for 0 and up (" 12"), with no other writer in between. Answers the
// new count. Refuses, with the stored value left as it was, when the value is
// not a whole number, the count is at the 32-bit maximum, or the write fails.
StoreResult<int32_t> countGamePlayed(SettingsStore& store);

// Brings the stored count up to `count` when it lags (a kill between the
// game's record and this write): the count the game recorded is the one that
// holds. A count at or past it is left as it is; a value that is not a whole
// number is never overwritten, and the answer says why.
StoreResult<> followGamesPlayed(SettingsStore& store, int32_t count);

// The count as stored (absent = 0).
StoreResult<int32_t> gamesPlayed(SettingsStore& store);

// The stored form of the count: " 12", " 0", "-3".
std::string gamesPlayedText(int32_t count);

}  // namespace marroway
