// The text a double-up's guesses are kept as, in a recalled game and in a
// double-up in progress: read back as written, and anything else refused.
#include "screens/GameRecall.h"

#include <gtest/gtest.h>

namespace marroway {
namespace {

TEST(GuessesText, ReadsBackWhatItWrites) {
    const std::vector<std::vector<RecalledGuess>> lists = {
        {},
        {{'R', Suits::kHearts}},
        {{'B', Suits::kSpades},
         {'S', Suits::kSpades},
         {'C', Suits::kClubs},
         {'H', Suits::kHearts},
         {'D', Suits::kDiamonds}},
    };
    for (const auto& guesses : lists) {
        const std::string text = guessesText(guesses);
        std::string why;
        const auto back = parseGuesses(text, why);
        ASSERT_TRUE(back) << text << ": " << why;
        EXPECT_EQ(*back, guesses) << text;
    }
    EXPECT_EQ(guessesText({}), "-");
    EXPECT_EQ(guessesText({{'R', Suits::kHearts}, {'C', Suits::kClubs}}), "R2,C1");
}

TEST(GuessesText, RefusesWhatIsNoListOfGuesses) {
    for (const char* text : {"", "X1", "R4", "R", "R22", "R2,", "R2,,C1", "r2", "R2,R2,R2,R2,R2,R2"}) {
        std::string why;
        EXPECT_FALSE(parseGuesses(text, why)) << text;
        EXPECT_NE(why.find("no list of double-up guesses"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace marroway
