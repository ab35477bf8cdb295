// The number of games started, kept in the settings store under "Games" /
// "Marroway" / "GamesPlayed", and the reading rule for stored counts.
//
// Nothing is lost silently: a stored value that is not a whole number is
// never overwritten and a count that would leave the 32-bit range is not
// written; both make countGamePlayed answer false with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

constexpr std::string_view kGamesApp = "Games";
constexpr std::string_view kGamesSection = "Marroway";
constexpr std::string_view kGamesPlayedKey = "GamesPlayed";

// Reads a stored count: blanks around an optional sign and digits. Blank text
// holds nothing and reads as 0. Empty when the text is anything else ("12x",
// "1.5") or lies outside the signed 32-bit range.
std::optional<int32_t> parseStoredWhole(std::string_view text);

// Reads the count (absent = 0), adds 1 and writes it back with one leading
// blank for 0 and up (" 12"). False, with the stored value left as it was and
// the reason in *why, when the value is not a whole number, the count is at
// the 32-bit maximum, or the write fails.
bool countGamePlayed(SettingsStore& store, std::string* why = nullptr);

// The count as stored (absent = 0); empty when it is not a whole number.
std::optional<int32_t> gamesPlayed(SettingsStore& store);

// The stored form of the count: " 12", " 0", "-3".
std::string gamesPlayedText(int32_t count);

}  // namespace marroway
