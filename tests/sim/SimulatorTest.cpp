// The simulator plays the real engine: its return must agree with the exact
// analysis, and the game's own figures and meters must balance.
#include <gtest/gtest.h>

#include <cmath>

#include "ParReport.h"
#include "Simulator.h"

namespace marroway::sim {
namespace {

TEST(Simulator, ReturnAndFrequenciesAgreeWithTheExactAnalysis) {
    const par::ParFigures exact = par::figuresOf(par::analyse(2, 2));
    ASSERT_TRUE(exact.totalRtp.has_value());
    Options o;
    o.paidGames = 200000;
    o.lines = 9;
    o.bet = 1;
    o.seed = 2024;
    o.percentType = true;
    const Result r = simulate(o);
    EXPECT_EQ(r.paidGames, o.paidGames);
    EXPECT_LE(r.rtpLow, *exact.totalRtp);
    EXPECT_GE(r.rtpHigh, *exact.totalRtp);
    EXPECT_TRUE(r.balanceOk) << "the game's Played/Return figures disagree with the count";
    // Binomial 99.9% bounds for the paid-game frequencies.
    const double n = static_cast<double>(r.paidGames);
    const auto near = [n](double seen, double p) {
        return std::abs(seen - p) <= 3.3 * std::sqrt(p * (1 - p) / n);
    };
    EXPECT_TRUE(near(r.hitFreq, exact.hitFreq[4])) << r.hitFreq << " vs " << exact.hitFreq[4];
    EXPECT_TRUE(near(r.triggerFreq, exact.triggerProb)) << r.triggerFreq << " vs " << exact.triggerProb;
    EXPECT_LE(r.maxWin, exact.maxWin9 * 3);  // a free game can triple the largest paid win
}

TEST(Simulator, CreditsTypeMetersBalance) {
    Options o;
    o.paidGames = 3000;
    o.lines = 5;
    o.bet = 10;
    o.seed = 5;
    const Result r = simulate(o);
    EXPECT_TRUE(r.balanceOk);
    EXPECT_EQ(r.meters.at("CredPlayed"), r.staked);
    EXPECT_EQ(r.meters.at("CredOut"), 0);
    EXPECT_EQ(r.meters.at("CredWon") + r.pendingWin, r.returned);
    EXPECT_GT(r.creditTopUps, 1);  // the credits ran out and were topped up through the menu
    EXPECT_EQ(r.credits, r.meters.at("CredIn") + r.meters.at("CredWon") - r.meters.at("CredPlayed"));
}

TEST(Simulator, TheSameSeedPlaysTheSameGames) {
    Options o;
    o.paidGames = 2000;
    o.seed = 77;
    const Result a = simulate(o), b = simulate(o);
    EXPECT_EQ(a.games, b.games);
    EXPECT_EQ(a.returned, b.returned);
    EXPECT_EQ(a.maxWin, b.maxWin);
    o.seed = 78;
    EXPECT_NE(simulate(o).returned, a.returned);
}

TEST(Simulator, GamblingEveryDoubleUpReturnsWhatWasStakedAndTheFiguresStillBalance) {
    const struct {
        GambleMode mode;
        int steps;
        bool percentType;
    } cases[] = {{GambleMode::Colour, 1, false}, {GambleMode::Suit, 2, true}, {GambleMode::Colour, 5, false}};
    for (const auto& c : cases) {
        Options o;
        o.paidGames = 60000;
        o.seed = 11;
        o.gamble = c.mode;
        o.gambleSteps = c.steps;
        o.percentType = c.percentType;
        const Result r = simulate(o);
        const GambleTally& g = r.gamble;
        const std::string what = std::string(gambleModeName(c.mode)) + " x" + std::to_string(c.steps);
        EXPECT_TRUE(r.balanceOk) << what;
        EXPECT_GT(g.offers, r.paidGames / 5) << what;  // a third of the paid games win
        // A fair card: what is gambled comes back, within the interval.
        EXPECT_LE(g.rtpLow, 1.0) << what << ": " << g.rtp;
        EXPECT_GE(g.rtpHigh, 1.0) << what << ": " << g.rtp;
        EXPECT_LT(g.rtpHigh - g.rtpLow, 1.0) << what;  // an interval that says something
        if (!c.percentType) {
            EXPECT_EQ(r.meters.at("CredWon") + r.pendingWin, r.returned - g.staked + g.returned) << what;
        }
    }
}

TEST(Simulator, RejectsWhatTheGameCannotPlay) {
    const std::pair<Options, const char*> cases[] = {
        {Options{0, 9, 1, 1, false}, "--games"},
        {Options{10, 4, 1, 1, false}, "--lines"},
        {Options{10, 9, 3, 1, false}, "--bet"},
        {Options{20'000'000, 9, 20, 1, true}, "32-bit"},
        {Options{10, 9, 1, 1, false, GambleMode::Colour, 6}, "--gamble-steps"},
        {Options{10, 9, 1, 1, false, GambleMode::Suit, 0}, "--gamble-steps"},
    };
    for (const auto& [options, word] : cases) {
        const auto problem = check(options);
        ASSERT_TRUE(problem.has_value()) << word;
        EXPECT_NE(problem->find(word), std::string::npos) << *problem;
    }
    EXPECT_FALSE(check(Options{}).has_value());
}

}  // namespace
}  // namespace marroway::sim
