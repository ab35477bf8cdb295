// The player menu: arrows and increments, adding and taking out credits with
// their meter records and refusals, and the choice of game type.
#include "screens/frmMenu.h"

#include <gtest/gtest.h>

#include "math/Scoring.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// The virtual boxes, with the titles they were shown under.
struct TitledBoxes final : MessageBoxes {
    // Passed on without its title, so titles follows the messages and questions but not the fatal
    // ones.
    void showFatal(const Message& text, const Message& title) override { boxes.showFatal(text, title); }
    void showMessage(const Message& text, const Message& title) override {
        // The title is kept as its English text, in the order shown, for messages and questions
        // alike.
        titles.push_back(english(title));
        boxes.showMessage(text, title);
    }
    bool askYesNo(const Message& text, const Message& title) override {
        titles.push_back(english(title));
        return boxes.askYesNo(text, title);
    }
    bool askRetryOrQuit(const Message& text, const Message& title) override {
        titles.push_back(english(title));
        return boxes.askRetryOrQuit(text, title);
    }
    int askThreeWay(const Message& text, const Message& title,
                    const std::array<Message, 3>& buttons) override {
        titles.push_back(english(title));
        return boxes.askThreeWay(text, title, buttons);
    }
    // Does the actual recording and gives the answers, such as answerYes, that a test sets
    // beforehand. Tests reach it as boxes.boxes.
    VirtualBoxes boxes;
    std::vector<std::string> titles;
};

// The main screen as the menu sees it.
struct FakeHost final : MenuHost {
    FakeHost(GameState& g, frmMeter& m, MessageBoxes& b) : game(g), meters(m), boxes(b) {}
    void WithdrawDoubleUp() override { ++withdrawn; }
    bool DoubleUpRunning() const override { return running; }
    // Records the meters as the main screen does, says why when it cannot,
    // and once recorded holds the figures and game type the menu asked for.
    bool RecordMoney(const frmMeter::Amounts& amounts, const Figures& after, int16_t type) override {
        // The meters are written first. The game's figures change only after that succeeds, so a
        // refused record leaves the credits on screen as they were.
        const auto done = meters.commit(amounts, {});
        if (!done)
            boxes.showMessage(Message::plain("refused: " + done.error().message()),
                              Message(MessageId::GameTitle));
        if (!done) return false;
        // The type goes first, so that whatever its change does to the figures, the two amounts
        // copied below are the ones that stand.
        if (type != game.GameType) Scoring::SetGameType(game, type);
        game.figures.played = after.played;
        game.figures.lblWonValue = after.lblWonValue;
        return true;
    }
    bool RecordGameType(int16_t type) override {
        // Zero amounts move no meter but still pass through commit, so a store that refuses the
        // record also stops the change of type. The empty figures set the credits and the win to
        // 0.
        if (!RecordMoney({0, 0, 0, 0}, Figures{}, type)) return false;
        // RecordMoney skips this call when the type stays the same. Making it here lets choosing
        // the current type again act as a choice too.
        Scoring::SetGameType(game, type);
        return true;
    }
    GameState& game;
    frmMeter& meters;
    MessageBoxes& boxes;
    int withdrawn = 0;
    // Set by a test to play a double-up in progress; the menu asks for it through DoubleUpRunning.
    bool running = false;
};

// Members are built in the order written, and the later ones hold references to the earlier:
// meters needs store, host needs game, meters and boxes, and menu needs the host. Keep that order
// when adding one.
struct MenuTest : ::testing::Test {
    GameState game;
    MemorySettings store;
    frmMeter meters{store};
    TitledBoxes boxes;
    FakeHost host{game, meters, boxes};
    frmMenu menu{game, meters, boxes, host};

    // Gives nullopt for a meter that was never written, which differs from a stored "0".
    std::optional<std::string> meter(const char* key) {
        return store.read("Marroway", "meters", key).value();
    }
    // Goes straight into the map, so a test can plant a damaged value such as "lots" and do it
    // without a commit.
    void putMeter(const char* key, std::string v) {
        store.values[{"Marroway", "meters", key}] = std::move(v);
    }
    const std::vector<std::string>& messages() { return boxes.boxes.messages; }
    const std::vector<std::string>& questions() { return boxes.boxes.questions; }
};

// Index 2 of the increments is 1000 and index 1 is 100; game type 0 is credits. Later tests use
// these indexes as they are.
TEST_F(MenuTest, StartsWithCreditsAnIncrementOf1000AndAnAmountOf1000) {
    EXPECT_FALSE(menu.visible);
    EXPECT_EQ(menu.creditIncrement, 1000);
    EXPECT_EQ(menu.optInc, 2);
    EXPECT_EQ(menu.txtCredits(), "1000");
    EXPECT_EQ(menu.optGType, 0);
    EXPECT_TRUE(menu.fraCreds.enabled && menu.fraInc.enabled);
}

TEST_F(MenuTest, ArrowsMoveTheAmountByTheIncrementAndNeverBelowZero) {
    // A step that would pass below zero is not taken at all, instead of stopping at 0: 500 less
    // 1000 stays 500, while 1000 less 1000 reaches 0. The amount is a double, and 1e12 shows that
    // it is written out in full digits without an exponent.
    const struct {
        double start;
        int16_t inc;  // optInc index
        bool up;
        const char* shown;
    } cases[] = {
        {1000, 2, false, "0"},  {500, 2, false, "500"}, {0, 2, false, "0"},
        {0, 1, false, "0"},     {100, 1, false, "0"},   {1000, 1, false, "900"},
        {500, 2, true, "1500"}, {0, 1, true, "100"},    {1e12, 2, true, "1000000001000"},
    };
    for (const auto& c : cases) {
        menu.amount = c.start;
        menu.optInc_Click(c.inc);
        c.up ? menu.picAdd_Click() : menu.picSub_Click();
        EXPECT_EQ(menu.txtCredits(), c.shown) << c.start << (c.up ? " up" : " down") << " by index " << c.inc;
    }
    menu.optInc_Click(1);
    // An unknown index must leave both the increment and the chosen option at their last valid
    // values, here 100 and 1.
    menu.optInc_Click(7);  // no such option
    EXPECT_EQ(menu.creditIncrement, 100);
    EXPECT_EQ(menu.optInc, 1);
}

TEST_F(MenuTest, AddCreditsAddsTheAmountAndRecordsItAsCreditsIn) {
    menu.cmdSet_Click();
    EXPECT_EQ(game.figures.played, 1000);
    EXPECT_EQ(meter("CredIn"), "1000");
    // One record writes the four meters together, so the ones that did not move read "0" and are
    // not absent.
    for (const char* other : {"CredOut", "CredPlayed", "CredWon"}) EXPECT_EQ(meter(other), "0") << other;

    menu.picSub_Click();  // amount 0: nothing visible changes, 0 is recorded
    menu.cmdSet_Click();
    EXPECT_EQ(game.figures.played, 1000);
    EXPECT_EQ(meter("CredIn"), "1000");
    EXPECT_TRUE(messages().empty());
}

TEST_F(MenuTest, TakeOutAsksForTheTotalAndOnYesRecordsAndClears) {
    game.figures.played = 1200;
    game.figures.lblWonValue = 300;

    // On a No nothing may have happened yet: no meter is written, the figures stay and the
    // double-up offer is not withdrawn.
    boxes.boxes.answerYes = false;
    menu.cmdClear_Click();
    ASSERT_EQ(questions(), std::vector<std::string>{"taking out Credits to the amount of 1500"});
    EXPECT_EQ(boxes.titles, std::vector<std::string>{"Marroway"});
    EXPECT_EQ(game.figures.played, 1200);
    EXPECT_EQ(game.figures.lblWonValue, 300);
    EXPECT_EQ(host.withdrawn, 0);
    EXPECT_TRUE(store.values.empty());

    boxes.boxes.answerYes = true;
    menu.cmdClear_Click();
    // The total is 1200 + 300 = 1500. The win still waiting was not yet in a meter, so taking it
    // out counts it as won as well as paid out.
    EXPECT_EQ(meter("CredOut"), "1500");
    EXPECT_EQ(meter("CredWon"), "300");
    EXPECT_EQ(game.figures.played, 0);
    EXPECT_EQ(game.figures.lblWonValue, 0);
    EXPECT_EQ(host.withdrawn, 1);
}

TEST_F(MenuTest, OutOfRangeMoneyIsRefusedWithAMessageAndChangesNothing) {
    // Each row passes 2147483647 by a different sum. INT32_MAX - 999 plus the usual 1000 is one
    // too many; 2147483000 + 1000 is too much for Credits In; INT32_MAX + 1 is too much to take
    // out; and 2147483640 + 10 overruns Credits Out by three.
    const struct {
        const char* what;
        int32_t played, won;
        const char* credIn;
        const char* credOut;
        bool takeOut;
    } cases[] = {
        {"balance would pass the maximum", INT32_MAX - 999, 0, "0", "0", false},
        {"Credits In meter would pass the maximum", 0, 0, "2147483000", "0", false},
        {"credits and win exceed the maximum", INT32_MAX, 1, "0", "0", true},
        {"Credits Out meter would pass the maximum", 10, 0, "0", "2147483640", true},
    };
    for (const auto& c : cases) {
        game.figures.played = c.played;
        game.figures.lblWonValue = c.won;
        putMeter("CredIn", c.credIn);
        putMeter("CredOut", c.credOut);
        const auto before = store.values;
        // Messages pile up over the rows, so each row counts from here and must add exactly one.
        const size_t shown = messages().size();
        c.takeOut ? menu.cmdClear_Click() : menu.cmdSet_Click();
        EXPECT_EQ(messages().size(), shown + 1) << c.what;
        EXPECT_EQ(store.values, before) << c.what;
        EXPECT_EQ(game.figures.played, c.played) << c.what;
        EXPECT_EQ(game.figures.lblWonValue, c.won) << c.what;
    }
    // The sums are checked before the player is asked, so no one confirms an amount that would
    // then be refused.
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(host.withdrawn, 0);

    // The double can hold this amount but a 32-bit credit figure cannot, so it has to be refused
    // as it stands, and the message names it in full.
    menu.amount = 3e9;  // beyond any credit amount
    game.figures.played = 0;
    menu.cmdSet_Click();
    EXPECT_EQ(game.figures.played, 0);
    EXPECT_NE(messages().back().find("Cannot add 3000000000 credits"), std::string::npos)
        << messages().back();
}

TEST_F(MenuTest, MoneyDoesNotMoveWhileTheMetersCannotRecordItAndEveryRefusalIsTold) {
    for (const char* key : {"CredIn", "CredOut", "CredPlayed"}) putMeter(key, "0");
    putMeter("CredWon", "lots");
    game.figures.played = 50;
    game.figures.lblWonValue = 20;
    // The second attempt shows that a repeated refusal is told again and not passed over in
    // silence. CredOut stays "0" although its own value is good: one unreadable meter stops the
    // whole record.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        menu.cmdClear_Click();
        EXPECT_EQ(game.figures.played, 50);
        EXPECT_EQ(game.figures.lblWonValue, 20);
        EXPECT_EQ(meter("CredOut"), "0");
        ASSERT_EQ(messages().size(), static_cast<size_t>(attempt));
        EXPECT_NE(messages().back().find("CredWon"), std::string::npos) << messages().back();
    }
    // This one is a whole number, unlike "lots", so it takes the separate check against negative
    // meters to refuse it.
    putMeter("CredWon", "-5");  // a meter is never negative: a damaged value
    menu.cmdClear_Click();
    EXPECT_EQ(game.figures.played, 50);
    EXPECT_NE(messages().back().find("never negative"), std::string::npos) << messages().back();

    // With the meters readable again, what is left to fail is the write, and the 1000 credits must
    // not appear.
    putMeter("CredWon", "0");
    store.failWrites = true;
    menu.cmdSet_Click();
    EXPECT_EQ(game.figures.played, 50);
    EXPECT_NE(messages().back().find("could not be written"), std::string::npos) << messages().back();

    store.failWrites = false;  // the store writes again: so does the game
    menu.cmdSet_Click();
    EXPECT_EQ(game.figures.played, 1050);
    menu.cmdClear_Click();
    EXPECT_EQ(game.figures.played, 0);
    // 50 + 1000 added make 1050, and with the win of 20 the total taken out is 1070. The refused
    // attempts before left no trace in it.
    EXPECT_EQ(meter("CredOut"), "1070");
    EXPECT_EQ(meter("CredWon"), "20");
}

TEST_F(MenuTest, ChoosingAGameTypeSetsTheFramesAndZeroesTheFiguresWithoutAMeterRecord) {
    // The rows build on one another: each starts from the type the row before chose. The second
    // row of each pair picks the type already set, and must still zero the figures.
    const struct {
        int16_t index;
        int16_t gameType;
        bool framesEnabled;
    } cases[] = {
        {1, kPercentType, false}, {1, kPercentType, false}, {0, kCreditsType, true}, {0, kCreditsType, true}};
    for (const auto& c : cases) {
        // The "Percent" figures are statistics; "Credits" ones hold no money here.
        game.figures =
            game.GameType == kPercentType ? Figures{700, 50, 7.1, 45, 30} : Figures{0, 50, 0, 45, 0};
        menu.optGType_Click(c.index);
        EXPECT_EQ(game.GameType, c.gameType);
        EXPECT_EQ(menu.optGType, c.index);
        EXPECT_EQ(menu.fraCreds.enabled, c.framesEnabled);
        EXPECT_EQ(menu.fraInc.enabled, c.framesEnabled);
        const Figures& f = game.figures;
        EXPECT_EQ(f.played + f.scored + f.lblBetValue + f.lblWonValue, 0) << "after option " << c.index;
        EXPECT_EQ(f.percent, 0.0);
    }
    // A meter may be absent or "0" after zero amounts; either way nothing was counted.
    for (const auto key : frmMeter::kKeys)
        EXPECT_EQ(meter(std::string(key).c_str()).value_or("0"), "0") << key;
    // Each choice withdraws a double-up offer: the win it was for is gone.
    EXPECT_EQ(host.withdrawn, 4);
}

TEST_F(MenuTest, InPercentNoMoneyMovesAndTheMetersNeverCountTheStatistics) {
    // The type has to be chosen before the figures are filled in, because the choice sets them to
    // zero.
    menu.optGType_Click(1);
    game.figures = Figures{700, 50, 7.1, 45, 30};  // credits staked and the last win: statistics
    menu.cmdSet_Click();
    menu.cmdClear_Click();
    EXPECT_EQ(game.figures.played, 700);
    EXPECT_EQ(game.figures.lblWonValue, 30);
    EXPECT_TRUE(questions().empty());
    for (const auto key : frmMeter::kKeys)
        EXPECT_EQ(meter(std::string(key).c_str()).value_or("0"), "0") << key;
}

TEST_F(MenuTest, DuringADoubleUpTakeOutLeavesTheStakeAndTheGameTypeStays) {
    // With the double-up running, the 300 is at stake and not the player's to take: the question
    // and CredOut name 1200, and CredWon stays 0.
    host.running = true;
    game.figures.played = 1200;
    game.figures.lblWonValue = 300;  // the gamble's stake, not a pending win
    menu.cmdClear_Click();
    EXPECT_EQ(questions().back(), "taking out Credits to the amount of 1200");
    EXPECT_EQ(meter("CredOut"), "1200");
    EXPECT_EQ(meter("CredWon"), "0");
    EXPECT_EQ(game.figures.played, 0);
    EXPECT_EQ(game.figures.lblWonValue, 300);  // still shown; the result replaces it

    // The 300 still shown would be reason enough to refuse, but the message must be the one about
    // the double-up, since taking out credits would not help here.
    menu.optGType_Click(1);
    EXPECT_EQ(game.GameType, kCreditsType);
    EXPECT_EQ(menu.optGType, 0);
    EXPECT_EQ(game.figures.lblWonValue, 300);
    EXPECT_EQ(messages().back(),
              "The game type cannot change during a double-up. Finish the double-up first.");
}

TEST_F(MenuTest, CreditsOrAWinLeftRefuseAnotherGameTypeSoNoMoneyVanishes) {
    // Credits alone and a win alone are each enough to refuse. The refusal comes before a record
    // is tried, so the store stays empty.
    for (const Figures& money : {Figures{700, 0, 0, 9, 0}, Figures{0, 0, 0, 9, 30}}) {
        game.figures = money;
        menu.optGType_Click(1);
        EXPECT_EQ(game.GameType, kCreditsType);
        EXPECT_EQ(menu.optGType, 0);
        EXPECT_EQ(game.figures.played, money.played);
        EXPECT_EQ(game.figures.lblWonValue, money.lblWonValue);
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages().back().find("Take out the credits"), std::string::npos) << messages().back();
    }
    EXPECT_TRUE(store.values.empty());
}

// Hiding resets nothing: the amount of 1000 + 100, the increment, the game type and the disabled
// frame are the same at the next show.
TEST_F(MenuTest, ExitOnlyHidesSoTheChoicesStayForTheNextOpening) {
    menu.show();
    menu.optInc_Click(1);
    menu.picAdd_Click();
    menu.optGType_Click(1);
    menu.cmdExit_Click();
    EXPECT_FALSE(menu.visible);
    menu.show();
    EXPECT_TRUE(menu.visible);
    EXPECT_EQ(menu.txtCredits(), "1100");
    EXPECT_EQ(menu.creditIncrement, 100);
    EXPECT_EQ(menu.optGType, 1);
    EXPECT_FALSE(menu.fraCreds.enabled);
}

}  // namespace
}  // namespace marroway
