// The games-played count in the settings store.
#include "screens/GamesPlayed.h"

#include <limits>

namespace marroway {

// Keeps the games-played count as text in the settings store. Both writers hand store.update a
// function that gets the stored text and answers either the new text or an error, so the decision
// rests on the value being replaced. This function gives the text they write.
std::string gamesPlayedText(int32_t count) {
    return count >= 0 ? " " + std::to_string(count) : std::to_string(count);
}

StoreResult<int32_t> gamesPlayed(SettingsStore& store) {
    return readStoredWhole(store, kGamesApp, kGamesSection, kGamesPlayedKey);
}

StoreResult<int32_t> countGamePlayed(SettingsStore& store) {
    int32_t next = 0;
    auto countOne = [&next](const std::optional<std::string>& text) -> StoreResult<std::string> {
        const auto count = storedWhole(text, kGamesPlayedKey);
        if (!count) return count.error();
        // Tested before the addition, because adding 1 to the largest int32_t would be undefined.
        if (*count == std::numeric_limits<int32_t>::max())
            return StoreError{StoreError::Kind::OutOfRange,
                              std::string(kGamesPlayedKey),
                              {},
                              0,
                              "at " + std::to_string(*count) + ", one more game"};
        next = *count + 1;
        return gamesPlayedText(next);
    };
    const auto stored = store.update(kGamesApp, kGamesSection, kGamesPlayedKey, countOne);
    if (!stored) return stored.error();
    return next;
}

StoreResult<> followGamesPlayed(SettingsStore& store, int32_t count) {
    auto follow = [count](const std::optional<std::string>& text) -> StoreResult<std::string> {
        const auto stored = storedWhole(text, kGamesPlayedKey);
        if (!stored) return stored.error();
        // Testing text keeps an absent value from being dereferenced. With count 15, a stored 12
        // becomes " 15", while a stored 20 goes back exactly as it was written.
        return *stored >= count && text ? *text : gamesPlayedText(count);
    };
    const auto stored = store.update(kGamesApp, kGamesSection, kGamesPlayedKey, follow);
    if (!stored) return stored.error();
    return {};
}

}  // namespace marroway
