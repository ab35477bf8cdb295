// The limits of auto play in the settings store.
#include "screens/AutoPlaySettings.h"

#include <algorithm>
#include <optional>

namespace marroway {

namespace {
// Loads the four auto play limits from the settings store and writes back each one the player
// changes. Loading checks every value against its permitted choices and gathers problems into one
// text instead of stopping, so a bad entry costs only its own limit. The setters apply the same
// choices, update the limit in memory and then store it.
template <size_t N>
bool isChoice(const std::array<int32_t, N>& choices, int32_t value) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// Builds the wording for messages: choices 1, 2 and 3 come out as "1, 2 or 3".
template <size_t N>
std::string listed(const std::array<int32_t, N>& choices) {
    std::string all;
    for (size_t i = 0; i < N; ++i)
        all += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::to_string(choices[i]);
    return all;
}
}  // namespace

// An empty result means there was nothing to report; several problems are joined with "; ". A
// limit whose value is absent or refused keeps what it held before the call.
std::string AutoPlaySettings::load() {
    std::string problems;
    auto note = [&problems](std::string text) {
        problems += (problems.empty() ? "" : "; ") + std::move(text);
    };
    // A line of the group that cannot be read is moved aside, so that the
    // limits on the other lines count and the file takes writes again.
    if (const auto probe = store_.read(kApp, kSection, kGamesKey);
        !probe && probe.error().kind == StoreError::Kind::Damaged && probe.error().section == kSection) {
        const StoreError& damage = probe.error();
        // This has to come before the reads below, so that they find the group already cleared of
        // the damaged lines.
        const auto moved = store_.setAsideDamagedLines(kApp, kSection);
        if (moved)
            note("line " + std::to_string(damage.line) + " of " + damage.file + " could not be read (" +
                 damage.detail + "); it was moved to the file's [" + SettingsStore::asideSection(kSection) +
                 "] group for you to look at");
        else
            note(damage.message() + "; it could not be moved aside: " + moved.error().message());
    }
    // A stored value, or nothing when it is absent or not one of the choices.
    auto read = [&](std::string_view key, auto accepts,
                    const std::string& choices) -> std::optional<int32_t> {
        const auto text = store_.read(kApp, kSection, key);
        if (!text) {
            note(text.error().message());
            return std::nullopt;
        }
        // A key that was never stored is no problem, so nothing is noted.
        if (!*text) return std::nullopt;
        const auto value = storedWhole(*text, key);
        if (!value) {
            note(value.error().message());
            return std::nullopt;
        }
        if (!accepts(*value)) {
            note(std::string(key) + ": holds " + std::to_string(*value) + ", which is not " + choices +
                 "; it was left as it is");
            return std::nullopt;
        }
        return *value;
    };
    // The returned test refers to the array without copying it, so the array must outlive the
    // test.
    const auto among = [](const auto& choices) {
        return [&choices](int32_t v) { return isChoice(choices, v); };
    };
    if (const auto v = read(kGamesKey, among(AutoPlayLimits::kGames), listed(AutoPlayLimits::kGames)))
        limits_.games = *v;
    if (const auto v = read(kLossKey, among(AutoPlayLimits::kLosses), listed(AutoPlayLimits::kLosses)))
        limits_.loss = *v;
    if (const auto v = read(kWinKey, among(AutoPlayLimits::kWinFactors), listed(AutoPlayLimits::kWinFactors)))
        limits_.winFactor = *v;
    if (const auto v = read(
            kFreeGamesKey, [](int32_t value) { return value == 0 || value == 1; }, "0 or 1"))
        limits_.freeGames = *v == 1;
    return problems;
}

// Values are written as decimal text, the form load parses back.
StoreResult<> AutoPlaySettings::store(std::string_view key, int32_t value) {
    return store_.write(kApp, kSection, key, std::to_string(value));
}

// A number that is not among the choices changes nothing and still returns success, so the result
// tells only of failed writes.
StoreResult<> AutoPlaySettings::setGames(int32_t games) {
    if (!isChoice(AutoPlayLimits::kGames, games)) return {};
    // The limit is set before the write, so it holds in memory even when storing it fails and the
    // error is returned.
    limits_.games = games;
    return store(kGamesKey, games);
}

StoreResult<> AutoPlaySettings::setLoss(int32_t credits) {
    if (!isChoice(AutoPlayLimits::kLosses, credits)) return {};
    limits_.loss = credits;
    return store(kLossKey, credits);
}

StoreResult<> AutoPlaySettings::setWinFactor(int32_t factor) {
    if (!isChoice(AutoPlayLimits::kWinFactors, factor)) return {};
    limits_.winFactor = factor;
    return store(kWinKey, factor);
}

StoreResult<> AutoPlaySettings::setFreeGames(bool on) {
    limits_.freeGames = on;
    // Stored as 1 or 0, the only two values load accepts for this key.
    return store(kFreeGamesKey, on ? 1 : 0);
}

}  // namespace marroway
