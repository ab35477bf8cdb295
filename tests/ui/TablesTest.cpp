// The layout and key tables against the windows that read them: what the
// layout tool prints is where each window puts its controls, and no two keys
// of one screen clash.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "play/Form1.h"
#include "screens/GameRecall.h"
#include "screens/frmScoreCard.h"
#include "ui/GameShell.h"
#include "ui/view/Art.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"

using namespace marroway;

namespace {

std::map<std::string, QRectF> tableOf(const std::string& window) {
    std::map<std::string, QRectF> all;
    for (const Layout::Entry& e : Layout::entries())
        if (e.window == window) all[e.name] = e.rect;
    return all;
}

// Every control the window lists stands where the table puts it.
void expectPlacedByTable(const DisplayWindow& w, const std::string& window) {
    const auto table = tableOf(window);
    const std::vector<DisplayControl> controls = w.controls();
    ASSERT_FALSE(controls.empty());
    for (const DisplayControl& c : controls) {
        const auto it = table.find(c.name);
        ASSERT_NE(it, table.end()) << window << "'s control " << c.name << " is not in the layout table";
        EXPECT_EQ(c.rect, it->second) << window << "." << c.name;
    }
}

TEST(LayoutTable, EveryWindowPutsItsControlsWhereTheTableSays) {
    QTemporaryDir dir;
    GameShell shell(dir.path());
    shell.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.window()));
    Art art;
    expectPlacedByTable(shell.window(), "Form1");
    DoubleUpWindow gamble(shell.form().doubleUpScreen(), art, shell.display(), nullptr);
    expectPlacedByTable(gamble, "doubleUp");
    frmScoreCard card;
    ScoreCardWindow cardWindow(card, art, shell.display(), nullptr);
    expectPlacedByTable(cardWindow, "frmScoreCard");
    GameRecall recall({});
    GameRecallWindow recallWindow(recall, art, shell.display(), nullptr);
    expectPlacedByTable(recallWindow, "GameRecall");
    MetersWindow meters(MeterReport{}, {}, art, shell.display(), nullptr);
    expectPlacedByTable(meters, "frmMeter");
    StatisticsWindow statistics(StatisticsReport{}, {}, art, shell.display(), nullptr);
    expectPlacedByTable(statistics, "Statistics");

    // The menu's widgets, found by their names, at scale 1 in the menu's own pixels.
    MenuWindow menu(shell.form().menu(), art, nullptr);
    menu.setScale(1);
    const auto table = tableOf("frmMenu");
    EXPECT_GE(table.size(), 20u);
    for (const auto& [name, rect] : table) {
        const auto* widget = menu.findChild<QWidget*>(QString::fromStdString(name));
        ASSERT_NE(widget, nullptr) << "the menu has no widget " << name;
        EXPECT_EQ(QRectF(QRect(widget->mapTo(&menu, QPoint(0, 0)), widget->size())), rect) << name;
    }
    EXPECT_EQ(menu.size(), Layout::Menu::size(shell.form().menu().options != nullptr));
}

TEST(KeyTable, NoTwoCommandsThatCanBothBeReachedShareAKey) {
    // A key of a screen clashes with another of the same screen, or with one
    // that works anywhere; S on the main screen and on the double-up do not.
    std::map<std::pair<int, int>, std::string> seen;
    for (const Keys::Command& c : Keys::table()) {
        for (const Keys::KeyPress& k : c.keys) {
            const std::string name = QKeySequence(k.key).toString().toStdString();
            const std::string what = Keys::screenName(c.screen).toStdString() + ": " + c.manual;
            const auto [it, fresh] =
                seen.emplace(std::pair{static_cast<int>(c.screen), k.key.toCombined()}, what);
            EXPECT_TRUE(fresh || (it->second == what))
                << name << " is the key of both " << it->second << " and " << what;
            if (c.screen == Keys::Screen::Anywhere) continue;
            for (const Keys::Command& anywhere : Keys::table()) {
                if (anywhere.screen != Keys::Screen::Anywhere) continue;
                for (const Keys::KeyPress& a : anywhere.keys)
                    EXPECT_NE(a.key.key(), k.key.key()) << name << " is also a key of every screen";
            }
        }
    }
}

TEST(KeyTable, AKeyWithoutModifiersTakesAnyAndOneWithThemOnlyThose) {
    using Keys::Action;
    using Keys::Screen;
    struct Case {
        Screen screen;
        Action action;
        Qt::Key key;
        Qt::KeyboardModifiers held;
        bool matches;
    };
    const Case cases[] = {
        {Screen::Game, Action::Mute, Qt::Key_M, Qt::ControlModifier, true},
        {Screen::Game, Action::Mute, Qt::Key_M, Qt::NoModifier, false},
        {Screen::Game, Action::Mute, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Screen::Game, Action::Menu, Qt::Key_M, Qt::ShiftModifier, true},
        {Screen::Game, Action::BetAgain, Qt::Key_Enter, Qt::KeypadModifier, true},
        {Screen::Game, Action::Lines, Qt::Key_3, Qt::KeypadModifier, true},
        {Screen::Anywhere, Action::WindowMode, Qt::Key_F11, Qt::NoModifier, true},
        {Screen::DoubleUp, Action::Spades, Qt::Key_S, Qt::NoModifier, true},
        {Screen::Game, Action::ScoreCard, Qt::Key_C, Qt::NoModifier, false},
        {Screen::Game, Action::Bet, Qt::Key_8, Qt::KeypadModifier, true},
        {Screen::Game, Action::DoubleUp, Qt::Key_G, Qt::NoModifier, true},
        {Screen::Anywhere, Action::PreviousControl, Qt::Key_Backtab, Qt::ShiftModifier, true},
        {Screen::Menu, Action::More, Qt::Key_PageUp, Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.held);
        EXPECT_EQ(Keys::matches(c.screen, c.action, event), c.matches)
            << Keys::screenName(c.screen).toStdString() << " "
            << QKeySequence(c.key).toString().toStdString();
    }
    // A row of buttons: each lines button has its own digit.
    EXPECT_EQ(Keys::keysFor(Screen::Game, Action::Lines, 4), std::vector<int>{Qt::Key_4});
    // The bets go on along the digits: 6 bets 1 a line, 0 bets 20.
    EXPECT_EQ(Keys::keysFor(Screen::Game, Action::Bet, 1), std::vector<int>{Qt::Key_6});
    EXPECT_EQ(Keys::keysFor(Screen::Game, Action::Bet, 5), std::vector<int>{Qt::Key_0});
    // Ctrl+M presses no control: it is not a plain key of the mute command.
    EXPECT_TRUE(Keys::keysFor(Screen::Game, Action::Mute).empty());
}

}  // namespace
