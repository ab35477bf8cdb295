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
