// The statistics: the return's interval against a case worked by hand, the
// tally's runs and bands, the credit series' bound, and the lifetime figures
// kept in the saved game through a restart (and left alone when they do not read).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MenuCredits.h"
#include "RestartFixture.h"
#include "Stops.h"
#include "math/ExactFigures.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "play/PlayStatistics.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

TEST(PlayStatistics, TheReturnsIntervalIsTheSpreadOfTheStakesAroundTheObservedReturn) {
    // Bets 1, 2 and 2 at 9 lines: stakes 9, 18 and 18 add up to 45, their
    // squares to 729 = 27^2. With a spread of 0.5 a stake and z = 2 the half
    // width is 2 x 0.5 x 27 / 45 = 0.6 around 54 / 45 = 1.2.
    const auto r = returnInterval(54, 45, 729, 0.5, 2.0);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->observed, 1.2);
    EXPECT_NEAR(r->low, 0.6, 1e-12);
    EXPECT_NEAR(r->high, 1.8, 1e-12);

    // 10,000 games of 9 credits at the game's own spread: 1.96 x 6.1548 / 100 = 0.1206 either side.
    const auto game = returnInterval(83'000, 90'000, 10'000 * 81, Exact::kGameSpread9);
    ASSERT_TRUE(game);
    EXPECT_NEAR(game->high - game->observed, 0.12063, 1e-5);
    EXPECT_NEAR(game->observed - game->low, 0.12063, 1e-5);

    EXPECT_FALSE(returnInterval(0, 0, 0, 1.0));          // nothing staked, nothing to say
    EXPECT_EQ(returnInterval(0, 9, 81, 5.0)->low, 0.0);  // a return is never below 0
}

TEST(PlayStatistics, TheTallyCountsRunsWithoutAWinTheBiggestWinAndPaidGamesByBand) {
    PlayTally t;
    const StatisticsGame games[] = {
        {9, 1, true, 0},  {9, 1, true, 4},   {9, 1, true, 0},  {9, 1, true, 0}, {9, 1, true, 0},
        {9, 1, false, 0}, {9, 1, false, 60}, {1, 5, true, 12}, {1, 5, true, 0},
    };
    for (const StatisticsGame& g : games) t.add(g);
    EXPECT_EQ(t.games, 9u);
    EXPECT_EQ(t.paidGames(), 7u);
    EXPECT_EQ(t.staked, 5u * 9 + 2 * 5);
    EXPECT_EQ(t.won, 76u);
    EXPECT_EQ(t.longestRun, 4u);  // three paid and a free game between the win of 4 and the free game's 60
    EXPECT_EQ(t.currentRun, 1u);
    EXPECT_EQ(t.biggestWin, 60);
    // A free game's win is in the return, not in the paid games' bands.
    const WinBandCounts bands = {5, 1, 0, 1, 0, 0, 0, 0, 0, 0};  // 4 of 9: under 1x; 12 of 5: 2x-5x
    EXPECT_EQ(t.bands, bands);
    EXPECT_EQ((std::array<uint64_t, 5>{2, 0, 0, 0, 5}), t.paidByLines);
    EXPECT_EQ(t.staked9, 45u);
    EXPECT_EQ(t.won9, 64u);
    EXPECT_EQ(t.stakeSquares9, 5u * 81);

    // Each paid game is set beside the exact shares at its own lines.
    const auto shares = expectedBandShares(t);
    const double n = static_cast<double>(Exact::kScreens);
    for (size_t b = 0; b < shares.size(); ++b)
        EXPECT_NEAR(shares[b],
                    (2 * static_cast<double>(Exact::kBandScreens[0][b]) +
                     5 * static_cast<double>(Exact::kBandScreens[4][b])) /
                        7 / n,
                    1e-15);
}

TEST(PlayStatistics, TheCreditSeriesStaysBoundedEvenlySpacedAndEndsAtTheLatestGame) {
    CreditSeries s;
    s.start(1000);
    for (uint64_t game = 1; game <= 100'003; ++game) s.add(game, static_cast<int32_t>(1000 + game));
    const auto& kept = s.points();
    ASSERT_LE(kept.size(), CreditSeries::kMostPoints);
    EXPECT_GT(kept.size(), CreditSeries::kMostPoints / 2);
    EXPECT_EQ(kept.front(), (CreditSeries::Point{0, 1000}));
    for (size_t i = 1; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].game - kept[i - 1].game, s.stride());
        EXPECT_EQ(kept[i].credits, static_cast<int32_t>(1000 + kept[i].game));
    }
    EXPECT_EQ(s.plotted().back(), (CreditSeries::Point{100'003, 101'003}));
}

class LifetimeStatistics : public testplay::RestartFixture {
  protected:
    // A game at 1 line and bet 1 to these stops; true when it won.
    void play(bool win) {
        const auto s = teststops::firstScreen(1, -1, [win](const GameState& g) {
            return g.FreeGamesLeft == -1 && (win ? g.DoubUpStake >= 10 : g.DoubUpStake == 0);
        });
        ASSERT_TRUE(s);
        RestartFixture::play(*s);
        settle();
        if (!HasFatalFailure()) vp.time.advanceMs(100 * Durations::kCountUpStepMs);
    }
    std::optional<std::string> stored(const char* key) {
        return vp.settings.read("Marroway", "statistics", key).value();
    }
};

TEST_F(LifetimeStatistics, SurviveARestartWhileTheSessionStartsAgain) {
    testmenu::addCredits(*form, 1000);
    for (const bool win : {false, false, true, false}) play(win);
    const PlayTally before = form->saved().lifetime;
    EXPECT_EQ(before.games, 4u);
    EXPECT_EQ(before.longestRun, 2u);
    EXPECT_GT(before.biggestWin, 0);
    EXPECT_EQ(form->sessionStatistics().tally, before);
    EXPECT_EQ(form->sessionStatistics().credits.plotted().size(), 5u);  // the start and four games
    EXPECT_EQ(stored("Games"), "4");

    start();
    EXPECT_EQ(form->saved().lifetime, before);
    EXPECT_EQ(form->sessionStatistics().tally, PlayTally{});
    play(false);
    EXPECT_EQ(form->saved().lifetime.games, 5u);
    EXPECT_EQ(form->saved().lifetime.currentRun, 2u);  // a run goes on across the restart
    EXPECT_EQ(form->sessionStatistics().tally.games, 1u);
}

TEST_F(LifetimeStatistics, AFileWithoutThemCountsFromNowAndADamagedValueIsToldAndNeverWrittenOver) {
    testmenu::addCredits(*form, 1000);
    play(true);
    // A file from before the game counted: the group is not there.
    for (auto it = vp.settings.values.begin(); it != vp.settings.values.end();)
        it = std::get<1>(it->first) == "statistics" ? vp.settings.values.erase(it) : std::next(it);
    start();
    EXPECT_FALSE(form->saved().lifetimeProblem);
    EXPECT_EQ(form->saved().lifetime, PlayTally{});
    EXPECT_EQ(form->view().game.figures.lblWonValue, form->saved().won);  // the rest reads as before
    play(false);
    EXPECT_EQ(stored("Games"), "1");

    vp.settings.values[{"Marroway", "statistics", "Bands"}] = "1 2 x";
    start();
    ASSERT_TRUE(form->saved().lifetimeProblem);
    EXPECT_NE(form->saved().lifetimeProblem->find("\"Bands\" holds \"1 2 x\""), std::string::npos)
        << *form->saved().lifetimeProblem;
    EXPECT_TRUE(vp.boxes.messages.empty());  // play goes on: the screen says it
    const int32_t credits = form->view().game.figures.played;
    play(false);
    EXPECT_LT(form->view().game.figures.played, credits);
    EXPECT_EQ(stored("Bands"), "1 2 x");
    EXPECT_EQ(stored("Games"), "1");
    EXPECT_EQ(form->sessionStatistics().tally.games, 1u);

    // Mended, they count on; damaged again while the game runs, they are not written over either.
    vp.settings.values[{"Marroway", "statistics", "Bands"}] = "1 0 0 0 0 0 0 0 0 0";
    start();
    play(false);
    EXPECT_EQ(stored("Games"), "2");
    vp.settings.values[{"Marroway", "statistics", "Won"}] = "-5";
    play(false);
    EXPECT_EQ(stored("Won"), "-5");
    EXPECT_EQ(stored("Games"), "2");
}

}  // namespace
}  // namespace marroway
