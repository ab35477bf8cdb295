// The par analysis against independent counts: the enumeration against the
// game's own EvaluateGame on short strips, the line sums against a walk over
// every strip entry, the scatter counts against direct combinatorics.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "ParAnalysis.h"
#include "ParReport.h"
#include "math/ExactFigures.h"
#include "math/Scoring.h"
#include "math/Symbols.h"

namespace marroway::par {
namespace {

constexpr int16_t W = WildSymbol;
constexpr int16_t S = ScatterSymbol;

// Short strips full of wilds, scatters and paying symbols, so that line wins,
// wild substitution and several scatters in one window all occur; reel 3 is
// only three long, so it always shows its whole strip.
ReelSet shortStrips() {
    ReelSet reels;
    reels.strips = {{
        {W, 2, S, 4},
        {2, W, S, 4, 12},
        {2, S, W},
        {S, 2, 4, W},
        {2, S, 12, W, S, 4},
    }};
    return reels;
}

// Every screen of the short strips, evaluated by the game itself at 9 lines.
ScreenTotals totalsThroughEvaluateGame(const ReelSet& reels) {
    GameState game;
    for (int reel = 1; reel <= 5; ++reel) {
        for (int16_t symbol : reels.strips[static_cast<size_t>(reel - 1)]) game.Reels(reel).AddSymbol(symbol);
    }
    game.LinesPlayed = 9;
    game.BetPerLine = 1;
    ScreenTotals t;
    std::array<int16_t, 5> f{};
    auto length = [&](int reel) {
        return static_cast<int16_t>(reels.strips[static_cast<size_t>(reel)].size());
    };
    for (int16_t pattern = 1; pattern <= 6; ++pattern) {
        for (f[0] = 1; f[0] <= length(0); ++f[0]) {
            for (f[1] = 1; f[1] <= length(1); ++f[1]) {
                for (f[2] = 1; f[2] <= length(2); ++f[2]) {
                    for (f[3] = 1; f[3] <= length(3); ++f[3]) {
                        for (f[4] = 1; f[4] <= length(4); ++f[4]) {
                            for (int reel = 1; reel <= 5; ++reel) {
                                game.Reels(reel).setStartSymbol(f[static_cast<size_t>(reel - 1)]);
                            }
                            game.StopPattern = pattern;
                            game.FreeGamesLeft = -1;
                            Scoring::EvaluateGame(game);

                            ++t.screens;
                            int first = kLines;
                            for (int line = kLines; line >= 1; --line) {
                                if (game.LineWins(line) > 0) first = line - 1;
                                t.lineWinSum[static_cast<size_t>(line - 1)] +=
                                    static_cast<uint64_t>(game.LineWins(line) - game.ScatterPay);
                            }
                            ++t.byFirstHit[static_cast<size_t>(first)];
                            t.scatterPaySum += static_cast<uint64_t>(game.ScatterPay);
                            t.triggerScreens += game.FreeGamesLeft == Scoring::kFreeGamesAward;
                            t.winSum9 += static_cast<uint64_t>(game.DoubUpStake);
                            t.winSquareSum9 +=
                                static_cast<uint64_t>(int64_t{game.DoubUpStake} * game.DoubUpStake);
                            t.maxWin9 = std::max(t.maxWin9, game.DoubUpStake);
                            if (game.FreeGamesLeft == Scoring::kFreeGamesAward)
                                t.triggerWinSum9 += static_cast<uint64_t>(game.DoubUpStake);
                            // The band of the win at each number of lines, by the game itself.
                            for (size_t c = 0; c < kLineChoices.size(); ++c) {
                                game.LinesPlayed = static_cast<int16_t>(kLineChoices[c]);
                                game.FreeGamesLeft = -1;
                                Scoring::EvaluateGame(game);
                                ++t.winBands[c]
                                            [static_cast<size_t>(winBand(game.DoubUpStake, kLineChoices[c]))];
                            }
                            game.LinesPlayed = 9;
                        }
                    }
                }
            }
        }
    }
    return t;
}

TEST(ParEnumeration, MatchesEvaluateGameOnEveryScreenOfShortStrips) {
    const ReelSet reels = shortStrips();
    const ScreenTotals expected = totalsThroughEvaluateGame(reels);
    ASSERT_EQ(expected.screens, 6u * 4 * 5 * 3 * 4 * 6);
    ASSERT_GT(expected.triggerScreens, 0u);  // the fixture reaches the award
    ASSERT_GT(expected.maxWin9, 2000);       // and the big wild pays

    const LineWinTable table;
    for (unsigned threads : {1u, 2u, 3u}) {
        const ScreenTotals got = enumerateScreens(reels, table, threads);
        EXPECT_EQ(got, expected) << threads << " threads";
        EXPECT_EQ(got.hitScreens(9), got.screens - got.byFirstHit[9]);
    }
}

TEST(ParEnumeration, ReportsProgressUpToTheTotal) {
    // Only the calling thread reports; with a helper thread it may find all the
    // work taken and report just the end, so steps are counted on one thread.
    for (unsigned threads : {1u, 2u}) {
        uint64_t last = 0, total = 0;
        int calls = 0;
        enumerateScreens(shortStrips(), LineWinTable{}, threads, [&](uint64_t done, uint64_t all) {
            EXPECT_GE(done, last);
            last = done;
            total = all;
            ++calls;
        });
        if (threads == 1) {
            EXPECT_GT(calls, 1);
        }
        EXPECT_EQ(last, total);
        EXPECT_EQ(total, 6u * 4 * 5 * 3 * 4 * 6);
    }
}

TEST(ParLineSums, EqualAWalkOverEveryStripEntry) {
    const PayTableT pays = Scoring::makePayTable();
    for (const ReelSet& reels : {shortStrips(), reelSetFor(2)}) {
        // Set 2 is walked on a part: reels 1 and 2 cut to their first 8 entries.
        ReelSet part = reels;
        for (size_t j = 0; j < 2; ++j) part.strips[j].resize(std::min<size_t>(part.strips[j].size(), 8));

        uint64_t combos = 0, winSum = 0, hits = 0;
        std::array<uint64_t, 13> bySymbol{};
        for (int16_t a : part.strips[0]) {
            for (int16_t b : part.strips[1]) {
                for (int16_t c : part.strips[2]) {
                    for (int16_t d : part.strips[3]) {
                        for (int16_t e : part.strips[4]) {
                            const int16_t win = Scoring::LineWin(pays, {a, b, c, d, e});
                            ++combos;
                            winSum += static_cast<uint64_t>(win);
                            hits += win > 0;
                            if (win > 0)
                                bySymbol[static_cast<size_t>(
                                    Scoring::EvaluateLine(pays, {a, b, c, d, e}).symbol)] += win;
                        }
                    }
                }
            }
        }
        const LineSums sums = lineSums(part);
        EXPECT_EQ(sums.combos, combos);
        EXPECT_EQ(sums.winSum, winSum);
        EXPECT_EQ(sums.hitCombos, hits);
        EXPECT_EQ(sums.winBySymbol, bySymbol);
        EXPECT_EQ(sums.winBySymbol[static_cast<size_t>(S)], 0u);  // the scatter has no line pay
    }
}

TEST(ParLineSums, CreditTheSymbolThatPays) {
    const std::pair<std::array<int16_t, 5>, int16_t> cases[] = {
        {{W, W, W, W, W}, W},  // the wild's own row
        {{W, W, W, 6, 1}, W},  // three wilds beat four A's doubled
        {{W, W, 4, 7, 7}, W},  // a tie: the plain win stands
        {{2, W, 2, 5, 5}, 2},  // the wild stands in for the parrots
        {{W, 12, 12, 12, 12}, 12}, {{2, 2, 2, 5, W}, 2}, {{1, 1, 3, 3, 3}, -1},  // pays nothing
        {{W, S, S, S, S}, -1},
    };
    for (const auto& [line, symbol] : cases) {
        EXPECT_EQ(payingSymbol(builtInRules(), line), symbol) << line[0] << ' ' << line[1] << ' ' << line[2];
    }
}

TEST(ParScatterSums, MatchDirectCountsOfScatterWindows) {
    // Each strip of set 2 holds one scatter, so a reel shows it at exactly 3 of
    // its L final positions, independently of the other reels.
    const ReelSet reels = reelSetFor(2);
    std::array<uint64_t, 16> expected{};
    for (unsigned shown = 0; shown < 32; ++shown) {
        uint64_t combos = 1;
        for (size_t j = 0; j < 5; ++j) {
            const auto& strip = reels.strips[j];
            ASSERT_EQ(std::count(strip.begin(), strip.end(), S), 1);
            combos *= (shown >> j & 1u) ? 3u : strip.size() - 3;
        }
        expected[static_cast<size_t>(std::popcount(shown))] += combos;
    }
    const ScatterSums sums = scatterSums(reels);
    EXPECT_EQ(sums.byCount, expected);
    EXPECT_EQ(sums.combos, 30u * 30 * 30 * 30 * 44);
    EXPECT_EQ(sums.triggerCombos(), expected[3] + expected[4] + expected[5]);
    EXPECT_EQ(sums.paySum(), 2 * expected[2] + 5 * expected[3] + 20 * expected[4] + 400 * expected[5]);
}

TEST(ParFigures, FreeGamesRetriggerAndTripleTheBaseReturn) {
    ParResult r;
    r.line.combos = 1000;
    r.line.winSum = 600;  // 0.6 per line
    r.scatter.combos = 1000;
    r.scatter.byCount[0] = 980;
    r.scatter.byCount[3] = 20;  // p = 0.02, paying 5 each: scatter return 0.1
    ParFigures f = figuresOf(r);
    EXPECT_DOUBLE_EQ(f.baseRtp, 0.7);
    EXPECT_DOUBLE_EQ(f.triggerProb, 0.02);
    ASSERT_TRUE(f.freeSpinsPerTrigger && f.totalRtp);
    EXPECT_DOUBLE_EQ(*f.freeSpinsPerTrigger, 15 / (1 - 15 * 0.02));
    EXPECT_DOUBLE_EQ(*f.totalRtp, 0.7 + 0.02 * (15 / 0.7) * 3 * 0.7);

    // At 1 in 15 or more, retriggers never end on average: no finite figure.
    r.scatter.byCount[0] = 900;
    r.scatter.byCount[3] = 100;
    f = figuresOf(r);
    EXPECT_FALSE(f.freeSpinsPerTrigger);
    EXPECT_FALSE(f.totalRtp);
    const std::string json = jsonReport(r);
    EXPECT_NE(json.find("\"free_spins_per_trigger\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"total_rtp\": null"), std::string::npos) << json;
}

TEST(ParFigures, SpreadAndLargestWinComeFromTheScreens) {
    ParResult r;
    r.screens.screens = 4;
    r.screens.winSum9 = 0 + 0 + 2 + 6;  // wins 0, 0, 2, 6: mean 2, variance 6
    r.screens.winSquareSum9 = 0 + 0 + 4 + 36;
    r.screens.maxWin9 = 6;
    const ParFigures f = figuresOf(r);
    EXPECT_DOUBLE_EQ(f.meanWin9, 2.0);
    EXPECT_DOUBLE_EQ(f.sdWin9, std::sqrt(6.0));
    EXPECT_EQ(f.maxWin9, 6);
    // Without free games the whole game is the base game: the same spread, per total bet.
    r.line.combos = r.scatter.combos = 1;
    r.scatter.byCount[0] = 1;
    const ParFigures g = figuresOf(r);
    ASSERT_TRUE(g.sdGame.has_value());
    EXPECT_DOUBLE_EQ(*g.sdGame, std::sqrt(6.0) / 9);
    EXPECT_DOUBLE_EQ(*g.volatility95, 1.959963984540054 * std::sqrt(6.0) / 9);
}

TEST(ParReelSet, RejectsStripsTheGameCannotHold) {
    ReelSet reels = shortStrips();
    reels.strips[2].clear();
    EXPECT_THROW(lineSums(reels), std::invalid_argument);
    reels = shortStrips();
    reels.strips[4].push_back(13);
    EXPECT_THROW(enumerateScreens(reels, LineWinTable{}, 1), std::invalid_argument);
    reels = shortStrips();
    reels.strips[0].assign(45, 1);
    EXPECT_THROW(scatterSums(reels), std::invalid_argument);
}

// The strip set in play, pinned: a change to a strip, the pay table or the
// evaluation moves one of these exact counts. The return is the exact fraction
// (line + scatter) x (1 + 30p) / (1 - 15p), p the award chance of a paid spin:
// 80913041999 / 87698902500 = 92.2623 %.
TEST(ParSet2, ExactFiguresArePinned) {
    const ParResult r = analyse(2, 2);
    const uint64_t combos = 30u * 30 * 30 * 30 * 44;
    EXPECT_EQ(r.line.combos, combos);
    EXPECT_EQ(r.line.winSum, 18136210u);
    EXPECT_EQ(r.line.hitCombos, 1636800u);
    EXPECT_EQ(r.scatter.combos, combos);
    const std::array<uint64_t, 16> byCount = {21789081, 11278359, 2322594, 237654, 12069, 243};
    EXPECT_EQ(r.scatter.byCount, byCount);
    EXPECT_EQ(r.scatter.paySum(), 6172038u);
    EXPECT_EQ(r.scatter.triggerCombos(), 249966u);

    EXPECT_EQ(r.screens.screens, combos * 6);
    const std::array<uint64_t, 5> hits = {24640860, 42054462, 55082898, 58298004, 70877742};
    for (size_t i = 0; i < kLineChoices.size(); ++i)
        EXPECT_EQ(r.screens.hitScreens(kLineChoices[i]), hits[i]) << kLineChoices[i] << " lines";
    EXPECT_EQ(r.screens.triggerScreens, 1499796u);
    EXPECT_EQ(r.screens.scatterPaySum, 37032228u);
    EXPECT_EQ(r.screens.winSum9, 1312645392u);
    EXPECT_EQ(r.screens.winSquareSum9, 218062576004u);
    EXPECT_EQ(r.screens.maxWin9, 9514);
    EXPECT_EQ(r.screens.triggerWinSum9, 87399590u);
    const WinBandCounts bands9 = {142962258, 34616270, 9524832, 20035158, 4885408,
                                  984644,    719602,   70582,   41192,    54};
    EXPECT_EQ(r.screens.winBands[4], bands9);

    const uint64_t base = r.line.winSum + r.scatter.paySum();  // per `combos` credits staked
    const uint64_t trig = r.scatter.triggerCombos();
    uint64_t numerator = base * (combos + 30 * trig);
    uint64_t denominator = combos * (combos - 15 * trig);
    const uint64_t common = std::gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
    EXPECT_EQ(numerator, 80913041999u);
    EXPECT_EQ(denominator, 87698902500u);
    const ParFigures f = figuresOf(r);
    ASSERT_TRUE(f.totalRtp);
    EXPECT_NEAR(*f.totalRtp, static_cast<double>(numerator) / static_cast<double>(denominator), 1e-15);
    EXPECT_EQ(std::lround(*f.totalRtp * 1e6), 922623);  // 92.2623 %

    // The game's own copy for its statistics screen is these figures.
    EXPECT_DOUBLE_EQ(Exact::kReturn, *f.totalRtp);
    ASSERT_TRUE(f.sdGame);
    EXPECT_DOUBLE_EQ(Exact::kGameSpread9, *f.sdGame);
    EXPECT_EQ(Exact::kScreens, r.screens.screens);
    for (size_t c = 0; c < kLineChoices.size(); ++c)
        EXPECT_EQ(Exact::kBandScreens[c], r.screens.winBands[c]) << kLineChoices[c] << " lines";
}

}  // namespace
}  // namespace marroway::par
