// Plays games through the real engine in virtual time, the way a player
// would: lines and bet through the buttons, credits through the menu, and the
// rest under auto play, which also plays the free games.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Gambler.h"

namespace marroway::sim {

struct Options {
    int64_t paidGames = 100000;  // paid games; every free-game feature they start is played out
    int16_t lines = 9;
    int16_t bet = 1;
    uint64_t seed = 1;
    bool percentType = false;               // the "Percent" game type instead of "Credits"
    GambleMode gamble = GambleMode::Never;  // what to do with each double-up offered
    int gambleSteps = 1;                    // guesses per double-up before taking the win
};

struct Result {
    int64_t games = 0;
    int64_t paidGames = 0;
    int64_t freeGames = 0;
    int64_t staked = 0;
    int64_t returned = 0;
    double rtp = 0;
    double rtpLow = 0, rtpHigh = 0;  // 95% confidence interval
    double hitFreq = 0;              // share of paid games that win
    double triggerFreq = 0;          // free-game awards per paid game
    double freeGamesPerTrigger = 0;
    int64_t maxWin = 0;  // largest win of one game, in credits
    double seconds = 0;
    double gamesPerSec = 0;
    // "Percent" type: the game's own figures.
    bool percentType = false;
    int64_t playedFigure = 0, scoredFigure = 0;
    double percentFigure = 0;
    // "Credits" type: the four meters and the balance check.
    std::map<std::string, int64_t> meters;
    int64_t credits = 0, pendingWin = 0;
    bool balanceOk = true;
    int64_t creditTopUps = 0;
    // The double-ups, when gambling (the wins above are the games' own).
    GambleTally gamble;
};

// An error text when the options cannot be simulated, else empty.
std::optional<std::string> check(const Options& options);

// Runs the games; `progress` (may be empty) is told the share done now and then.
Result simulate(const Options& options, const std::function<void(double)>& progress = {});

}  // namespace marroway::sim
