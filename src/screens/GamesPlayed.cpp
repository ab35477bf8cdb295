// The games-played count in the settings store.
#include "screens/GamesPlayed.h"

#include <limits>

#include "math/NumberText.h"

namespace marroway {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

std::optional<int32_t> parseStoredWhole(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    size_t begin = 0;
    while (begin < end && isBlank(text[begin])) ++begin;
    if (begin == end) return 0;
    const std::string_view body = text.substr(begin, end - begin);
    size_t digits = (body[0] == '-' || body[0] == '+') ? 1 : 0;
    if (digits == body.size()) return std::nullopt;
    for (size_t i = digits; i < body.size(); ++i)
        if (body[i] < '0' || body[i] > '9') return std::nullopt;
    return parseWhole(body);  // empty when out of range
}

std::string gamesPlayedText(int32_t count) {
    return count >= 0 ? " " + std::to_string(count) : std::to_string(count);
}

std::optional<int32_t> gamesPlayed(SettingsStore& store) {
    const auto text = store.read(kGamesApp, kGamesSection, kGamesPlayedKey);
    return text ? parseStoredWhole(*text) : std::optional<int32_t>{0};
}

bool countGamePlayed(SettingsStore& store, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const auto text = store.read(kGamesApp, kGamesSection, kGamesPlayedKey);
    const auto count = text ? parseStoredWhole(*text) : std::optional<int32_t>{0};
    if (!count)
        return fail("GamesPlayed holds \"" + *text + "\", which is not a whole number; it was left as it is");
    if (*count == std::numeric_limits<int32_t>::max())
        return fail("GamesPlayed is at " + std::to_string(*count) + " and cannot count further");
    const std::string next = gamesPlayedText(*count + 1);
    if (!store.write(kGamesApp, kGamesSection, kGamesPlayedKey, next))
        return fail("GamesPlayed could not be written (\"" + next + "\")");
    return true;
}

}  // namespace marroway
