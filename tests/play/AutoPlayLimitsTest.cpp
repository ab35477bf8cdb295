// The rule of when auto play stops, game by game: which limit a game reaches,
// that the free games a paid game wins play out before the count stops, and
// that a game auto play did not start is not judged.
#include <gtest/gtest.h>

#include "play/AutoPlayLimits.h"

namespace marroway {
namespace {

using Limit = AutoPlayStop::Limit;

// A paid game at a total bet of 9 that wins `win`, leaving the player `held`.
SettledForLimits paid(int32_t win, int64_t held, bool freeGamesWon = false) {
    return {win, 9, static_cast<int16_t>(freeGamesWon ? 15 : -1), freeGamesWon, held};
}

TEST(AutoPlayLimits, EachLimitStopsAtTheGameThatReachesIt) {
    const struct {
        const char* what;
        AutoPlayLimits limits;
        SettledForLimits game;
        std::optional<AutoPlayStop> stop;
    } cases[] = {
        {"no limits", {}, paid(900, 0, true), std::nullopt},
        {"a win of 20x", {0, 0, 20, false}, paid(180, 1171), AutoPlayStop{Limit::SingleWin, 20}},
        {"a win just under 20x", {0, 0, 20, false}, paid(179, 1170), std::nullopt},
        {"a win of 100x is 20x too", {0, 0, 20, false}, paid(900, 1891), AutoPlayStop{Limit::SingleWin, 20}},
        {"a fall of 100", {0, 100, 0, false}, paid(0, 900), AutoPlayStop{Limit::Loss, 100}},
        {"a fall of 99", {0, 100, 0, false}, paid(0, 901), std::nullopt},
        {"free games won", {0, 0, 0, true}, paid(0, 991, true), AutoPlayStop{Limit::FreeGames, 0}},
        {"free games, and a fall", {0, 100, 0, true}, paid(0, 800, true), AutoPlayStop{Limit::FreeGames, 0}},
        {"the first game of 10", {10, 0, 0, false}, paid(0, 991), std::nullopt},
    };
    for (const auto& c : cases) {
        AutoPlayRun run;
        run.start(c.limits, 1000);
        run.gameStarted(true, true);
        EXPECT_EQ(run.gameSettled(c.game), c.stop) << c.what;
        EXPECT_EQ(run.stopped(), c.stop) << c.what;
    }
}

TEST(AutoPlayLimits, TheGameCountStopsAfterTheFreeGamesItsLastGameWonAndOnlyCountsTheRunsGames) {
    AutoPlayRun run;
    run.gameStarted(false, true);  // a game in flight as auto play starts is none of its own
    run.start({3, 0, 0, false}, 1000);
    EXPECT_EQ(run.gameSettled(paid(0, 991)), std::nullopt);
    for (int game = 1; game <= 2; ++game) {
        run.gameStarted(true, true);
        ASSERT_EQ(run.gameSettled(paid(0, 991)), std::nullopt) << game;
    }
    run.gameStarted(true, true);  // the third wins free games: they play out
    EXPECT_EQ(run.gameSettled(paid(0, 991, true)), std::nullopt);
    for (int16_t left = 14; left >= 1; --left) {
        run.gameStarted(true, false);
        ASSERT_EQ(run.gameSettled({0, 9, left, false, 991}), std::nullopt) << left;
    }
    run.gameStarted(true, false);
    EXPECT_EQ(run.gameSettled({0, 9, 0, false, 991}), (AutoPlayStop{Limit::Games, 3}));
    EXPECT_EQ(run.paidGames(), 3);

    // The line shows until the next game starts, and a start afresh counts afresh.
    EXPECT_TRUE(run.stopped());
    run.gameStarted(false, true);
    EXPECT_FALSE(run.stopped());
    EXPECT_EQ(run.gameSettled(paid(0, 0)), std::nullopt);
    run.start({1, 0, 0, false}, 1000);
    run.gameStarted(true, true);
    EXPECT_EQ(run.gameSettled(paid(0, 991)), (AutoPlayStop{Limit::Games, 1}));
}

TEST(AutoPlayLimits, AutoPlayStoppedAnotherWayShowsNoLimit) {
    AutoPlayRun run;
    run.start({0, 100, 0, false}, 1000);
    run.gameStarted(true, true);
    run.end();  // the player's Stop, too few credits, a reality check
    EXPECT_EQ(run.gameSettled(paid(0, 0)), std::nullopt);
    EXPECT_FALSE(run.stopped());
}

}  // namespace
}  // namespace marroway
