// The games-played count: its stored form, reading existing values, and the
// refusals that keep a value from being lost.
#include "screens/GamesPlayed.h"

#include <gtest/gtest.h>

#include "platform/virtual/VirtualPlatform.h"

namespace marroway {
namespace {

struct GamesPlayedTest : ::testing::Test {
    MemorySettings store;
    std::optional<std::string> stored() { return store.read("Games", "Marroway", "GamesPlayed"); }
    void put(std::string text) { store.values[{"Games", "Marroway", "GamesPlayed"}] = std::move(text); }
};

TEST_F(GamesPlayedTest, CountsFromAnEmptyStoreWithALeadingBlank) {
    ASSERT_TRUE(countGamePlayed(store));
    EXPECT_EQ(stored(), " 1");
    ASSERT_TRUE(countGamePlayed(store));
    EXPECT_EQ(stored(), " 2");
    EXPECT_EQ(gamesPlayed(store), 2);
}

TEST_F(GamesPlayedTest, ContinuesFromExistingValues) {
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

TEST_F(GamesPlayedTest, RefusesAndKeepsValuesItCannotCount) {
    for (const char* kept : {"12abc", "1.5", "abc", "-", "99999999999", "2147483647"}) {
        put(kept);
        std::string why;
        EXPECT_FALSE(countGamePlayed(store, &why)) << kept;
        EXPECT_EQ(stored(), kept);
        EXPECT_NE(why.find("GamesPlayed"), std::string::npos) << why;
    }
}

TEST_F(GamesPlayedTest, AFailedWriteIsReported) {
    put(" 4");
    store.failWrites = true;
    std::string why;
    EXPECT_FALSE(countGamePlayed(store, &why));
    EXPECT_EQ(stored(), " 4");
    EXPECT_NE(why.find("could not be written"), std::string::npos) << why;
}

TEST(ParseStoredWhole, AcceptsOnlyAWholeNumberBetweenBlanks) {
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {" 12", 12},
        {"0", 0},
        {"  ", 0},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseStoredWhole(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace marroway
