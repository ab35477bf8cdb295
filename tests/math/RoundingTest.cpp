/*
 * Checks rounding, number formatting and number reading by comparing exact results for tables of
 * inputs or single expectations. The two reader tests share one shape: a case gives a text and its
 * bounds, and the answer is checked both as a value and as a problem code. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "math/NumberText.h"
#include "math/Rounding.h"

namespace marroway {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Each .5 here is exact in binary, so these are true ties: 2.5 goes down to 2, 3.5 up to 4.
    // 0.49, 0.51 and -2.6 are not ties and go to the nearest whole number.
    const std::pair<double, int64_t> cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},  {3.5, 4},   {10.0, 10},
                                                {0.49, 0},  {0.51, 1},    {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                                                {-2.6, -3}, {7.0 / 2, 4}, {12.5, 12}};
    for (auto [value, expected] : cases) EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(NumberText, GeneralFormatHasFifteenDigitsAndNoTrailingZeros) {
    EXPECT_EQ(formatGeneral(95.0), "95");
    EXPECT_EQ(formatGeneral(35.0 / 40 * 100), "87.5");
    // Two digits before the point leave thirteen after it.
    EXPECT_EQ(formatGeneral(28.0 / 30 * 100), "93.3333333333333");
    EXPECT_EQ(formatGeneral(0.0), "0");
    // The sign of negative zero must not reach the text.
    EXPECT_EQ(formatGeneral(-0.0), "0");
    EXPECT_EQ(formatGeneral(1234567.0), "1234567");
    EXPECT_EQ(formatGeneral(-12.25), "-12.25");
}

TEST(NumberText, WholeNumbersSayWhatIsWrong) {
    using P = WholeProblem;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* text;
        int64_t min, max;
        int64_t value;
        P problem;
    };
    // Large and small are relative to the case's bounds: -5 is too large for -10 to -6. Digits
    // beyond int64_t are still told apart by their sign, and each failure leaves the value 0.
    const Case cases[] = {
        {"12", 1, 20, 12, P::None},
        {"+7", 1, 20, 7, P::None},
        {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN, P::None},
        {"0002147483647", INT32_MIN, INT32_MAX, INT32_MAX, P::None},
        {"-0", 0, 0, 0, P::None},
        {"9223372036854775807", kMin, kMax, kMax, P::None},
        {"-9223372036854775808", kMin, kMax, kMin, P::None},
        {"", kMin, kMax, 0, P::NotWhole},
        {"-", kMin, kMax, 0, P::NotWhole},
        {"+", kMin, kMax, 0, P::NotWhole},
        {" 12", kMin, kMax, 0, P::NotWhole},
        {"12 ", kMin, kMax, 0, P::NotWhole},
        {"42abc", kMin, kMax, 0, P::NotWhole},
        {"1.5", kMin, kMax, 0, P::NotWhole},
        {"--1", kMin, kMax, 0, P::NotWhole},
        {"2147483648", INT32_MIN, INT32_MAX, 0, P::TooLarge},
        {"9223372036854775808", kMin, kMax, 0, P::TooLarge},
        {"99999999999999999999999", kMin, kMax, 0, P::TooLarge},
        {"-5", -10, -6, 0, P::TooLarge},
        {"0", 1, 20, 0, P::TooSmall},
        {"-2147483649", INT32_MIN, INT32_MAX, 0, P::TooSmall},
        {"-9223372036854775809", kMin, kMax, 0, P::TooSmall},
        {"-99999999999999999999999", 1, 20, 0, P::TooSmall},
    };
    for (const Case& c : cases) {
        const auto read = readWhole(c.text, c.min, c.max);
        EXPECT_EQ(read.problem, c.problem) << '"' << c.text << '"';
        EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
        // The value alone can't show success, since "-0" rightly reads as 0.
        EXPECT_EQ(static_cast<bool>(read), c.problem == P::None) << '"' << c.text << '"';
    }
}

TEST(NumberText, UnsignedNumbersRefuseASignOfMinus) {
    using P = WholeProblem;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    struct Case {
        const char* text;
        uint64_t max;
        uint64_t value;
        P problem;
    };
    // A minus is refused even before zero, but only when digits follow it: "-x" is not a number at
    // all, so it gives NotWhole rather than Negative.
    const Case cases[] = {
        {"18446744073709551615", kMax, kMax, P::None},
        {"+3", kMax, 3, P::None},
        {"18446744073709551616", kMax, 0, P::TooLarge},
        {"11", 10, 0, P::TooLarge},
        {"-1", kMax, 0, P::Negative},
        {"-0", kMax, 0, P::Negative},
        {"-x", kMax, 0, P::NotWhole},
        {"-", kMax, 0, P::NotWhole},
        {"", kMax, 0, P::NotWhole},
        {"0x10", kMax, 0, P::NotWhole},
    };
    for (const Case& c : cases) {
        const auto read = readUnsigned(c.text, c.max);
        EXPECT_EQ(read.problem, c.problem) << '"' << c.text << '"';
        EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace marroway
