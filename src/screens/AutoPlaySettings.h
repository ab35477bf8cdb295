// The limits of auto play that the player sets in the player menu's auto-play
// section, kept in the settings store under "Marroway" / "autoplay". Every
// limit is off by default: auto play then runs until it is stopped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

// What auto play stops at. 0 (false) is off for each.
struct AutoPlayLimits {
    int32_t games = 0;       // paid games played (with the free games they win)
    int32_t loss = 0;        // credits fallen from where auto play started
    int32_t winFactor = 0;   // a single game's win, in times the total bet
    bool freeGames = false;  // free games won
    bool operator==(const AutoPlayLimits&) const = default;

    // The choices the menu offers, the first of each being off.
    static constexpr std::array<int32_t, 5> kGames = {0, 10, 25, 50, 100};
    static constexpr std::array<int32_t, 4> kLosses = {0, 100, 500, 1000};
    static constexpr std::array<int32_t, 3> kWinFactors = {0, 20, 100};
};

class AutoPlaySettings {
  public:
    static constexpr std::string_view kApp = "Marroway";
    static constexpr std::string_view kSection = "autoplay";
    static constexpr std::string_view kGamesKey = "Games";          // one of kGames
    static constexpr std::string_view kLossKey = "LossLimit";       // one of kLosses
    static constexpr std::string_view kWinKey = "SingleWin";        // one of kWinFactors
    static constexpr std::string_view kFreeGamesKey = "FreeGames";  // 0 or 1

    explicit AutoPlaySettings(SettingsStore& store) : store_(store) {}
    AutoPlaySettings(const AutoPlaySettings&) = delete;
    AutoPlaySettings& operator=(const AutoPlaySettings&) = delete;

    // Reads the stored limits. A value that is not one of the choices keeps
    // its default and is left in the store as it is; a line of the group that
    // cannot be read at all is moved aside. The answer names each problem
    // (empty when every value was read).
    std::string load();

    const AutoPlayLimits& limits() const { return limits_; }

    // Each takes effect at once and is stored; a value that is not one of the
    // choices changes nothing. When the store cannot take it, it holds for
    // this run and the answer says why it was not kept.
    StoreResult<> setGames(int32_t games);
    StoreResult<> setLoss(int32_t credits);
    StoreResult<> setWinFactor(int32_t factor);
    StoreResult<> setFreeGames(bool on);

  private:
    StoreResult<> store(std::string_view key, int32_t value);

    SettingsStore& store_;
    AutoPlayLimits limits_;
};

}  // namespace marroway
