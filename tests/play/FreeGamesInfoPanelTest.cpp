// The free-games panel: its texts, what each operation shows and hides, and
// the fatal box for an operation it does not know.
#include "play/FreeGamesInfoPanel.h"

#include <gtest/gtest.h>

#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Checks the panel through the controls and the text it was built on: a test sets the two counts
// in game, calls the panel and reads the result back from the fixture's members. Members are built
// in declaration order, so panel has to stay last, after all it is given. Within a test nothing is
// reset between calls, so later checks rest on what earlier ones left.
struct Panel : ::testing::Test {
    GameState game;
    Indexed<Control, 5> cmdBet, cmdPlayLines;
    Control cmdGoPlayFree{false, true}, lblFreeInfo{false, true};
    std::string text;
    Message said;
    VirtualBoxes boxes;
    FreeGamesInfoPanel panel{game, {cmdBet, cmdPlayLines, cmdGoPlayFree, lblFreeInfo, text, said}, boxes};
};

TEST_F(Panel, TextsOfTheGamesToGoAndTheTotalWon) {
    struct Case {
        int16_t left;
        int32_t won;
        const char* text;
    };
    const Case cases[] = {{14, 0, "14 free games to go"},
                          {13, 45, "13 free games to go - 45 won in free games"},
                          {1, 0, "1 free game to go"},
                          {0, 0, "Playing last free game"}};
    // The row with 0 left and 0 won has to stay last, as the checks after the loop start from its
    // text.
    for (const Case& c : cases) {
        game.FreeGamesLeft = c.left;
        game.FreeGamesWon = c.won;
        panel.ShowFreeGamesInfo();
        EXPECT_EQ(text, c.text);
    }
    game.FreeGamesWon = 0;
    panel.Apply(FreeGamesOperation::Show);  // nothing won: the text stays
    EXPECT_EQ(text, "Playing last free game");
    // At -1 no games-to-go text replaces the old one; only the won part is added.
    game.FreeGamesLeft = -1;
    game.FreeGamesWon = 12;
    panel.ShowFreeGamesInfo();  // appends to whatever stood there
    EXPECT_EQ(text, "Playing last free game - 12 won in free games");
}

TEST_F(Panel, OperationsShowAndHideTheButtons) {
    game.FreeGamesLeft = 15;
    panel.Apply(FreeGamesOperation::Set);
    EXPECT_FALSE(cmdBet(3).visible);
    EXPECT_FALSE(cmdPlayLines(5).visible);
    EXPECT_TRUE(cmdGoPlayFree.visible);
    EXPECT_TRUE(lblFreeInfo.visible);
    EXPECT_EQ(text, "15 free games to go");

    // Show starts the text afresh: 30 won gives no leading dash and drops the 15 games to go.
    game.FreeGamesLeft = 0;
    game.FreeGamesWon = 30;
    panel.Apply(FreeGamesOperation::Show);
    EXPECT_TRUE(cmdBet(3).visible);
    EXPECT_TRUE(cmdPlayLines(5).visible);
    EXPECT_FALSE(cmdGoPlayFree.visible);
    EXPECT_TRUE(lblFreeInfo.visible);
    EXPECT_EQ(text, "30 won in free games");

    panel.Apply(FreeGamesOperation::Reset);
    EXPECT_FALSE(lblFreeInfo.visible);
    EXPECT_TRUE(cmdBet(1).visible);

    try {
        // Reaching the next line means Apply returned instead of throwing.
        panel.Apply(static_cast<FreeGamesOperation>(7));
        ADD_FAILURE() << "an unknown operation was accepted";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text, "Unknown operation 7");
        EXPECT_EQ(stop.title, "Problem Encountered");
    }
}

}  // namespace
}  // namespace marroway
