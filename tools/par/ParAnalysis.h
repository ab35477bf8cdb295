// Exact analysis of the game's mathematics: per-reel sums for the line and
// scatter returns, and the enumeration of every screen for the figures that
// depend on whole screens (hit frequency, spread of the win, largest win).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "GameDefinition.h"
#include "math/GameState.h"
#include "math/WinBands.h"

namespace marroway::par {

constexpr int kLines = 9;
constexpr int kPatterns = 6;
constexpr int kRows = 3;
// The numbers of lines a player can play; hit frequencies and win bands are
// reported for each.
constexpr std::array<int, 5> kLineChoices = {1, 3, 5, 7, 9};

// Five strips, one symbol per entry, position 1 first. The game's sets have
// 30, 30, 30, 30 and 44 entries; shorter strips serve the tests.
struct ReelSet {
    std::array<std::vector<int16_t>, 5> strips;
};

// The strips of set 0, 1 or 2, as the game builds its reels from them.
ReelSet reelSetFor(int16_t reelVariant);
// Throws std::invalid_argument unless every strip holds 1..44 symbols 0..12.
void checkReelSet(const ReelSet& reels);

// The line's own win (lineWin under the rules) of every five-symbol line,
// indexed base 13 with reel 1's symbol most significant.
class LineWinTable {
  public:
    static constexpr int kSize = 13 * 13 * 13 * 13 * 13;

    explicit LineWinTable(const GameRules& rules = builtInRules());
    const GameRules& rules() const { return rules_; }
    int16_t win(const std::array<int16_t, 5>& s) const { return wins_[static_cast<size_t>(indexOf(s))]; }
    int16_t at(int index) const { return wins_[static_cast<size_t>(index)]; }
    const int16_t* data() const { return wins_.data(); }
    // The win of the 4-symbol prefix when it does not depend on reel 5, else -1.
    int16_t prefixConstant(int prefix) const { return prefixConst_[static_cast<size_t>(prefix)]; }
    static int indexOf(const std::array<int16_t, 5>& s) {
        return (((s[0] * 13 + s[1]) * 13 + s[2]) * 13 + s[3]) * 13 + s[4];
    }

  private:
    GameRules rules_;
    std::vector<int16_t> wins_;
    std::vector<int16_t> prefixConst_;
};

// The symbol a paying line is paid for: the first symbol when the plain win
// stands (the wild's own row for leading wilds), else the symbol the wild
// stands in for; -1 when the line pays nothing.
int16_t payingSymbol(const GameRules& rules, const std::array<int16_t, 5>& s);

// Sums over every combination of one strip entry per reel (a line reads one
// cell per reel, and every entry is equally likely to lie under it).
struct LineSums {
    uint64_t combos = 0;                     // product of the strip lengths
    uint64_t winSum = 0;                     // sum of the line's own win
    uint64_t hitCombos = 0;                  // combinations that pay
    std::array<uint64_t, 13> winBySymbol{};  // winSum split by payingSymbol
};
LineSums lineSums(const ReelSet& reels, const GameRules& rules = builtInRules());

// Stop combinations (one final position per reel) by the number of scatters
// in view; the stop pattern only reorders rows, so it does not matter here.
std::array<int32_t, 16> scatterPaysOf(const GameRules& rules);  // by count 0..15
struct ScatterSums {
    uint64_t combos = 0;
    std::array<uint64_t, 16> byCount{};                            // 0..15 scatters
    std::array<int32_t, 16> pays = scatterPaysOf(builtInRules());  // the rules' pay for each count
    int triggerCount = builtInRules().freeGamesScatters;           // scatters that award free games
    uint64_t paySum() const;                                       // sum of the pays
    uint64_t triggerCombos() const;                                // triggerCount or more scatters
};
ScatterSums scatterSums(const ReelSet& reels, const GameRules& rules = builtInRules());

// Totals over every screen: each final position of each reel under each of
// the six stop patterns. Wins are multiples of the bet per line, before
// tripling (paid spins).
struct ScreenTotals {
    uint64_t screens = 0;
    std::array<uint64_t, kLines> lineWinSum{};  // own win of each line
    uint64_t scatterPaySum = 0;                 // ScatterPay per screen
    uint64_t triggerScreens = 0;                // three or more scatters
    // Screens by the first line that pays (0..8), a scatter pay counting as
    // line 1; 9 for screens that pay nothing.
    std::array<uint64_t, kLines + 1> byFirstHit{};
    uint64_t winSum9 = 0;         // win at 9 lines, scatter pay on every line
    uint64_t winSquareSum9 = 0;   // its square
    uint64_t triggerWinSum9 = 0;  // win at 9 lines of the screens that award free games
    int32_t maxWin9 = 0;
    // Screens by the band of their win (winBand) at each of kLineChoices lines.
    std::array<WinBandCounts, kLineChoices.size()> winBands{};

    // Screens that pay something when the first `lines` lines are played.
    uint64_t hitScreens(int lines) const;
    void add(const ScreenTotals& other);
    bool operator==(const ScreenTotals&) const = default;
};

// Called with the screens done so far and the total, from the calling thread.
using Progress = std::function<void(uint64_t done, uint64_t total)>;

// Enumerates every screen under the table's rules on `threads` threads (the
// calling thread included).
// Integer totals: the result does not depend on the thread count.
ScreenTotals enumerateScreens(const ReelSet& reels, const LineWinTable& table, unsigned threads,
                              const Progress& progress = {});

}  // namespace marroway::par
