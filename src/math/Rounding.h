// Whole numbers from fractions: to the nearest, halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>

namespace marroway {

// 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2. The caller keeps the value inside
// the int64 range; every use in the game is a small credit or pixel amount.
inline int64_t roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double diff = value - lower;
    double result = lower;
    if (diff > 0.5) {
        result = lower + 1.0;
    } else if (diff == 0.5) {
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return static_cast<int64_t>(result);
}

}  // namespace marroway
