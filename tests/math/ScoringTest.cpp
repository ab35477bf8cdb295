// The evaluation of stopped reels: line wins with the wild, the scatter pay,
// tripling in free games, the award and the double-up stake.
#include <gtest/gtest.h>

#include "math/GameInit.h"
#include "math/NumberText.h"
#include "math/Scoring.h"
#include "math/Strips.h"
#include "math/Symbols.h"
#include "reels/RollClass.h"
#include "reels/ScatterFrames.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

constexpr int16_t W = WildSymbol;

TEST(EvaluateLine, WildSubstitutesAndDoublesOnlyWhenItBeatsThePlainWin) {
    const PayTableT pays = Scoring::makePayTable();
    constexpr int16_t S = ScatterSymbol;
    struct Case {
        std::array<int16_t, 5> line;
        Scoring::LineEvaluation expected;  // win, run, paying symbol
    };
    const Case cases[] = {
        {{W, W, W, W, W}, {9000, 5, W}},  // five wilds pay their own row
        {{W, W, W, 6, 1}, {200, 3, W}},   // three wilds (200) beat four A's doubled (100)
        {{W, W, 4, 7, 7}, {10, 2, W}},    // two wilds (10) tie three 9's doubled: the plain win stands
        {{2, W, 2, 5, 5}, {50, 3, 2}},    // parrots x3 doubled
        {{2, 2, 2, 5, W}, {25, 3, 2}},    // the wild lies after the run: no wild win
        {{W, S, S, S, S}, {0, 0, -1}},    // the scatter has no line pay
        {{4, 4, 3, 3, 3}, {2, 2, 4}},     // only from the left
        {{1, 1, 3, 3, 3}, {0, 0, -1}},    // a run that pays nothing
        {{12, 12, 12, 12, 12}, {750, 5, 12}},
        {{W, 12, 12, 12, 12}, {1500, 5, 12}},  // a leading wild makes five lorikeets, doubled
        {{0, W, 1, 1, 1}, {0, 0, -1}},         // kookaburra x2 pays nothing, doubled or not
        {{2, W, 3, 3, 3}, {4, 2, 2}},          // two parrots with a wild: 2 x 2
        {{W, 4, W, 4, 8}, {50, 4, 4}},         // wilds inside the run: four 9's doubled
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scoring::EvaluateLine(pays, c.line), c.expected)
            << c.line[0] << ' ' << c.line[1] << ' ' << c.line[2] << ' ' << c.line[3] << ' ' << c.line[4];
    }
}

// Over every line of five symbols: the run and symbol the evaluation names
// earn exactly its win from the pay table, doubled when a wild stood in.
TEST(EvaluateLine, TheRunAndSymbolEarnTheWin) {
    const PayTableT table = Scoring::makePayTable();
    std::array<int16_t, 5> s{};
    for (int code = 0; code < 13 * 13 * 13 * 13 * 13; ++code) {
        int rest = code;
        for (int16_t& cell : s) {
            cell = static_cast<int16_t>(rest % 13);
            rest /= 13;
        }
        const Scoring::LineEvaluation e = Scoring::EvaluateLine(table, s);
        if (e.win == 0) {
            ASSERT_EQ(e.run, 0) << code;
            ASSERT_EQ(e.symbol, -1) << code;
            continue;
        }
        ASSERT_GE(e.run, 2);
        int16_t stand = W;
        bool wild = false;
        for (int i = 0; i < e.run; ++i) {
            const int16_t cell = s[static_cast<size_t>(i)];
            if (cell == W) {
                wild = true;
            } else {
                ASSERT_TRUE(stand == W || stand == cell) << code;
                stand = cell;
            }
        }
        if (stand == W) wild = false;  // wilds paying as themselves
        ASSERT_EQ(e.symbol, stand) << code;
        ASSERT_EQ(e.win, table(stand, e.run) * (wild ? 2 : 1)) << code;
        // The run is all of it: the next symbol neither matches nor is a wild.
        const int16_t next = e.run < 5 ? s[static_cast<size_t>(e.run)] : int16_t{-1};
        ASSERT_TRUE(next != stand && next != W) << code;
    }
}

TEST(CountFromLeft, CountsTheRunOfTheFirstSymbol) {
    EXPECT_EQ(Scoring::CountFromLeft(1, 2, 1, 1, 1), 1);
    EXPECT_EQ(Scoring::CountFromLeft(1, 1, 2, 1, 1), 2);
    EXPECT_EQ(Scoring::CountFromLeft(1, 1, 1, 2, 1), 3);
    EXPECT_EQ(Scoring::CountFromLeft(1, 1, 1, 1, 2), 4);
    EXPECT_EQ(Scoring::CountFromLeft(1, 1, 1, 1, 1), 5);
}

// Reels built from the real strips, stopped where a test puts them.
class StoppedReels : public ::testing::Test {
  protected:
    void SetUp() override { GameInit::InitGame(game); }

    // Leaves a reel at rest at the given final position.
    void stopAt(int reel, int16_t finalPosition) { game.Reels(reel).setStartSymbol(finalPosition); }

    // Finds a final position whose visible window (offsets 1, 2, 3) matches.
    int16_t findWindow(int reel, std::array<int, 3> offsets123) {
        const ReelStrip& r = game.Reels(reel);
        for (int16_t f = 1; f <= r.symbolCount(); ++f) {
            game.Reels(reel).setStartSymbol(f);
            bool match = true;
            for (int16_t k = 1; k <= 3; ++k) {
                if (offsets123[static_cast<size_t>(k - 1)] >= 0 &&
                    r.GetResult(k) != offsets123[static_cast<size_t>(k - 1)]) {
                    match = false;
                }
            }
            if (match) return f;
        }
        ADD_FAILURE() << "no window on reel " << reel;
        return 1;
    }

    GameState game;
};

TEST_F(StoppedReels, GetResultWrapsFromTheStartOfTheStripToItsEnd) {
    stopAt(5, 1);  // positions 44, 43, 42
    EXPECT_EQ(game.Reels(5).GetResult(1), 1);
    EXPECT_EQ(game.Reels(5).GetResult(2), 2);
    EXPECT_EQ(game.Reels(5).GetResult(3), 6);
    stopAt(1, 2);  // positions 1, 30, 29
    EXPECT_EQ(game.Reels(1).GetResult(1), 0);
    EXPECT_EQ(game.Reels(1).GetResult(2), 3);
    EXPECT_EQ(game.Reels(1).GetResult(3), 12);
}

TEST_F(StoppedReels, GetResultOutsideOneToThreeIsFatal) {
    // The reel on the screen hands its position the fatal box.
    VirtualBoxes boxes;
    RollClass onScreen(game.Reels(1));
    onScreen.attach(nullptr, nullptr, nullptr, &boxes);
    for (int16_t offset : {0, 4, -1}) {
        try {
            game.Reels(1).GetResult(offset);
            ADD_FAILURE() << "offset " << offset << " was accepted";
        } catch (const FatalStop& stop) {
            EXPECT_EQ(stop.text, "GetResult(offset): offset out of range (0->3)");
        }
    }
}

TEST_F(StoppedReels, RowsFollowTheStopPattern) {
    stopAt(1, 16);  // positions 15, 14, 13 hold 9, 7, 0
    const std::pair<int16_t, std::array<int16_t, 3>> cases[] = {
        {1, {9, 7, 0}}, {5, {0, 7, 9}}, {6, {0, 9, 7}}};
    for (const auto& [pattern, rows] : cases) {
        for (int16_t row = 1; row <= 3; ++row) {
            EXPECT_EQ(game.Reels(1).GetResult(Globals::RowOffset(row, pattern)),
                      rows[static_cast<size_t>(row - 1)])
                << "pattern " << pattern << " row " << row;
        }
    }
}

TEST(RowOffset, AnswersZeroOutsideItsDomain) {
    EXPECT_EQ(Globals::RowOffset(0, 1), 0);
    EXPECT_EQ(Globals::RowOffset(4, 1), 0);
    EXPECT_EQ(Globals::RowOffset(1, 0), 0);
    EXPECT_EQ(Globals::RowOffset(1, 7), 0);
    // Every pattern is a permutation of the three offsets.
    for (int16_t p = 1; p <= 6; ++p) {
        EXPECT_EQ(Globals::RowOffset(1, p) + Globals::RowOffset(2, p) + Globals::RowOffset(3, p), 6);
        EXPECT_EQ(Globals::RowOffset(1, p) * Globals::RowOffset(2, p) * Globals::RowOffset(3, p), 6);
    }
}

TEST(StopDraw, FinalPositionsAreUniformAndWrap) {
    EXPECT_EQ(GameInit::finalPosition(30, 18, 30), 18);
    EXPECT_EQ(GameInit::finalPosition(44, 50, 44), 6);
    EXPECT_EQ(GameInit::finalPosition(1, 30, 30), 1);

    GameState game;
    GameInit::InitGame(game);
    // u just below 1 gives the last entry and pattern 6; u = 0 the first and pattern 1.
    ScriptedRandom high({0.999999, 0.999999, 0.999999, 0.999999, 0.999999, 0.999999});
    GameInit::DrawStops(game, high);
    EXPECT_EQ(game.Reels(1).position(), 30);
    EXPECT_EQ(game.Reels(5).position(), 44);
    EXPECT_EQ(game.StopPattern, 6);
    ScriptedRandom low({}, 0.0);
    GameInit::DrawStops(game, low);
    EXPECT_EQ(game.Reels(3).position(), 1);
    EXPECT_EQ(game.StopPattern, 1);
    for (int reel = 1; reel <= 5; ++reel) {
        EXPECT_EQ(game.Reels(reel).symbolsToAnimate(),
                  GameInit::kSymbolsToAnimate[static_cast<size_t>(reel - 1)]);
    }
}

TEST(Strips, EachStripHoldsOneScatterAndOneWildAndSetsDifferInFourEntries) {
    for (int16_t variant = 0; variant <= 2; ++variant) {
        const StripTableT t = StripTable(variant);
        for (int reel = 1; reel <= 5; ++reel) {
            int scatters = 0, wilds = 0;
            for (int p = 0; p < stripLength(reel); ++p) {
                scatters += t[static_cast<size_t>(reel - 1)][static_cast<size_t>(p)] == ScatterSymbol;
                wilds += t[static_cast<size_t>(reel - 1)][static_cast<size_t>(p)] == WildSymbol;
            }
            EXPECT_EQ(scatters, 1);
            EXPECT_EQ(wilds, 1);
        }
    }
    const StripTableT s0 = StripTable(0), s2 = StripTable(2);
    int differences = 0;
    for (size_t r = 0; r < 5; ++r) {
        for (size_t p = 0; p < 44; ++p) differences += s0[r][p] != s2[r][p];
    }
    EXPECT_EQ(differences, 4);
    EXPECT_EQ(s0[0][9], 7);
    EXPECT_EQ(s2[2][29], 5);
}

// Puts a chosen symbol triple in view on every reel, pattern 1 (rows read
// offsets 1, 2, 3 from top to bottom).
class Evaluation : public StoppedReels {
  protected:
    void show(int reel, std::array<int, 3> topToBottom) { stopAt(reel, findWindow(reel, topToBottom)); }
    void SetUp() override {
        StoppedReels::SetUp();
        game.StopPattern = 1;
    }
};

TEST_F(Evaluation, LinesReadTheDisplayedRows) {
    // Top, middle and bottom rows of reels 1..5 are known windows of the strips.
    show(1, {9, 7, 0});  // F = 16
    game.Reels(2).setStartSymbol(1);
    game.Reels(3).setStartSymbol(1);
    game.Reels(4).setStartSymbol(1);
    game.Reels(5).setStartSymbol(1);
    Scoring::EvaluateGame(game);
    for (int reel = 1; reel <= 5; ++reel) {
        EXPECT_EQ(game.LineSymbols(1, reel), game.Reels(reel).GetResult(2));  // middle row
        EXPECT_EQ(game.LineSymbols(2, reel), game.Reels(reel).GetResult(1));  // top row
    }
    const int16_t v[5] = {1, 2, 3, 2, 1};
    for (int reel = 1; reel <= 5; ++reel)
        EXPECT_EQ(game.LineSymbols(4, reel), game.Reels(reel).GetResult(v[reel - 1]));
    EXPECT_EQ(game.LineSymbols(9, 1), game.Reels(1).GetResult(2));
    EXPECT_EQ(game.LineSymbols(9, 5), game.Reels(5).GetResult(1));

    // The same stops read under another pattern give other line symbols.
    game.StopPattern = 5;
    Scoring::EvaluateGame(game);
    EXPECT_EQ(game.LineSymbols(2, 1), 0);
}

// Screens worked out by hand from the strips, under pattern 1 (rows read
// offsets 1, 2, 3 from top to bottom).
class HandWorkedScreens : public StoppedReels {
  protected:
    void stopAll(const std::array<int16_t, 5>& finals) {
        for (int reel = 1; reel <= 5; ++reel) stopAt(reel, finals[static_cast<size_t>(reel - 1)]);
        game.StopPattern = 1;
        game.LinesPlayed = 9;
        game.BetPerLine = 2;
    }
    std::array<int16_t, 9> lineWins() const {
        std::array<int16_t, 9> w{};
        for (int line = 1; line <= 9; ++line) w[static_cast<size_t>(line - 1)] = game.LineWins(line);
        return w;
    }
    std::array<int16_t, 9> belowScatter() const {
        std::array<int16_t, 9> b{};
        for (int line = 1; line <= 9; ++line)
            b[static_cast<size_t>(line - 1)] = Scoring::IsLineBelowScatter(game, static_cast<int16_t>(line));
        return b;
    }
};

TEST_F(HandWorkedScreens, ALineWinEqualToTheScatterPayIsNotBelowIt) {
    //        reel 1  2  3  4  5
    // top:      12   9  9  3  8
    // middle:   10  10 10  2  4
    // bottom:    2   2  3  6 12
    // Two scatters pay 2 on every line. Line 1 (middle) has J x3 = 5; line 3
    // (bottom) and line 7 (rows 3, 3, 2, 2, 2) have parrots x2 = 2, the same as
    // the scatter pay; the other lines pay nothing of their own.
    stopAll({30, 18, 22, 24, 24});
    Scoring::EvaluateGame(game);
    EXPECT_EQ(game.ScatterPay, 2);
    EXPECT_EQ(lineWins(), (std::array<int16_t, 9>{7, 2, 4, 2, 2, 2, 4, 2, 2}));
    EXPECT_EQ(belowScatter(), (std::array<int16_t, 9>{0, -1, 0, -1, -1, -1, 0, -1, -1}));
    EXPECT_EQ(game.DoubUpStake, 27 * 2);
    EXPECT_EQ(game.FreeGamesLeft, -1);

    // In free games every line win is tripled; no award with two scatters.
    game.FreeGamesLeft = 3;
    Scoring::EvaluateGame(game);
    EXPECT_EQ(lineWins(), (std::array<int16_t, 9>{21, 6, 12, 6, 6, 6, 12, 6, 6}));
    EXPECT_EQ(game.DoubUpStake, 81 * 2);
    EXPECT_EQ(game.FreeGamesLeft, 3);
}

TEST_F(HandWorkedScreens, ThreeScattersPayFiveOnEveryLineAndAwardFifteenGames) {
    //        reel 1  2  3  4  5
    // top:       9   9  9  5  1
    // middle:    7  10 10  3  2
    // bottom:    0   2  3  8  6
    // No line pays on its own (three apples on line 2 have no line pay).
    stopAll({16, 18, 22, 1, 1});
    Scoring::EvaluateGame(game);
    EXPECT_EQ(game.ScatterPay, 5);
    EXPECT_EQ(lineWins(), (std::array<int16_t, 9>{5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(belowScatter(), (std::array<int16_t, 9>{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(game.DoubUpStake, 9 * 5 * 2);
    EXPECT_EQ(game.FreeGamesLeft, 15);

    // The same screen on the last free game: tripled, and 15 more games.
    game.FreeGamesLeft = 0;
    Scoring::EvaluateGame(game);
    EXPECT_EQ(game.FreeGamesLeft, 15);
    EXPECT_EQ(game.DoubUpStake, 9 * 15 * 2);
    game.FreeGamesLeft = 4;
    Scoring::EvaluateGame(game);
    EXPECT_EQ(game.FreeGamesLeft, 19);

    // At 3 lines only the first three lines count.
    game.FreeGamesLeft = -1;
    game.LinesPlayed = 3;
    Scoring::EvaluateGame(game);
    EXPECT_EQ(game.DoubUpStake, 3 * 5 * 2);
}

TEST_F(Evaluation, TwoScattersOnOneLineArePaidButFlagged) {
    show(1, {9, -1, -1});
    show(2, {9, -1, -1});
    for (int reel = 3; reel <= 5; ++reel) show(reel, {-1, -1, -1});
    // Make sure no line wins on its own: find stops with no line win at all.
    bool found = false;
    for (int16_t f3 = 1; f3 <= 30 && !found; ++f3) {
        game.Reels(3).setStartSymbol(f3);
        if (Scoring::CountSymbolInView(game, ScatterSymbol) != 2) continue;
        game.LinesPlayed = 1;
        game.BetPerLine = 5;
        Scoring::EvaluateGame(game);
        found = game.LineWins(1) == 2;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(Scoring::IsLineBelowScatter(game, 1), -1);
    EXPECT_EQ(game.DoubUpStake, 10);
    EXPECT_EQ(game.FreeGamesLeft, -1);
}

TEST_F(Evaluation, ScatterFramesNeedTwoScattersInView) {
    RecordingSurface surface;
    game.Reels(1).setStartSymbol(1);
    for (int reel = 2; reel <= 5; ++reel) game.Reels(reel).setStartSymbol(1);
    game.StopPattern = 0;  // before the first game: nothing framed, pattern 0 never asked
    ScatterFrames::MarkScatters(game, surface);
    EXPECT_TRUE(surface.boxes.empty());

    game.StopPattern = 5;
    show(1, {9, -1, -1});  // offset 1: bottom row under pattern 5
    show(2, {-1, 9, -1});  // offset 2: middle row
    ScatterFrames::MarkScatters(game, surface);
    ASSERT_EQ(surface.boxes.size(), 2u);
    EXPECT_EQ(surface.boxes[0].x1, 10);
    EXPECT_EQ(surface.boxes[0].y1, 266);
    EXPECT_EQ(surface.boxes[0].x2, 118);
    EXPECT_EQ(surface.boxes[1].x1, 160);
    EXPECT_EQ(surface.boxes[1].y1, 138);
    EXPECT_EQ(surface.boxes[1].width, 10);
    EXPECT_EQ(surface.boxes[1].colour, (Rgb{255, 0, 0}));
}

TEST(GameType, SwitchingZeroesTheFiguresAndPercentFollowsTheStatistics) {
    GameState game;
    game.figures = Figures{100, 95, 12.0, 45, 7};
    Scoring::SetGameType(game, kPercentType);
    EXPECT_EQ(game.figures.played, 0);
    EXPECT_EQ(game.figures.scored, 0);
    EXPECT_EQ(game.figures.lblBetValue, 0);
    EXPECT_EQ(game.figures.lblWonValue, 0);
    EXPECT_EQ(game.figures.percent, 0.0);
    EXPECT_TRUE(percentBlockVisible(game));
    EXPECT_STREQ(playedHeading(game), "Played");

    UpdateReturnPercent(game);  // nothing returned yet
    EXPECT_EQ(formatGeneral(game.figures.percent), "0");
    const std::tuple<int32_t, int32_t, const char*> cases[] = {
        {100, 95, "95"}, {40, 35, "87.5"}, {30, 28, "93.3333333333333"}};
    for (auto [played, scored, text] : cases) {
        game.figures.played = played;
        game.figures.scored = scored;
        UpdateReturnPercent(game);
        EXPECT_EQ(formatGeneral(game.figures.percent), text);
    }
    game.figures.played = 0;  // no division by zero: the figure keeps its value
    UpdateReturnPercent(game);
    EXPECT_EQ(formatGeneral(game.figures.percent), "93.3333333333333");

    Scoring::SetGameType(game, kPercentType);  // the same type again still zeroes
    EXPECT_EQ(game.figures.percent, 0.0);
    Scoring::SetGameType(game, 7);
    EXPECT_EQ(game.GameType, kCreditsType);
    EXPECT_FALSE(percentBlockVisible(game));
    EXPECT_STREQ(playedHeading(game), "Credits");
    game.figures = Figures{30, 28, 0.0, 0, 0};
    UpdateReturnPercent(game);
    EXPECT_EQ(game.figures.percent, 0.0);
}

}  // namespace
}  // namespace marroway
