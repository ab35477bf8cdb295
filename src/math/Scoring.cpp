// Pay lines, pay table, evaluation and the game type.
#include "math/Scoring.h"

#include "math/Symbols.h"

namespace marroway::Scoring {

// Turns the stopped reels into money: it reads the symbols on nine lines, pays each line from the
// pay table, adds the scatter pay and sums the played lines into the double-up stake. EvaluateGame
// drives this and works on the shared GameState, filling the row and pay tables on first use. The
// return percentage and the choice of game type work on the figures in the same state.
PayTableT makePayTable() {
    PayTableT t;
    // symbol: pays for 2, 3, 4, 5 in a row
    const int16_t pays[13][4] = {
        {0, 10, 50, 250},  {0, 5, 50, 100},       {2, 25, 100, 750}, {0, 5, 25, 100},  {2, 5, 25, 100},
        {0, 15, 100, 400}, {0, 10, 50, 125},      {0, 5, 25, 100},   {0, 10, 75, 250}, {0, 0, 0, 0},
        {0, 5, 25, 100},   {10, 200, 2000, 9000}, {2, 25, 100, 750},
    };
    for (int s = 0; s < 13; ++s) {
        // Runs start at 2, so column 0 holds run 2: three of symbol 11 read pays[11][1] = 200.
        for (int n = 2; n <= 5; ++n) t(s, n) = pays[s][n - 2];
    }
    return t;
}

void FillPayTable(GameState& game) {
    if (game.PayTableReady) return;
    game.PayTable = makePayTable();
    game.PayTableReady = true;
}

// Stops at the first symbol that differs from s1, so later matches do not count: 4, 4, 7, 4, 4
// gives 2.
int16_t CountFromLeft(int16_t s1, int16_t s2, int16_t s3, int16_t s4, int16_t s5) {
    if (s2 != s1) return 1;
    if (s3 != s1) return 2;
    if (s4 != s1) return 3;
    if (s5 != s1) return 4;
    return 5;
}

LineEvaluation EvaluateLine(const PayTableT& payTable, const std::array<int16_t, 5>& s) {
    return EvaluateLineWith(s, WildSymbol, 2, [&payTable](int16_t symbol, int16_t run) {
        // A run of 1 is answered here because the table is filled for runs 2 to 5 only. Wild, 4,
        // 4, 3, 0 has no plain win, but three of symbol 4 pay 5, doubled to 10.
        return run >= 2 ? payTable(symbol, run) : int16_t{0};
    });
}

LineTable makeLineRows() {
    LineTable t;
    const int16_t rows[9][5] = {{2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {3, 3, 3, 3, 3},
                                {1, 2, 3, 2, 1}, {3, 2, 1, 2, 3}, {1, 1, 2, 2, 2},
                                {3, 3, 2, 2, 2}, {2, 3, 3, 3, 3}, {2, 1, 1, 1, 1}};
    for (int line = 1; line <= 9; ++line) {
        for (int reel = 1; reel <= 5; ++reel) t(line, reel) = rows[line - 1][reel - 1];
    }
    return t;
}

void FillLineRows(GameState& game) {
    game.LineRows = makeLineRows();
}

void BuildLineSymbols(GameState& game) {
    // Filled rows are 1 to 3, so a 0 means the table is still to be filled.
    if (game.LineRows(1, 1) == 0) FillLineRows(game);
    for (int line = 1; line <= 9; ++line) {
        for (int reel = 1; reel <= 5; ++reel) {
            game.LineSymbols(line, reel) = SymbolAt(game, reel, game.LineRows(line, reel));
        }
    }
}

int16_t CountSymbolInView(const GameState& game, int16_t symbol) {
    int16_t count = 0;
    for (int reel = 1; reel <= 5; ++reel) {
        for (int16_t offset = 1; offset <= 3; ++offset) {
            // Counts by strip offset, not by row, so the stop pattern plays no part.
            if (game.Reels(reel).GetResult(offset) == symbol) ++count;
        }
    }
    return count;
}

void EvaluateGame(GameState& game) {
    BuildLineSymbols(game);
    FillPayTable(game);
    for (int line = 1; line <= 9; ++line) {
        std::array<int16_t, 5> s{};
        for (int reel = 1; reel <= 5; ++reel) s[static_cast<size_t>(reel - 1)] = game.LineSymbols(line, reel);
        game.LineWins(line) = LineWin(game.PayTable, s);
    }
    const int16_t scatters = CountSymbolInView(game, ScatterSymbol);
    game.ScatterPay = scatterPayFor(scatters);
    for (int line = 1; line <= 9; ++line) {
        // Compares the line's own win, so it must come before scatter pay and tripling change
        // LineWins.
        game.LineBelowScatter(line) = game.LineWins(line) < game.ScatterPay ? -1 : 0;
        int win = game.LineWins(line) + game.ScatterPay;
        // Any count from 0 up is a free game; -1 is none. The largest result, (9000 + 400) x 3 =
        // 28200, still fits int16_t.
        if (game.FreeGamesLeft >= 0) win *= kFreeGameMultiplier;
        game.LineWins(line) = static_cast<int16_t>(win);
    }
    // Awarded after the wins are multiplied, so the game that starts the feature is not tripled
    // itself. From -1 the count is set to 15, as adding would give 14; a new award during the
    // feature adds 15.
    if (scatters >= 3) {
        game.FreeGamesLeft = game.FreeGamesLeft == -1
                                 ? kFreeGamesAward
                                 : static_cast<int16_t>(game.FreeGamesLeft + kFreeGamesAward);
    }
    game.DoubUpStake = 0;
    // All nine lines are evaluated, but only those played count. Each carries the scatter pay, so
    // that is paid once per played line.
    for (int line = 1; line <= game.LinesPlayed; ++line) {
        game.DoubUpStake += int32_t{game.LineWins(line)} * game.BetPerLine;
    }
}

int16_t IsLineBelowScatter(const GameState& game, int16_t line) {
    return game.LineBelowScatter(line) ? int16_t{-1} : int16_t{0};
}

// Zeroes the figures even when the type stays the same, so choosing it again restarts the
// statistics.
void SetGameType(GameState& game, int16_t type) {
    game.figures.lblBetValue = 0;
    game.figures.lblWonValue = 0;
    game.figures.played = 0;
    game.figures.scored = 0;
    game.figures.percent = 0.0;
    game.GameType = type == kPercentType ? kPercentType : kCreditsType;
}

}  // namespace marroway::Scoring

namespace marroway {

void UpdateReturnPercent(GameState& game) {
    Figures& f = game.figures;
    // A zero on either side leaves the last percentage standing, and played = 0 never divides.
    // Otherwise 450 scored of 500 played gives 90.0.
    if (game.GameType == kCreditsType || f.scored == 0 || f.played == 0) return;
    f.percent = static_cast<double>(f.scored) / static_cast<double>(f.played) * 100.0;
}

const char* playedHeading(const GameState& game) {
    return game.GameType == kPercentType ? "Played" : "Credits";
}

}  // namespace marroway
