// When auto play stops by itself: the player's limits applied to each game
// that auto play has started, as it settles. It only judges; Form1 stops auto
// play where it says so, and no game's result depends on it.
#pragma once

#include <cstdint>
#include <optional>

#include "screens/AutoPlaySettings.h"

namespace marroway {

// The limit that ended auto play, with the figure it was set to.
struct AutoPlayStop {
    enum class Limit : uint8_t { Games, Loss, SingleWin, FreeGames };
    Limit limit = Limit::Games;
    int32_t figure = 0;  // the games played, the credits lost, or the win's factor (0 for free games)
    bool operator==(const AutoPlayStop&) const = default;
};

// A game as it settles, as the limits see it.
struct SettledForLimits {
    int32_t win = 0;             // the game's total win, credits
    int32_t totalBet = 0;        // the stake of a paid game (lines x bet per line)
    int16_t freeGamesLeft = -1;  // after the settle: -1 no free games, 0 the last one played
    bool freeGamesWon = false;   // the game added free games
    int64_t held = 0;            // what the player holds now: credits and pending win
};

class AutoPlayRun {
  public:
    // Auto play starts with these limits while the player holds `held`.
    void start(const AutoPlayLimits& limits, int64_t held);
    // A game starts: one of the run's when auto play is on. Whatever stop
    // showed goes, as the player plays again.
    void gameStarted(bool underAutoPlay, bool paid);
    // The game settles; the limit it reached, if any, ends the run and shows
    // until the next game starts. A game the run did not start is not judged.
    std::optional<AutoPlayStop> gameSettled(const SettledForLimits& game);
    // Auto play was stopped another way: the run ends, showing nothing.
    void end() { running_ = inRun_ = false; }

    // The limit that stopped auto play last, while nothing has been played since.
    const std::optional<AutoPlayStop>& stopped() const { return stopped_; }
    int32_t paidGames() const { return paidGames_; }

  private:
    AutoPlayLimits limits_;
    bool running_ = false;
    bool inRun_ = false;  // the game in play was started by the run
    int64_t startHeld_ = 0;
    int32_t paidGames_ = 0;
    std::optional<AutoPlayStop> stopped_;
};

}  // namespace marroway
