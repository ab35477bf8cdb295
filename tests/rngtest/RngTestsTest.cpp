// The random-number tests: their p-values, and that they catch sources with
// the faults a generator or a draw formula can have.
#include "RngTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "virtual/VirtualPlatform.h"

namespace marroway::rngtest {
namespace {

TEST(RngTest, ChiSquareTailsMatchPublishedQuantiles) {
    // The 99% and 50% points of the chi-square distribution for the test's degrees of freedom.
    struct Case {
        double x;
        int df;
        double p;
    };
    for (const Case c : {Case{6.635, 1, 0.01}, Case{11.345, 3, 0.01}, Case{15.086, 5, 0.01},
                         Case{26.217, 12, 0.01}, Case{49.588, 29, 0.01}, Case{63.691, 40, 0.01},
                         Case{310.457, 255, 0.01}, Case{11.340, 12, 0.5}, Case{254.33, 255, 0.5}}) {
        EXPECT_NEAR(chiSquareP(c.x, c.df), c.p, c.p * 2e-3) << "x " << c.x << " df " << c.df;
    }
    EXPECT_NEAR(normalP(2.5758), 0.01, 1e-5);
    EXPECT_DOUBLE_EQ(normalP(0), 1.0);
}

TEST(RngTest, CardSuitsAreZeroToThreeInEqualQuarters) {
    EXPECT_EQ(cardSuit(0.0), 0);
    EXPECT_EQ(cardSuit(0.2499999), 0);
    EXPECT_EQ(cardSuit(0.25), 1);
    EXPECT_EQ(cardSuit(0.75), 3);
    EXPECT_EQ(cardSuit(std::nextafter(1.0, 0.0)), 3);
}

// A source that changes a good one's draws.
class Faulty final : public RandomSource {
  public:
    explicit Faulty(std::function<double(SeededRandom&)> f) : f_(std::move(f)) {}
    double next() override { return f_(good_); }

  private:
    SeededRandom good_{7};
    std::function<double(SeededRandom&)> f_;
};

std::set<std::string> failures(RandomSource& random) {
    std::set<std::string> failed;
    for (const TestResult& r : runAll(random, 200'000))
        if (!r.passed) failed.insert(r.name);
    return failed;
}

TEST(RngTest, TheVirtualGeneratorPassesAndFaultySourcesAreCaught) {
    SeededRandom good(7);
    EXPECT_EQ(failures(good), std::set<std::string>{});

    // Never reaching the top percent: the last entries of every draw come short.
    Faulty shortTop([](SeededRandom& g) { return g.next() * 0.99; });
    const auto top = failures(shortTop);
    for (const char* name : {"start entry, reel 5", "blur entry, 44-entry reel"})
        EXPECT_TRUE(top.count(name)) << name;

    // Each value given twice: no single draw is off, but the sequence is.
    double held = 0;
    bool again = false;
    Faulty twice([&](SeededRandom& g) {
        again = !again;
        return again ? (held = g.next()) : held;
    });
    const auto pairs = failures(twice);
    for (const char* name : {"runs up and down", "serial pairs, 16 x 16"})
        EXPECT_TRUE(pairs.count(name)) << name;

    // Red cards a little more often than black: the card suits alone show it.
    Faulty redder([](SeededRandom& g) { return std::pow(g.next(), 0.98); });
    EXPECT_TRUE(failures(redder).count("card suits"));
}

}  // namespace
}  // namespace marroway::rngtest
