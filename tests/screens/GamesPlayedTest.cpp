// The games-played count: its stored form, reading existing values, and the
// refusals that keep a value from being lost.
#include "screens/GamesPlayed.h"

#include <gtest/gtest.h>

#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

using Kind = StoreError::Kind;

// GoogleTest builds a new fixture for each TEST_F, so no count carries over from one test to the
// next.
struct GamesPlayedTest : ::testing::Test {
    MemorySettings store;
    std::optional<std::string> stored() { return store.read("Games", "Marroway", "GamesPlayed").value(); }
    // Sets the map directly instead of calling write, so a test can plant text that the counter
    // itself would not store.
    void put(std::string text) { store.values[{"Games", "Marroway", "GamesPlayed"}] = std::move(text); }
};

TEST_F(GamesPlayedTest, CountsFromAnEmptyStoreWithALeadingBlank) {
    EXPECT_EQ(countGamePlayed(store).value(), 1);
    EXPECT_EQ(stored(), " 1");
    EXPECT_EQ(countGamePlayed(store).value(), 2);
    EXPECT_EQ(stored(), " 2");
    EXPECT_EQ(gamesPlayed(store).value(), 2);
}

TEST_F(GamesPlayedTest, ContinuesFromExistingValues) {
    // The blank stands where a minus sign would: 13 is stored as " 13" but -4 as "-4". Blanks
    // around the old value and a plus sign are accepted, and an empty value counts as 0, so it
    // becomes " 1".
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {" 12", " 13"}, {"12", " 13"}, {"  7  ", " 8"}, {"", " 1"}, {"-1", " 0"}, {"-5", "-4"}, {"+4", " 5"},
    };
    for (const auto& c : cases) {
        put(c.before);
        EXPECT_TRUE(countGamePlayed(store)) << c.before;
        EXPECT_EQ(stored(), c.after) << c.before;
    }
}

TEST_F(GamesPlayedTest, RefusesAndKeepsValuesItCannotCountAndSaysWhy) {
    // The two large values fail at different steps. 99999999999 does not fit 32 bits and is
    // refused on reading; 2147483647 is read, but one more game would pass the maximum.
    const struct {
        const char* kept;
        Kind kind;
    } cases[] = {
        {"12abc", Kind::NotWhole},       {"1.5", Kind::NotWhole},          {"@Invalid()", Kind::NotWhole},
        {"99999999999", Kind::TooLarge}, {"2147483647", Kind::OutOfRange},
    };
    for (const auto& c : cases) {
        put(c.kept);
        const auto counted = countGamePlayed(store);
        ASSERT_FALSE(counted) << c.kept;
        EXPECT_EQ(counted.error().kind, c.kind) << c.kept;
        EXPECT_EQ(stored(), c.kept);
        EXPECT_NE(counted.error().message().find("GamesPlayed"), std::string::npos)
            << counted.error().message();
    }
}

// The old " 4" must survive a failed write, and the caller gets the error instead of a count of 5
// that was never stored.
TEST_F(GamesPlayedTest, AFailedWriteIsReported) {
    put(" 4");
    store.failWrites = true;
    const auto counted = countGamePlayed(store);
    ASSERT_FALSE(counted);
    EXPECT_EQ(counted.error().kind, Kind::DiskFull);
    EXPECT_EQ(stored(), " 4");
    EXPECT_NE(counted.error().message().find("the disk is full"), std::string::npos)
        << counted.error().message();
}

TEST(StoredWhole, AcceptsOnlyAWholeNumberBetweenBlanksAndTellsTooLargeApart) {
    // An absent or blank value reads as 0. Size is judged by value, not by length: the zeros
    // before 42 do no harm, while 2147483648 is one too many. The negative end reaches one
    // further, to -2147483648. The empty kind in the accepted rows is not compared.
    const struct {
        std::optional<std::string> text;
        std::optional<int32_t> value;
        Kind kind;  // when refused
    } cases[] = {
        {std::nullopt, 0, {}},
        {" 12", 12, {}},
        {"0", 0, {}},
        {"  ", 0, {}},
        {"007", 7, {}},
        {"-2147483648", INT32_MIN, {}},
        {"2147483647", INT32_MAX, {}},
        {"2147483648", std::nullopt, Kind::TooLarge},
        {"-2147483649", std::nullopt, Kind::TooLarge},
        {"000000000000000000042", 42, {}},
        {"123456789012345678901234567890", std::nullopt, Kind::TooLarge},
        {"1 2", std::nullopt, Kind::NotWhole},
        {"0x10", std::nullopt, Kind::NotWhole},
        {"1e3", std::nullopt, Kind::NotWhole},
        {"--1", std::nullopt, Kind::NotWhole},
        {"-", std::nullopt, Kind::NotWhole},
        {"@Rect(1 2 3 4)", std::nullopt, Kind::NotWhole},
    };
    for (const auto& c : cases) {
        const auto read = storedWhole(c.text, "CredIn");
        const std::string shown = c.text ? '"' + *c.text + '"' : "absent";
        // Has to be an ASSERT: the branches below take the value or the error on the strength of
        // this match.
        ASSERT_EQ(read.ok(), c.value.has_value()) << shown;
        if (c.value) {
            EXPECT_EQ(*read, *c.value) << shown;
        } else {
            EXPECT_EQ(read.error().kind, c.kind) << shown;
            // The text can be dereferenced here because the one absent row is an accepted one. The
            // error carries the refused text whole, even at 30 digits.
            EXPECT_EQ(read.error().detail, *c.text);
        }
    }
}

}  // namespace
}  // namespace marroway
