#include <gtest/gtest.h>

#include "math/NumberText.h"
#include "math/Rounding.h"

namespace marroway {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int64_t> cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},  {3.5, 4},   {10.0, 10},
                                                {0.49, 0},  {0.51, 1},    {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                                                {-2.6, -3}, {7.0 / 2, 4}, {12.5, 12}};
    for (auto [value, expected] : cases) EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(NumberText, GeneralFormatHasFifteenDigitsAndNoTrailingZeros) {
    EXPECT_EQ(formatGeneral(95.0), "95");
    EXPECT_EQ(formatGeneral(35.0 / 40 * 100), "87.5");
    EXPECT_EQ(formatGeneral(28.0 / 30 * 100), "93.3333333333333");
    EXPECT_EQ(formatGeneral(0.0), "0");
    EXPECT_EQ(formatGeneral(-0.0), "0");
    EXPECT_EQ(formatGeneral(1234567.0), "1234567");
    EXPECT_EQ(formatGeneral(-12.25), "-12.25");
}

TEST(NumberText, WholeNumbersSkipLeadingBlanksAndRejectJunk) {
    EXPECT_EQ(parseWhole(" 12"), 12);
    EXPECT_EQ(parseWhole("-7"), -7);
    EXPECT_EQ(parseWhole("   0"), 0);
    EXPECT_EQ(parseWhole("42abc"), 42);
    EXPECT_EQ(parseWhole("2147483647"), 2147483647);
    EXPECT_EQ(parseWhole("-2147483648"), -2147483647 - 1);
    EXPECT_FALSE(parseWhole("2147483648"));
    EXPECT_FALSE(parseWhole("abc"));
    EXPECT_FALSE(parseWhole(""));
    EXPECT_FALSE(parseWhole("-"));
}

}  // namespace
}  // namespace marroway
