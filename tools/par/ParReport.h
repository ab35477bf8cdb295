// The par sheet: the exact sums of one strip set, the figures drawn from them,
// and their readable and JSON forms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ParAnalysis.h"

namespace marroway::par {

struct ParResult {
    std::string name = builtInGame(2).name;  // "strip set 2 (the set in play)"
    GameRules rules = builtInRules();
    ReelSet reels;
    LineSums line;
    ScatterSums scatter;
    ScreenTotals screens;
};

// Sums and enumeration for strip set `reelVariant` (0, 1 or 2) of the game,
// or for a game read from its definition.
ParResult analyse(int16_t reelVariant, unsigned threads, const Progress& progress = {});
ParResult analyse(const GameDefinition& game, unsigned threads, const Progress& progress = {});

// Returns are fractions of the stake; wins are multiples of the bet per line.
struct ParFigures {
    double perLineRtp = 0;    // one line's own win per credit bet on it
    double scatterRtp = 0;    // scatter pay per credit of the total bet
    double baseRtp = 0;       // paid spins
    double triggerProb = 0;   // a paid spin awards free games
    double freeGamesRtp = 0;  // free games, tripled, per credit staked on paid spins
    // Empty when award x triggerProb reaches 1 and the feature never ends on average.
    std::optional<double> freeSpinsPerTrigger;
    std::optional<double> totalRtp;
    std::array<double, kLineChoices.size()> hitFreq{};
    double meanWin9 = 0;  // base-game win at 9 lines
    double sdWin9 = 0;
    int32_t maxWin9 = 0;
    std::array<double, 13> symbolShare{};  // of the line return
    double lineHitFreq = 0;                // one line pays on its own

    // The whole game at 9 lines: a paid spin with every free game it awards,
    // retriggers included, in multiples of the total bet. Empty with totalRtp.
    std::optional<double> sdGame;
    std::optional<double> volatility90, volatility95;  // z x sdGame, z of the two-sided interval
    // The return a player sees after kSessionSpins[k] paid spins: 90 % of
    // players end inside [low, high] (normal approximation, never below 0).
    std::array<std::pair<double, double>, 4> sessionRange90{};
    // A paid spin's win by band of the total bet, at each of kLineChoices lines.
    std::array<std::array<double, kWinBands>, kLineChoices.size()> baseWinBands{};
};

constexpr std::array<int64_t, 4> kSessionSpins = {1'000, 10'000, 100'000, 1'000'000};
constexpr double kZ90 = 1.6448536269514722;  // two-sided 90 %
constexpr double kZ95 = 1.959963984540054;   // two-sided 95 %

// The moments of the whole game (a paid spin and its free games) from the
// screens, in multiples of the bet per line at 9 lines: mean and mean square.
// Empty when the free games never end on average.
std::optional<std::pair<double, double>> gameMoments9(const ScreenTotals& screens,
                                                      const GameRules& rules = builtInRules());
ParFigures figuresOf(const ParResult& result);

// Disagreements between the enumeration and the per-reel sums (empty when the
// two agree, as they must: every line reads independent uniform entries).
std::vector<std::string> consistencyProblems(const ParResult& result);

std::string jsonReport(const ParResult& result);
std::string textReport(const ParResult& result);

}  // namespace marroway::par
