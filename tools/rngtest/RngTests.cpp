// The tests and the distributions their p-values come from.
#include "RngTests.h"

#include <cmath>
#include <limits>

#include "gamble/doubleUp.h"
#include "math/GameInit.h"
#include "math/GameState.h"
#include "math/Strips.h"
#include "reels/RollClass.h"

namespace marroway::rngtest {

// Turns random draws into counts, statistics and p-values. runAll sends one source through the
// game's formulas, counts the results in cells and hands the counts with their expected shares to
// chiSquareTest, whose p comes from the incomplete gamma functions; runsTest works on raw draws
// and takes its p from the normal tail. The whole series shares the source's state, so adding,
// dropping or moving a test changes the draws that later tests get from a seeded source.
int16_t cardSuit(double u) {
    return Suits::fromDraw(u);
}

namespace {

// The regularised lower incomplete gamma P(a, x) by its series (x < a + 1).
double lowerGammaSeries(double a, double x) {
    // Each term is the last one times x / (a + n); the common factor is taken as one exponent so
    // that its parts cannot overflow on their own. With a = 1 and x = 1 the sum 1 + 1/2 + 1/6 +
    // ... reaches e - 1, and times 1/e that gives 0.632.
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 100000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * 1e-15) break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// The regularised upper incomplete gamma Q(a, x) by its continued fraction (x >= a + 1).
double upperGammaFraction(double a, double x) {
    constexpr double tiny = std::numeric_limits<double>::min() / std::numeric_limits<double>::epsilon();
    // Builds the fraction from the front, multiplying h by each step until a step is 1; tiny
    // replaces a denominator that comes too near zero. With a = 1 and x = 2, h starts at 1/2, the
    // first step is exactly 1, and the factor 2/e^2 gives 0.135.
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-15) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

}  // namespace

double chiSquareP(double x, int df) {
    if (x <= 0) return 1.0;
    const double a = df / 2.0, half = x / 2.0;
    // Each expansion is used where it converges quickly. For df = 3 and x = 3, 1.5 is below 2.5
    // and the series is taken; for df = 255 and x = 300, 150 is above 128.5 and the fraction gives
    // the small tail without a subtraction from 1.
    return half < a + 1 ? 1.0 - lowerGammaSeries(a, half) : upperGammaFraction(a, half);
}

double normalP(double z) {
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

TestResult chiSquareTest(std::string name, const std::vector<int64_t>& observed,
                         const std::vector<double>& shares) {
    TestResult r;
    r.name = std::move(name);
    for (const int64_t o : observed) r.draws += o;
    for (size_t i = 0; i < observed.size(); ++i) {
        // Both vectors must list the cells in the same order. Counts 30, 20, 25, 25 at equal
        // shares expect 25 each, so the statistic is 1 + 1 + 0 + 0 = 2 with df 3.
        const double expected = shares[i] * static_cast<double>(r.draws);
        const double diff = static_cast<double>(observed[i]) - expected;
        r.statistic += diff * diff / expected;
    }
    r.df = static_cast<int>(observed.size()) - 1;
    r.p = chiSquareP(r.statistic, r.df);
    r.passed = r.p >= 0.01;
    return r;
}

TestResult runsTest(RandomSource& random, int64_t draws) {
    TestResult r;
    r.name = "runs up and down";
    r.draws = draws;
    double previous = random.next();
    int64_t runs = 0;
    int direction = 0;  // +1 rising, -1 falling, 0 before the first step
    for (int64_t i = 1; i < draws; ++i) {
        const double u = random.next();
        // An equal draw carries on the current direction and so starts no run. The draws 0.2, 0.5,
        // 0.7, 0.4, 0.6 go up, up, down, up: 3 runs, exactly the mean (2 x 5 - 1) / 3, so z is 0.
        const int step = u > previous ? 1 : (u < previous ? -1 : direction);
        if (step != direction) ++runs;
        direction = step;
        previous = u;
    }
    const double n = static_cast<double>(draws);
    r.statistic = (static_cast<double>(runs) - (2 * n - 1) / 3) / std::sqrt((16 * n - 29) / 90);
    r.p = normalP(r.statistic);
    r.passed = r.p >= 0.01;
    return r;
}

TestResult serialPairTest(RandomSource& random, int64_t draws) {
    constexpr int kBins = 16;
    std::vector<int64_t> cells(kBins * kBins, 0);
    // An odd last draw is left out, and the result's draws field counts pairs, not single draws.
    for (int64_t i = 0; i + 1 < draws; i += 2) {
        const int a = static_cast<int>(random.next() * kBins), b = static_cast<int>(random.next() * kBins);
        // The pair 0.5, 0.99 gives a = 8 and b = 15, cell 143. A draw of 1 would index outside the
        // grid, so the source must stay below 1.
        ++cells[static_cast<size_t>(a * kBins + b)];
    }
    return chiSquareTest("serial pairs, 16 x 16", cells,
                         std::vector<double>(cells.size(), 1.0 / cells.size()));
}

std::vector<TestResult> runAll(RandomSource& random, int64_t draws) {
    std::vector<TestResult> results;
    const auto uniform = [](int cells) {
        return std::vector<double>(static_cast<size_t>(cells), 1.0 / cells);
    };

    // The stop draw of whole games: start entries, StopPattern, and what the
    // stopped reels show (one row per game, rows taken in turn).
    GameState game;
    game.ReelVariant = 2;
    GameInit::InitGame(game);
    const StripTableT strips = StripTable(game.ReelVariant);
    std::vector<std::vector<int64_t>> starts(5), visible(5, std::vector<int64_t>(13, 0));
    for (int reel = 1; reel <= 5; ++reel) starts[static_cast<size_t>(reel - 1)].assign(stripLength(reel), 0);
    std::vector<int64_t> patterns(6, 0);
    for (int64_t i = 0; i < draws; ++i) {
        GameInit::DrawStops(game, random);
        ++patterns[static_cast<size_t>(game.StopPattern - 1)];
        const auto row = static_cast<int16_t>(1 + i % 3);
        for (int reel = 1; reel <= 5; ++reel) {
            ReelStrip& strip = game.Reels(reel);
            // The drawn start is read and counted before setStartSymbol puts the strip at its
            // stop, which shownInRow needs.
            const int16_t start = strip.position();
            ++starts[static_cast<size_t>(reel - 1)][static_cast<size_t>(start - 1)];
            strip.setStartSymbol(
                GameInit::finalPosition(start, strip.symbolsToAnimate(), strip.symbolCount()));
            ++visible[static_cast<size_t>(reel - 1)]
                     [static_cast<size_t>(strip.shownInRow(row, game.StopPattern))];
        }
    }
    for (int reel = 1; reel <= 5; ++reel) {
        results.push_back(chiSquareTest("start entry, reel " + std::to_string(reel),
                                        starts[static_cast<size_t>(reel - 1)], uniform(stripLength(reel))));
    }
    results.push_back(chiSquareTest("StopPattern", patterns, uniform(6)));
    for (int reel = 1; reel <= 5; ++reel) {
        // The exact share of each symbol: its count on the strip over the strip's length.
        std::vector<double> shares(13, 0.0);
        for (int position = 0; position < stripLength(reel); ++position)
            shares[static_cast<size_t>(
                strips[static_cast<size_t>(reel - 1)][static_cast<size_t>(position)])] +=
                1.0 / stripLength(reel);
        results.push_back(chiSquareTest("visible symbols, reel " + std::to_string(reel),
                                        visible[static_cast<size_t>(reel - 1)], shares));
    }

    for (const int16_t entries : {int16_t{30}, int16_t{44}}) {
        std::vector<int64_t> counts(static_cast<size_t>(entries), 0);
        for (int64_t i = 0; i < draws; ++i)
            ++counts[static_cast<size_t>(RollClass::blurEntry(random.next(), entries) - 1)];
        results.push_back(chiSquareTest("blur entry, " + std::to_string(entries) + "-entry reel", counts,
                                        uniform(entries)));
    }

    std::vector<int64_t> suits(4, 0);
    for (int64_t i = 0; i < draws; ++i) ++suits[static_cast<size_t>(cardSuit(random.next()))];
    results.push_back(chiSquareTest("card suits", suits, uniform(4)));

    results.push_back(runsTest(random, draws));
    results.push_back(serialPairTest(random, draws));
    return results;
}

}  // namespace marroway::rngtest
