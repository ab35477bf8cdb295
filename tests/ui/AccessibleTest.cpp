// The painted windows as a screen reader and the keyboard reach them: each
// control by its caption, role and place, a Press that is the control's own
// click, Tab's focus, the menu's amount arrows as buttons, and auto play's
// limits.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>

#include "play/Form1.h"
#include "screens/GameRecall.h"
#include "screens/frmMenu.h"
#include "ui/GameShell.h"
#include "ui/view/AmountArrow.h"
#include "ui/view/Art.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/Layout.h"
#include "ui/view/MenuAutoPlay.h"
#include "ui/view/MenuOptions.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/Palette.h"
#include "ui/view/ScoreCardWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

// Runs the whole game shell on a temporary directory with seeded draws and virtual clocks, then
// looks at its windows through Qt's accessibility interfaces. A test acts in one of three ways:
// the reader's press action, key events sent to a widget, or direct calls on the form. It then
// compares what the interfaces read with the form's own state. Direct calls on the form bypass the
// windows, so a refresh comes between such calls and the reading that depends on them. The
// children lookup is a snapshot by name, so it is taken again once names may have changed.
class AccessibleTest : public ::testing::Test {
  protected:
    // Waits until the window is really exposed, because the tests compare places in screen
    // coordinates and send keys to it. The one virtual clock fills all four time slots, so running
    // it forward moves the whole game.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        shell = std::make_unique<GameShell>(dir.path(), ShellOverrides{&random, &time, &time, &time, &time});
        shell->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->window()));
    }
    // The form is part of the shell, so it is unloaded before the shell goes. The last
    // processEvents delivers what is still queued while the application exists, so that nothing
    // runs over into the next test.
    void TearDown() override {
        shell->form().Form_Unload();
        shell.reset();
        QApplication::processEvents();
    }

    // The readable children of a window by name.
    static std::map<QString, QAccessibleInterface*> children(QWidget& window) {
        std::map<QString, QAccessibleInterface*> all;
        QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&window);
        // A window without an interface gives an empty map, so a lookup then fails by name instead
        // of crashing here.
        for (int i = 0; w && i < w->childCount(); ++i) {
            QAccessibleInterface* c = w->child(i);
            // The name is read now and does not follow later changes, while the interface goes on
            // answering live for its state. When two children share a name, the later one replaces
            // the earlier.
            if (c) all[c->text(QAccessible::Name)] = c;
        }
        return all;
    }
    // Presses by the reader's action, and lets the press run (it runs after the reader's call).
    static void press(QAccessibleInterface* item) {
        // A failed assertion leaves only this function; the calling test is marked failed but goes
        // on to its next line.
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->actionInterface(), nullptr) << item->text(QAccessible::Name).toStdString();
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the shell, declared last, goes before the clock
    // and the draws it was given pointers to, and before the directory it keeps its files in.
    QTemporaryDir dir;
    SeededRandom random{1};
    VirtualTime time;
    std::unique_ptr<GameShell> shell;
};

TEST_F(AccessibleTest, TheMainScreenReadsEachControlByItsCaptionRoleAndPlace) {
    using namespace Layout::Game;
    struct Case {
        const char* name;
        QAccessible::Role role;
        QRectF place;  // the layout table's
    };
    // The index in the layout is the button's position, not its value: lineButton(5) is 9 Lines
    // and betButton(5) is Bet 20. A caption and its value read as one item, so the expected place
    // is the rectangle around both.
    const Case cases[] = {
        {"1 Line", QAccessible::RadioButton, lineButton(1)},
        {"9 Lines", QAccessible::RadioButton, lineButton(5)},
        {"Bet 1", QAccessible::Button, betButton(1)},
        {"Bet 20", QAccessible::Button, betButton(5)},
        {"Menu", QAccessible::Button, kCommand2},
        {"Auto-Play", QAccessible::CheckBox, kAutoPlay},
        {"Scorecard", QAccessible::Button, kScoreCard},
        {"Quit", QAccessible::Button, kQuit},
        {"Double Up", QAccessible::Button, kDoubleUp},
        {"$1 = 20 Credits", QAccessible::Button, kPicture1},
        {"Play Free Games", QAccessible::Button, kGoPlayFree},
        {"Bet 0", QAccessible::StaticText, kBetValue.united(kBetCaption)},
        {"Credits 0", QAccessible::StaticText, statCaption(1).united(statValue(1))},
    };
    GameWindow& w = shell->window();
    const auto all = children(w);
    for (const Case& c : cases) {
        const auto it = all.find(QString::fromUtf8(c.name));
        ASSERT_NE(it, all.end()) << "nothing reads " << c.name;
        EXPECT_EQ(it->second->role(), c.role) << c.name;
        // The layout's rectangle goes to window pixels first and then to the screen, since an
        // accessible rectangle is in screen coordinates. Only the corner is mapped; the size stays
        // as it is.
        const QRect device = w.deviceRect(c.place);
        EXPECT_EQ(it->second->rect(), QRect(w.mapToGlobal(device.topLeft()), device.size())) << c.name;
    }
    // What shows and takes input: the chosen line is checked and takes no click;
    // Double Up waits hidden for a win.
    EXPECT_TRUE(all.at(QStringLiteral("1 Line"))->state().checked);
    // The lookup by at() throws when the name is missing, which fails the test, where operator[]
    // would add a null entry.
    EXPECT_TRUE(all.at(QStringLiteral("1 Line"))->state().disabled);
    EXPECT_FALSE(all.at(QStringLiteral("3 Lines"))->state().checked);
    EXPECT_TRUE(all.at(QStringLiteral("Double Up"))->state().invisible);
    EXPECT_FALSE(all.at(QStringLiteral("Bet 5"))->state().invisible);
}

TEST_F(AccessibleTest, TheCoveringScreensReadTheirControlsByCaptionAtTheirPlaces) {
    Art art;
    // Both windows are built directly instead of being opened through play, so their controls can
    // be read without first winning or finishing a game.
    DoubleUpWindow gamble(shell->form().doubleUpScreen(), art, shell->display(), nullptr);
    GameRecall recall({});
    GameRecallWindow recallWindow(recall, art, shell->display(), nullptr);
    using namespace Layout::DoubleUp;
    struct Case {
        DisplayWindow* window;
        const char* name;
        QRectF place;  // the layout table's
    };
    // The first argument is the colour, -1 for red and 1 for black, and the second picks the suit
    // within it: suitButton(-1, 1) is Diamonds.
    const Case cases[] = {
        {&gamble, "Red", colourButton(-1)},
        {&gamble, "Black", colourButton(1)},
        {&gamble, "Hearts", suitButton(-1, 0)},
        {&gamble, "Diamonds", suitButton(-1, 1)},
        {&gamble, "Spades", suitButton(1, 0)},
        {&gamble, "Clubs", suitButton(1, 1)},
        {&gamble, "Take Win", kTakeWin},
        {&recallWindow, "Previous", Layout::Recall::kPrevious},
        {&recallWindow, "Next", Layout::Recall::kNext},
        {&recallWindow, "Exit", Layout::Recall::kExit},
    };
    for (const Case& c : cases) {
        const auto all = children(*c.window);
        const auto it = all.find(QString::fromUtf8(c.name));
        ASSERT_NE(it, all.end()) << "nothing reads " << c.name;
        EXPECT_EQ(it->second->role(), QAccessible::Button) << c.name;
        const QRect device = c.window->deviceRect(c.place);
        EXPECT_EQ(it->second->rect(), QRect(c.window->mapToGlobal(device.topLeft()), device.size()))
            << c.name;
    }
    // With no game played the recall says so, and neither way leads anywhere.
    const auto all = children(recallWindow);
    EXPECT_EQ(all.count(QStringLiteral("No game played yet")), 1u);
    EXPECT_TRUE(all.at(QStringLiteral("Previous"))->state().disabled);
}

TEST_F(AccessibleTest, PressIsTheControlsOwnClickAndIsRefusedWhereTheClickIs) {
    Form1& f = shell->form();
    press(children(shell->window()).at(QStringLiteral("9 Lines")));
    EXPECT_EQ(f.view().game.LinesPlayed, 9);
    // Read again after the press. The later presses use this map too, as the names they look up
    // stay the same.
    auto all = children(shell->window());
    EXPECT_TRUE(all.at(QStringLiteral("9 Lines"))->state().checked);
    EXPECT_FALSE(all.at(QStringLiteral("1 Line"))->state().checked);

    // Hidden: nothing opens.
    press(all.at(QStringLiteral("Double Up")));
    EXPECT_FALSE(f.navigator().shows(Screen::DoubleUp));

    // The score card covers the game: the main screen's lines take no press, as they take no click.
    press(all.at(QStringLiteral("Scorecard")));
    ASSERT_TRUE(f.navigator().shows(Screen::ScoreCard));
    press(children(shell->window()).at(QStringLiteral("3 Lines")));
    // Still 9 from the first press; a press that got through would have made it 3.
    EXPECT_EQ(f.view().game.LinesPlayed, 9);

    // The card's own buttons: the page turns (the button reads what it turns to), Exit closes.
    ScoreCardWindow* card = shell->scoreCard();
    ASSERT_NE(card, nullptr);
    press(children(*card).at(QStringLiteral("Pay Lines")));
    // The button's name changed with the page, so the old map would still list it as Pay Lines.
    EXPECT_EQ(children(*card).count(QStringLiteral("Pay Table")), 1u);
    // Being listed is not enough, since hidden controls are listed as well; the state tells
    // whether the line shows.
    EXPECT_FALSE(children(*card)
                     .at(QStringLiteral("Line 1: middle, middle, middle, middle, middle"))
                     ->state()
                     .invisible);
    press(children(*card).at(QStringLiteral("Exit Scorecard")));
    EXPECT_FALSE(f.navigator().shows(Screen::ScoreCard));
}

TEST_F(AccessibleTest, AfterASpinTheReelsReadAsOneTextOfSymbolsAndWins) {
    Form1& f = shell->form();
    f.menu().cmdSet_Click();
    f.menu().cmdExit_Click();
    shell->refreshAll();
    f.cmdPlayLines_Click(5);
    f.cmdBet_Click(1);
    // Finds the item by how its name begins, because the rest of the name is the text that changes
    // with the game. An empty string means no such item.
    const auto reels = [&] {
        for (const auto& [name, item] : children(shell->window()))
            if (name.startsWith(QStringLiteral("Reels"))) return name;
        return QString();
    };
    // Virtual time has not been run on since the bet, so the spin cannot have ended yet.
    EXPECT_EQ(reels(), QStringLiteral("Reels spinning"));
    ASSERT_TRUE(time.runUntil([&] { return f.CanPlay(); }, 60000));
    // The same game as the recall keeps it: five reels of three symbols each, then the lines that paid.
    const RecalledGame& g = f.view().recalled.front();
    const QString text = reels();
    for (int reel = 1; reel <= 5; ++reel)
        EXPECT_TRUE(text.contains(QStringLiteral("reel %1: ").arg(reel))) << text.toStdString();
    // Checks both directions: a line that won 40 must be read with "pays 40", and a line that won
    // nothing must not be read as "pays 0".
    for (int line = 1; line <= 9; ++line)
        EXPECT_EQ(text.contains(QStringLiteral("line %1 pays %2").arg(line).arg(g.lineAmount(line))),
                  g.lineAmount(line) != 0)
            << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("No win.")), g.totalWin() == 0) << text.toStdString();
}

TEST_F(AccessibleTest, TabWalksTheControlsThatTakeInputAndSpacePressesTheFocusedOne) {
    GameWindow& w = shell->window();
    // A negative index means that no control has the focus, which gives an empty name.
    const auto focusedName = [&w] {
        const int i = w.focusedControl();
        return i < 0 ? std::string() : w.controls()[static_cast<size_t>(i)].name;
    };
    // Once round: every control that is shown and takes a click, each once, then the first again.
    std::map<std::string, int> visits;
    size_t takers = 0;
    // Each control adds 1 when it is both visible and enabled, otherwise 0.
    for (const DisplayControl& c : w.controls()) takers += c.visible && c.enabled;
    QTest::keyClick(&w, Qt::Key_Tab);
    const std::string first = focusedName();
    // Notes the name before each Tab. With three takers A, B and C it notes A, B, C, and the third
    // Tab returns to A. As many different names as takers then proves that none was skipped or
    // visited twice.
    for (size_t i = 0; i < takers; ++i) {
        ++visits[focusedName()];
        QTest::keyClick(&w, Qt::Key_Tab);
    }
    EXPECT_EQ(focusedName(), first);
    EXPECT_EQ(visits.size(), takers);
    EXPECT_EQ(visits.count("cmdPlayLines1"), 0u) << "the chosen line takes no click";
    EXPECT_EQ(visits.count("cmdDoubleUp"), 0u) << "a hidden button";
    // Shift+Tab goes back.
    QTest::keyClick(&w, Qt::Key_Tab);
    const std::string second = focusedName();
    // Qt reports Shift+Tab as the key Backtab with Shift held, not as Tab.
    QTest::keyClick(&w, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), first);
    EXPECT_NE(second, first);

    // Space presses the focused control, not the last bet.
    while (focusedName() != "cmdPlayLines4") QTest::keyClick(&w, Qt::Key_Tab);
    QTest::keyClick(&w, Qt::Key_Space);
    // Button n plays 2n - 1 lines, so the fourth gives 7.
    EXPECT_EQ(shell->form().view().game.LinesPlayed, 7);
}

// WCAG's contrast of two colours.
double contrast(QColor a, QColor b) {
    // Relative luminance: each channel is turned from its coded value into linear light, then
    // weighted by how bright the eye finds it. The weights add up to 1, so black gives 0 and white
    // gives 1.
    const auto lum = [](QColor c) {
        const auto ch = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, and black with white gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(FocusRing, StandsOutFromEveryScreensBackgroundByAtLeastThreeToOne) {
    for (const QColor background : {GameWindow::kBackground, Palette::kBlack, Palette::kMenuPanel})
        EXPECT_GE(contrast(Palette::kFocusRing, background), 3.0) << background.name().toStdString();
}

TEST_F(AccessibleTest, TheAmountArrowsAreButtonsMoreAndLessForTheReaderAndTheKeys) {
    shell->form().Command2_Click();
    // The form has only opened the menu in its own state; the refresh brings the windows in line
    // with it before the menu window is asked for.
    shell->refreshAll();
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    frmMenu& m = shell->form().menu();
    m.optInc_Click(1);  // steps of 100
    menu->refresh();
    QAccessibleInterface* more = QAccessible::queryAccessibleInterface(menu->picAdd);
    QAccessibleInterface* less = QAccessible::queryAccessibleInterface(menu->picSub);
    ASSERT_NE(more, nullptr);
    ASSERT_NE(less, nullptr);
    EXPECT_EQ(more->text(QAccessible::Name), QStringLiteral("More"));
    EXPECT_EQ(less->text(QAccessible::Name), QStringLiteral("Less"));
    EXPECT_EQ(more->role(), QAccessible::Button);

    struct Case {
        const char* what;
        std::function<void()> act;
        double change;
    };
    // The key decides the direction, not the arrow that has the focus: Up on Less still adds 100
    // and Down on More still takes 100 away.
    const Case cases[] = {
        {"More pressed by the reader", [&] { press(more); }, 100},
        {"Less pressed by the reader", [&] { press(less); }, -100},
        {"Space on More", [&] { QTest::keyClick(menu->picAdd, Qt::Key_Space); }, 100},
        {"Up on Less", [&] { QTest::keyClick(menu->picSub, Qt::Key_Up); }, 100},
        {"Page Up on More", [&] { QTest::keyClick(menu->picAdd, Qt::Key_PageUp); }, 100},
        {"Down on More", [&] { QTest::keyClick(menu->picAdd, Qt::Key_Down); }, -100},
        {"Page Down on Less", [&] { QTest::keyClick(menu->picSub, Qt::Key_PageDown); }, -100},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, so a case is judged by its own step and not by where the
        // earlier ones left the amount.
        const double before = m.amount;
        c.act();
        EXPECT_EQ(m.amount - before, c.change) << c.what;
    }
    // The Percent game type takes no credits: the arrows refuse as their clicks do.
    m.optGType_Click(1);
    menu->refresh();
    // Read after the game type is switched, so that a change made by the switch itself would not
    // count against the arrows.
    const double before = m.amount;
    QTest::keyClick(menu->picAdd, Qt::Key_Up);
    press(more);
    EXPECT_EQ(m.amount, before);
}

// A reader's Toggle on the menu's radio buttons and check boxes is the
// player's choice as a click is: it reaches the game, a choice the game
// refuses leaves the menu showing what the game holds, and a click or a key
// still applies its choice once.
TEST_F(AccessibleTest, TheReadersToggleOnTheMenusChoicesReachesTheGameAsAClickDoesOnce) {
    Form1& f = shell->form();
    frmMenu& m = f.menu();
    f.Command2_Click();
    shell->refreshAll();
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->options, nullptr);
    ASSERT_NE(menu->autoPlay, nullptr);
    const auto toggle = [](QAbstractButton* button) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->actionInterface(), nullptr) << button->text().toStdString();
        ASSERT_TRUE(
            item->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()))
            << button->text().toStdString();
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QApplication::processEvents();
    };
    const auto gameType = [&] { return f.view().game.GameType; };

    // The radio buttons: the increment, then the game type and back.
    toggle(menu->optInc[0]);
    EXPECT_EQ(m.creditIncrement, 100);
    EXPECT_TRUE(menu->optInc[0]->isChecked());
    toggle(menu->optGType[1]);
    EXPECT_EQ(gameType(), kPercentType);
    EXPECT_FALSE(menu->cmdSet->isEnabled());
    toggle(menu->optGType[0]);
    EXPECT_EQ(gameType(), kCreditsType);
    EXPECT_TRUE(menu->cmdSet->isEnabled());
    // Credits on the balance: the game refuses Percent with a message, and the menu shows Credits again.
    QTimer answer;  // reads each message box and says Yes or OK
    int boxesShown = 0;
    QObject::connect(&answer, &QTimer::timeout, [&boxesShown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        ++boxesShown;
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->accept();
    });
    answer.start(10);
    m.cmdSet_Click();
    menu->refresh();
    toggle(menu->optGType[1]);
    EXPECT_EQ(boxesShown, 1);
    EXPECT_EQ(gameType(), kCreditsType);
    EXPECT_TRUE(menu->optGType[0]->isChecked());
    EXPECT_FALSE(menu->optGType[1]->isChecked());
    m.cmdClear_Click();
    menu->refresh();
    ASSERT_EQ(f.view().game.figures.played, 0);

    // The check boxes, each by the reader's Toggle, a click and Space; a
    // choice applied twice would leave the game as it was.
    struct Case {
        QAbstractButton* box;
        std::function<bool()> inGame;
    };
    const Case boxes[] = {
        {menu->options->chkMute, [&] { return f.options().muted(); }},
        {menu->options->chkQuickStop, [&] { return f.options().quickStop(); }},
        {menu->autoPlay->chkAutoFreeGames, [&] { return f.autoPlaySettings().limits().freeGames; }},
        {menu->chkWindow, [&] { return shell->windowed(); }},
    };
    for (const Case& c : boxes) {
        const std::string name = c.box->text().toStdString();
        const bool before = c.inGame();
        toggle(c.box);
        EXPECT_EQ(c.inGame(), !before) << name;
        EXPECT_EQ(c.box->isChecked(), !before) << name;
        toggle(c.box);
        EXPECT_EQ(c.inGame(), before) << name;
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(c.inGame(), !before) << name;
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_Space);
        EXPECT_EQ(c.inGame(), before) << name;
        EXPECT_EQ(c.box->isChecked(), before) << name;
    }

    // A click or Space on the game type already chosen chooses it again: Percent's figures start anew.
    QTest::mouseClick(menu->optGType[1], Qt::LeftButton);
    ASSERT_EQ(gameType(), kPercentType);
    const std::pair<const char*, std::function<void()>> again[] = {
        {"a click", [&] { QTest::mouseClick(menu->optGType[1], Qt::LeftButton); }},
        {"Space", [&] { QTest::keyClick(menu->optGType[1], Qt::Key_Space); }}};
    for (const auto& [how, choose] : again) {
        m.cmdExit_Click();
        f.cmdBet_Click(1);
        ASSERT_TRUE(time.runUntil([&] { return f.view().IsReady; }, 600000));
        ASSERT_NE(f.view().game.figures.played, 0) << how;
        f.Command2_Click();
        shell->refreshAll();
        choose();
        EXPECT_EQ(f.view().game.figures.played, 0) << how;
        EXPECT_TRUE(menu->optGType[1]->isChecked()) << how;
    }
}

}  // namespace

// The menu's auto-play section by its names and by keys, and the line that
// says which limit stopped auto play, read until the next game starts.
TEST_F(AccessibleTest, TheAutoPlayLimitsAreNamedAndSetByKeysAndTheLimitThatStoppedAutoPlayIsRead) {
    Form1& f = shell->form();
    f.Command2_Click();
    shell->refreshAll();
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->autoPlay, nullptr);
    const MenuAutoPlay& section = *menu->autoPlay;
    const std::pair<QWidget*, const char*> named[] = {
        {section.cboAutoGames, "Games"},
        {section.cboAutoLoss, "Stop at a loss of"},
        {section.cboAutoWin, "Stop at a win of"},
        {section.chkAutoFreeGames, "Stop when free games are won"}};
    // A box reads its choice as its name and is labelled by its caption; the check box by its own text.
    for (const auto& [widget, name] : named) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(item, nullptr) << name;
        // Gathers the widget's own name and the names of its labels, because a box and a check box
        // carry their caption in different places. The list must hold the caption as a whole
        // entry, not as part of one.
        QStringList names{item->text(QAccessible::Name)};
        for (const auto& [label, relation] : item->relations(QAccessible::Label))
            names << label->text(QAccessible::Name);
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << names.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus) << name;
    }
    EXPECT_EQ(section.cboAutoGames->currentText(), QStringLiteral("Until stopped"));
    section.cboAutoGames->setFocus();
    // One step down from "Until stopped" is the choice of 10 games.
    QTest::keyClick(section.cboAutoGames, Qt::Key_Down);
    EXPECT_EQ(f.autoPlaySettings().limits().games, 10);
    QTest::keyClick(section.chkAutoFreeGames, Qt::Key_Space);
    EXPECT_TRUE(f.autoPlaySettings().limits().freeGames);
    // Switched off again, so that a free-game win cannot stop auto play before the tenth game.
    QTest::keyClick(section.chkAutoFreeGames, Qt::Key_Space);
    // Opens the store's file separately, so the values come from what was written and not from the
    // form's memory. The 0 shows that switching off was saved too.
    QSettings ini(shell->store().fileFor("Marroway"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("autoplay/Games")).toString(), QStringLiteral("10"));
    EXPECT_EQ(ini.value(QStringLiteral("autoplay/FreeGames")).toString(), QStringLiteral("0"));

    f.menu().cmdSet_Click();
    f.menu().cmdExit_Click();
    f.cmdPlayLines_Click(5);
    shell->refreshAll();
    const QString line = QStringLiteral("Auto play stopped: 10 games played");
    // The line counts as shown only when it is listed and not invisible, so both ways of hiding it
    // give false.
    const auto lineShown = [&] {
        const auto all = children(shell->window());
        const auto it = all.find(line);
        return it != all.end() && !it->second->state().invisible;
    };
    // A missing name gives a null entry here, which press reports as a failure.
    press(children(shell->window())[QStringLiteral("Auto-Play")]);
    // Ten games have to run, so the limit is ten times the one given to a single spin.
    ASSERT_TRUE(time.runUntil([&] { return !f.view().AutoPlayOn; }, 600000));
    shell->refreshAll();
    EXPECT_TRUE(lineShown());
    // Starts the next game by hand, which is what takes the line away.
    f.cmdBet_Click(1);
    shell->refreshAll();
    EXPECT_FALSE(lineShown());
}
