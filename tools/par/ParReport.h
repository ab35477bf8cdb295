// The par sheet: the exact sums of one strip set, the figures drawn from them,
// and their readable and JSON forms.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ParAnalysis.h"

namespace marroway::par {

// The hit frequencies are reported for these numbers of lines played.
constexpr std::array<int, 5> kLineChoices = {1, 3, 5, 7, 9};

struct ParResult {
    int16_t reelVariant = 2;
    ReelSet reels;
    LineSums line;
    ScatterSums scatter;
    ScreenTotals screens;
};

// Sums and enumeration for strip set `reelVariant` (0, 1 or 2).
ParResult analyse(int16_t reelVariant, unsigned threads, const Progress& progress = {});

// Returns are fractions of the stake; wins are multiples of the bet per line.
struct ParFigures {
    double perLineRtp = 0;    // one line's own win per credit bet on it
    double scatterRtp = 0;    // scatter pay per credit of the total bet
    double baseRtp = 0;       // paid spins
    double triggerProb = 0;   // a paid spin awards free games
    double freeGamesRtp = 0;  // free games, tripled, per credit staked on paid spins
    // Empty when 15 x triggerProb reaches 1 and the feature never ends on average.
    std::optional<double> freeSpinsPerTrigger;
    std::optional<double> totalRtp;
    std::array<double, kLineChoices.size()> hitFreq{};
    double meanWin9 = 0;  // base-game win at 9 lines
    double sdWin9 = 0;
    int32_t maxWin9 = 0;
    std::array<double, 13> symbolShare{};  // of the line return
    double lineHitFreq = 0;                // one line pays on its own
};
ParFigures figuresOf(const ParResult& result);

// Disagreements between the enumeration and the per-reel sums (empty when the
// two agree, as they must: every line reads independent uniform entries).
std::vector<std::string> consistencyProblems(const ParResult& result);

std::string jsonReport(const ParResult& result);
std::string textReport(const ParResult& result);

}  // namespace marroway::par
