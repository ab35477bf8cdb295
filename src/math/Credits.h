// The one range rule for credit amounts: every figure, stake, win and meter
// is a signed 32-bit whole number and is never wrapped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace marroway {

constexpr int64_t kMaxCredits = std::numeric_limits<int32_t>::max();

constexpr bool fitsCredits(int64_t value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= kMaxCredits;
}

// A sum of amounts that are never negative (a balance and a win to collect, a
// figure and what is still to count up), held at the top of the range.
constexpr int32_t cappedSum(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::min(a + b, kMaxCredits));
}

// Adds without leaving the 32-bit range; false (and no change) when it would.
constexpr bool addCredits(int32_t& figure, int64_t amount) {
    const int64_t sum = int64_t{figure} + amount;
    if (!fitsCredits(sum)) return false;
    figure = static_cast<int32_t>(sum);
    return true;
}

}  // namespace marroway
