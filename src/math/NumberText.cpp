// Text forms of the figures.
#include "math/NumberText.h"

#include <cstdio>
#include <limits>

namespace marroway {

// Turns figures into text and text back into whole numbers. Both readers strip at most one sign,
// leave the digits to readDigits and then check the range, so malformed text is reported as
// NotWhole before any question of size. A failed read carries the value 0 and its reason.
std::string formatGeneral(double value) {
    if (value == 0.0) return "0";  // also turns -0 into 0
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

namespace {

// Reads plain digits into value; false when there are none or anything else
// stands among them. `overflow` is set when the value passes 2^64 - 1.
bool readDigits(std::string_view digits, uint64_t& value, bool& overflow) {
    if (digits.empty()) return false;
    value = 0;
    overflow = false;
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap silently: after
        // 1844674407370955161 a 5 still fits, a 6 does not. The loop runs on after an overflow so
        // that a later stray character still makes the text no number.
        if (value > (kMost - digit) / 10) overflow = true;
        if (!overflow) value = value * 10 + digit;
    }
    return true;
}

}  // namespace

WholeNumber<int64_t> readWhole(std::string_view text, int64_t min, int64_t max) {
    const bool negative = !text.empty() && text.front() == '-';
    const bool sign = negative || (!text.empty() && text.front() == '+');
    uint64_t magnitude = 0;
    bool overflow = false;
    if (!readDigits(text.substr(sign ? 1 : 0), magnitude, overflow)) return {0, WholeProblem::NotWhole};
    constexpr uint64_t kMostPositive = std::numeric_limits<int64_t>::max();
    if (negative) {
        // The negative side reaches one further than the positive, to 2^63. That magnitude has no
        // positive int64_t, so it is mapped to the minimum directly instead of being negated.
        if (overflow || magnitude > kMostPositive + 1) return {0, WholeProblem::TooSmall};
        const int64_t value = magnitude == kMostPositive + 1 ? std::numeric_limits<int64_t>::min()
                                                             : -static_cast<int64_t>(magnitude);
        // A negative value can still be too large: -5 where max is -10.
        if (value > max) return {0, WholeProblem::TooLarge};
        if (value < min) return {0, WholeProblem::TooSmall};
        return {value, WholeProblem::None};
    }
    if (overflow || magnitude > kMostPositive) return {0, WholeProblem::TooLarge};
    const auto value = static_cast<int64_t>(magnitude);
    if (value > max) return {0, WholeProblem::TooLarge};
    if (value < min) return {0, WholeProblem::TooSmall};
    return {value, WholeProblem::None};
}

WholeNumber<uint64_t> readUnsigned(std::string_view text, uint64_t max) {
    uint64_t value = 0;
    bool overflow = false;
    if (!text.empty() && text.front() == '-')
        return {
            // Any digits after the minus count as Negative, even "-0" or an overflowing run; a
            // lone "-" is NotWhole.
            0, readDigits(text.substr(1), value, overflow) ? WholeProblem::Negative : WholeProblem::NotWhole};
    if (!readDigits(text.substr(!text.empty() && text.front() == '+' ? 1 : 0), value, overflow))
        return {0, WholeProblem::NotWhole};
    if (overflow || value > max) return {0, WholeProblem::TooLarge};
    return {value, WholeProblem::None};
}

}  // namespace marroway
