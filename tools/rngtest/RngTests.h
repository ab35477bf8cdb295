// Statistical tests of a random source as the game uses it: every draw goes
// through the game's own formula (the stop draw, the blur draw, the card suit),
// and the raw draws are tested for runs and for pairs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "math/RandomSource.h"

namespace marroway::rngtest {

// The double-up's card: suit 0..3 from one draw, floor(4u).
// When the double-up model lands, return its own suit draw here instead, so
// that this test keeps drawing through the game's formula.
int16_t cardSuit(double u);

// The upper tail of the chi-square distribution with `df` degrees of freedom:
// the probability of a statistic of `x` or more.
double chiSquareP(double x, int df);
// The two-sided tail of the standard normal distribution beyond |z|.
double normalP(double z);

struct TestResult {
    std::string name;
    int64_t draws = 0;     // samples the statistic is made of
    double statistic = 0;  // chi-square, or z for the runs test
    int df = 0;            // 0 for a z statistic
    double p = 0;
    bool passed = false;  // p >= 0.01: not rejected at the 99% level
};

// Chi-square goodness of fit of observed counts against expected shares
// (which sum to 1); df = cells - 1.
TestResult chiSquareTest(std::string name, const std::vector<int64_t>& observed,
                         const std::vector<double>& shares);

// Runs up and down: the number of maximal rising or falling stretches in the
// draws against its mean (2n - 1) / 3 and variance (16n - 29) / 90.
TestResult runsTest(RandomSource& random, int64_t draws);
// Non-overlapping pairs of draws in a 16 x 16 grid of the unit square.
TestResult serialPairTest(RandomSource& random, int64_t draws);

// Every test, each on `draws` samples drawn in turn from `random`: the start
// entry of each reel and StopPattern through the game's stop draw, the
// visible symbols of each reel against its strip counts, the blur draw on a
// 30- and a 44-entry reel, the card suits, the runs and the serial pairs.
std::vector<TestResult> runAll(RandomSource& random, int64_t draws);

}  // namespace marroway::rngtest
