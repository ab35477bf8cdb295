// Text forms of the figures: the general number format for the percentage,
// and the one reader of whole numbers, for stored values and the tools'
// options and reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marroway {

// At most 15 significant digits, no trailing zeros, no grouping: 95, 87.5,
// 93.3333333333333.
std::string formatGeneral(double value);

// Why a text is not a whole number in the range asked for.
enum class WholeProblem : uint8_t {
    None,
    NotWhole,  // empty, a sign alone, or anything but digits after the sign
    Negative,  // a minus sign before the digits where only unsigned numbers are read
    TooLarge,  // above the largest value asked for (or beyond any 64-bit number)
    TooSmall,  // below the smallest value asked for
};

template <class T>
struct WholeNumber {
    T value = 0;  // 0 unless the text was read
    WholeProblem problem = WholeProblem::None;
    explicit operator bool() const { return problem == WholeProblem::None; }
};

// A decimal whole number from min to max: an optional "+" or "-", then
// digits only, nothing before or after them. Leading zeros are allowed.
WholeNumber<int64_t> readWhole(std::string_view text, int64_t min, int64_t max);
// The same for unsigned numbers up to max: "-" and digits is Negative.
WholeNumber<uint64_t> readUnsigned(std::string_view text, uint64_t max);

}  // namespace marroway
