// The score card: its rows and pays against the evaluation and the pay table
// worked out by hand, the rules, the exit button's place and the picture's
// place on screens of two sizes.
#include "screens/frmScoreCard.h"

#include <gtest/gtest.h>

#include <map>

#include "math/GameState.h"
#include "math/Scoring.h"
#include "math/Symbols.h"

namespace marroway {
namespace {

using Pays = std::vector<std::pair<int, int>>;  // (count, multiplier), largest count first

// Compares the score card's view with figures from two independent sources: a table worked out by
// hand and the pays that Scoring gives. paysOf turns a row's pays into plain pairs so that a whole
// row compares at once. The remaining tests take the rules, the exit button and the picture from
// the same view, which Command2_Click, Form_Activate and Form_Deactivate change.
Pays paysOf(const ScoreCardRow& row) {
    Pays p;
    for (const auto& pay : row.pays) p.emplace_back(pay.count, pay.multiplier);
    return p;
}

TEST(ScoreCard, ShowsEverySymbolInItsPlaceWithThePaysWorkedOutByHand) {
    // Matched to the card's rows by index, so the order of the entries is checked along with the
    // pays.
    const struct {
        const char* name;
        Pays pays;
    } expected[] = {
        // Left column.
        {"cockatoo", {{5, 9000}, {4, 2000}, {3, 200}, {2, 10}}},
        {"lorikeet", {{5, 750}, {4, 100}, {3, 25}, {2, 2}}},
        {"parrots", {{5, 750}, {4, 100}, {3, 25}, {2, 2}}},
        {"rose", {{5, 400}, {4, 100}, {3, 15}}},
        {"tulip", {{5, 250}, {4, 75}, {3, 10}}},
        {"kookaburra", {{5, 250}, {4, 50}, {3, 10}}},
        // Middle column.
        {"A", {{5, 125}, {4, 50}, {3, 10}}},
        {"K", {{5, 100}, {4, 50}, {3, 5}}},
        {"Q", {{5, 100}, {4, 25}, {3, 5}}},
        {"J", {{5, 100}, {4, 25}, {3, 5}}},
        {"10", {{5, 100}, {4, 25}, {3, 5}}},
        {"9", {{5, 100}, {4, 25}, {3, 5}, {2, 2}}},
        // Bottom right: the scatter, anywhere in view.
        {"apple", {{5, 400}, {4, 20}, {3, 5}, {2, 2}}},
    };
    const frmScoreCard card;
    const auto& rows = card.view().rows;
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kSymbolNames[static_cast<size_t>(rows[i].symbol)], expected[i].name) << "row " << i;
        EXPECT_EQ(paysOf(rows[i]), expected[i].pays) << expected[i].name;
        EXPECT_EQ(rows[i].anywhere, rows[i].symbol == ScatterSymbol);
        // Left, middle, bottom right; everything inside the picture.
        const int column = i < 6 ? 0 : i < 12 ? 1 : 2;
        // column * 6 is the column's first row, 0, 6 or 12, so row 8 must line up with row 6.
        EXPECT_EQ(rows[i].picture.left, rows[column * 6].picture.left);
        for (const PictureRect& r : {rows[i].picture, rows[i].text}) {
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.left + r.width, 800);
            EXPECT_LE(r.top + r.height, 600);
        }
        // Rows 0 and 6 open a column and have no row above them to compare with; row 12 stands
        // alone.
        if (i % 6 != 0 && i < 12) {
            EXPECT_GT(rows[i].picture.top, rows[i - 1].picture.top);
        }
    }
    EXPECT_LT(rows[0].picture.left, rows[6].picture.left);
    EXPECT_LT(rows[6].picture.left, rows[12].picture.left);
    // Tops grow downwards, so the scatter's row lies below the rules.
    EXPECT_GT(rows[12].picture.top, card.view().rulesBox.top + card.view().rulesBox.height);
}

TEST(ScoreCard, EveryPayOnTheCardIsWhatTheEvaluationPays) {
    GameState game;
    Scoring::FillPayTable(game);  // the table the evaluation fills for itself
    for (const ScoreCardRow& row : frmScoreCard::payRows()) {
        for (const auto& pay : row.pays) {
            if (row.anywhere) {
                // A scatter pays by its count alone, so no line has to be built.
                EXPECT_EQ(Scoring::scatterPayFor(pay.count), pay.multiplier) << pay.count << " scatters";
                continue;
            }
            // `count` in a row from the left, then scatters, which stop a run and pay nothing on a line.
            std::array<int16_t, 5> line;
            // Filled first, then overwritten from the left: tulip with count 3 gives three tulips
            // and two scatters, which must pay 10. The cockatoo would not do as filler, since it
            // substitutes and would lengthen the run.
            line.fill(ScatterSymbol);
            for (int i = 0; i < pay.count; ++i) line[static_cast<size_t>(i)] = row.symbol;
            EXPECT_EQ(Scoring::LineWin(game.PayTable, line), pay.multiplier)
                << kSymbolNames[static_cast<size_t>(row.symbol)] << " x " << pay.count;
        }
    }
}

TEST(ScoreCard, StatesTheSevenRulesInAPinkFrame) {
    const frmScoreCard card;
    const auto& rules = card.view().rules;
    // Guards the indexes 3 and 4 used below.
    ASSERT_EQ(rules.size(), 7u);
    EXPECT_EQ(english(rules[0]), "The cockatoo substitutes for all symbols except the apple.");
    EXPECT_EQ(english(rules[3]), "15 free games are won with 3, 4 or 5 apples anywhere.");
    EXPECT_EQ(english(rules[4]), "All prizes are tripled during the free games.");
    EXPECT_EQ(frmScoreCard::kRulesFrame, (Rgb{255, 105, 180}));
    const PictureRect box = card.view().rulesBox;
    EXPECT_LE(box.left + box.width, 800);
    EXPECT_GT(box.left, card.view().rows[6].text.left);  // right of the middle column
}

TEST(ScoreCard, TheExitButtonIsCutOffAtThePicturesEdge) {
    frmScoreCard card;
    const PictureRect exit = card.view().Command2;
    EXPECT_EQ(exit.left, 700);
    EXPECT_EQ(exit.top, 550);
    EXPECT_EQ(exit.width, 108);
    EXPECT_EQ(exit.height, 39);
    // The button would end at 700 + 108 = 808, which is 8 past the picture's width of 800, so 100
    // remain visible.
    EXPECT_EQ(card.view().command2VisibleWidth(), 100);
    EXPECT_FALSE(card.view().closed);
    card.Command2_Click();
    EXPECT_TRUE(card.view().closed);
}

TEST(ScoreCard, ThePictureIsCentredOnActivationAndHiddenWhileAnotherWindowIsActive) {
    // Half of what the 800 x 600 picture leaves free: (1024 - 800) / 2 = 112 and (768 - 600) / 2 =
    // 84. An odd height keeps its half, (1023 - 600) / 2 = 211.5, so the position must not be
    // rounded.
    const struct {
        int32_t w, h;
        double left, top;
    } screens[] = {{800, 600, 0, 0}, {1024, 768, 112, 84}, {1280, 1023, 240, 211.5}};
    // One card serves all the screens, so each activation has to work out the place afresh.
    frmScoreCard card;
    // Hidden until the first activation.
    EXPECT_FALSE(card.view().pictureVisible);
    for (const auto& s : screens) {
        card.Form_Activate(s.w, s.h);
        EXPECT_TRUE(card.view().pictureVisible);
        EXPECT_EQ(card.view().pictureLeft, s.left) << s.w;
        EXPECT_EQ(card.view().pictureTop, s.top) << s.h;
        card.Form_Deactivate();
        EXPECT_FALSE(card.view().pictureVisible);
    }
}

}  // namespace
}  // namespace marroway
