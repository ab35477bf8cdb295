// The pay lines, the pay table and the evaluation of a finished game; the
// game-type switch and the return percentage.
#pragma once

#include <array>

#include "math/GameState.h"

namespace marroway::Scoring {

// The pay table with its values (symbol 9 and 13 stay zero).
PayTableT makePayTable();
void FillPayTable(GameState& game);

// 1..5: how many symbols from the left equal s1.
int16_t CountFromLeft(int16_t s1, int16_t s2, int16_t s3, int16_t s4, int16_t s5);

// What a line of five symbols earns on its own, before scatter pay and
// tripling: the higher of the plain win (the run of the first symbol) and the
// wild win (every wild standing for the first other symbol, doubled), the
// plain win standing on a tie. The scoring, the win show and the par sheet all
// read a line through this one rule.
struct LineEvaluation {
    int16_t win = 0;      // multiplier of the bet per line
    int16_t run = 0;      // the symbols from the left that earn it; 0 when the line pays nothing
    int16_t symbol = -1;  // the symbol it is paid for (the wild for leading wilds paid plain); -1: nothing
    friend bool operator==(const LineEvaluation&, const LineEvaluation&) = default;
};
LineEvaluation EvaluateLine(const PayTableT& payTable, const std::array<int16_t, 5>& s);

// The same rule for any game of this shape: `pay(symbol, run)` is the pay for
// a run of 1..5 (0 below 2), `wild` the symbol that stands in and
// `wildMultiplier` what a win with it standing in is multiplied by. The
// game's own evaluation and the par sheet of a game definition both use it.
template <typename Pay>
constexpr LineEvaluation EvaluateLineWith(const std::array<int16_t, 5>& s, int16_t wild, int wildMultiplier,
                                          Pay pay) {
    const auto run = [](const std::array<int16_t, 5>& r) {
        int16_t n = 1;
        while (n < 5 && r[static_cast<size_t>(n)] == r[0]) ++n;
        return n;
    };
    LineEvaluation line;
    const int16_t n = run(s);
    const int16_t plain = pay(s[0], n);
    if (plain > 0) line = {plain, n, s[0]};

    // Wild win: the first symbol that is not the wild stands in for every wild,
    // provided a wild lies in the run of that symbol and wilds from reel 1.
    size_t first = 0;
    while (first < 5 && s[first] == wild) ++first;
    if (first == 5) return line;  // five wilds pay from their own row
    const int16_t stand = s[first];
    std::array<int16_t, 5> r = s;
    bool wildMet = false;
    for (int16_t& cell : r) {
        if (cell == wild) {
            wildMet = true;
            cell = stand;
        } else if (cell != stand) {
            break;
        }
    }
    if (!wildMet) return line;
    const int16_t m = run(r);
    const int16_t wildWin = static_cast<int16_t>(pay(stand, m) * wildMultiplier);
    if (wildWin > plain) line = {wildWin, m, stand};
    return line;
}

// The line's own win multiplier alone.
inline int16_t LineWin(const PayTableT& payTable, const std::array<int16_t, 5>& s) {
    return EvaluateLine(payTable, s).win;
}

// The scatter multiplier for b scatters in view: 0, 0, 2, 5, 20, 400...
constexpr int16_t scatterPayFor(int count) {
    return count >= 5 ? 400 : count == 4 ? 20 : count == 3 ? 5 : count == 2 ? 2 : 0;
}
constexpr int16_t kFreeGamesAward = 15;
constexpr int kFreeGameMultiplier = 3;

// Rows of lines 1..9 on reels 1..5.
LineTable makeLineRows();
void FillLineRows(GameState& game);
void BuildLineSymbols(GameState& game);
// The symbol the stopped reel 1..5 shows in row 1..3 (top to bottom).
inline int16_t SymbolAt(const GameState& game, int reel, int row) {
    return game.Reels(reel).shownInRow(static_cast<int16_t>(row), game.StopPattern);
}
int16_t CountSymbolInView(const GameState& game, int16_t symbol);

// Evaluates the stopped reels: LineSymbols, LineWins, LineBelowScatter,
// the free-game award and DoubUpStake.
void EvaluateGame(GameState& game);
int16_t IsLineBelowScatter(const GameState& game, int16_t line);

// Selects "Percent" for -1 and "Credits" for anything else, and zeroes the figures.
void SetGameType(GameState& game, int16_t type);

}  // namespace marroway::Scoring

namespace marroway {
// Refreshes the percentage from scored and played ("Percent" type only).
void UpdateReturnPercent(GameState& game);
// The heading of the first figure: "Played" or "Credits".
const char* playedHeading(const GameState& game);
// Whether "Return", "Percent", their figures and "%" show.
inline bool percentBlockVisible(const GameState& game) {
    return game.GameType == kPercentType;
}
}  // namespace marroway
