// The desktop game's windows, driven by clicks on the real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "Stops.h"
#include "gamble/doubleUp.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/ports/SoundFiles.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuOptions.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        shell = std::make_unique<GameShell>(dir.path());
        shell->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->window()));
    }
    void TearDown() override {
        shell.reset();
        QApplication::processEvents();
    }

    // Clicks the main screen's control of that name where it is drawn.
    void click(const std::string& name) {
        GameWindow& w = shell->window();
        for (const auto& c : w.controls()) {
            if (c.name != name) continue;
            const QPoint at = w.toWindow(c.rect.center()).toPoint();
            QTest::mouseClick(&w, Qt::LeftButton, {}, at);
            return;
        }
        FAIL() << "no control " << name;
    }
    GameWindow::Control control(const std::string& name) {
        for (const auto& c : shell->window().controls())
            if (c.name == name) return c;
        return {};
    }
    void addCredits() {
        click("Command2");
        MenuWindow* menu = shell->menuWindow();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu->cmdSet, Qt::LeftButton);
        QTest::mouseClick(menu->cmdExit, Qt::LeftButton);
        EXPECT_FALSE(menu->isVisible());
    }
    bool settled() { return shell->form().CanPlay(); }
    QString meter(const char* key) {
        QSettings ini(shell->store().fileFor("Marroway"), QSettings::IniFormat);
        return ini.value(QStringLiteral("meters/") + key).toString();
    }

    QTemporaryDir dir;
    SeededRandom seeded{1};  // for a test that needs known games
    std::unique_ptr<GameShell> shell;
};

TEST_F(ShellTest, StartsReadyWithOneLineAndNoCredits) {
    Form1& f = shell->form();
    EXPECT_TRUE(f.view().IsReady);
    EXPECT_EQ(f.view().game.figures.played, 0);
    EXPECT_FALSE(control("cmdPlayLines1").enabled);  // the chosen line shows yellow
    EXPECT_TRUE(control("cmdPlayLines2").enabled);
    EXPECT_FALSE(control("cmdDoubleUp").visible);
    EXPECT_FALSE(control("cmdGoPlayFree").visible);
    // The display fills the screen: right-edge buttons stand at W - 82 of the 800 x 600 display.
    EXPECT_EQ(control("QuitCommand").rect, QRectF(718, 570, 80, 28));
    EXPECT_EQ(shell->window().geometry(), shell->window().screen()->geometry());
    // A bet without credits opens the player menu instead of playing.
    click("cmdBet1");
    ASSERT_NE(shell->menuWindow(), nullptr);
    EXPECT_TRUE(shell->menuWindow()->isVisible());
    EXPECT_TRUE(f.view().IsReady);
}

TEST_F(ShellTest, MenuCreditsThenABetSpinsAndSettles) {
    addCredits();
    Form1& f = shell->form();
    EXPECT_EQ(f.view().game.figures.played, 1000);
    EXPECT_EQ(meter("CredIn"), QStringLiteral("1000"));

    click("cmdPlayLines5");  // 9 lines
    click("cmdBet3");        // 5 a line: stake 45
    EXPECT_FALSE(f.view().IsReady);
    EXPECT_EQ(f.view().game.figures.lblBetValue, 45);
    EXPECT_EQ(f.view().game.figures.played, 955);
    // Quit is refused while the reels spin.
    click("QuitCommand");
    EXPECT_FALSE(f.view().closeRequested);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 8000));
    EXPECT_EQ(meter("CredPlayed"), QStringLiteral("45"));
}

TEST_F(ShellTest, LineChoiceMovesTheMarkers) {
    Form1& f = shell->form();
    click("cmdPlayLines3");  // 5 lines
    EXPECT_EQ(f.view().game.LinesPlayed, 5);
    EXPECT_FALSE(control("cmdPlayLines3").enabled);
    EXPECT_TRUE(control("cmdPlayLines1").enabled);
    int played = 0;
    for (int line = 1; line <= 9; ++line)
        played += f.LineMarkers().marker(static_cast<int16_t>(line)).enabled();
    EXPECT_EQ(played, 5);
    // A click on the chosen (disabled) button does nothing.
    click("cmdPlayLines3");
    EXPECT_EQ(f.view().game.LinesPlayed, 5);
}

TEST_F(ShellTest, MenuSwitchesToPercentAndQuitClosesEverything) {
    click("Command2");
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->optGType[1], Qt::LeftButton);
    EXPECT_EQ(shell->form().view().game.GameType, kPercentType);
    EXPECT_FALSE(menu->cmdSet->isEnabled());  // credits are for the "Credits" type only
    QTest::mouseClick(menu->cmdExit, Qt::LeftButton);
    click("QuitCommand");
    EXPECT_TRUE(shell->form().view().closeRequested);
    EXPECT_FALSE(shell->window().isVisible());
    EXPECT_FALSE(menu->isVisible());
}

// Clicks a control of a display window where it is drawn.
void clickOn(DisplayWindow& w, const std::string& name) {
    for (const auto& c : w.controls())
        if (c.name == name) QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(c.rect.center()).toPoint());
}

TEST_F(ShellTest, ScoreCardCoversTheGameAndExitOrEscapeCloses) {
    // The card is a window like the others: the click returns at once, the
    // card covers the game, and it closes once by its button and once by
    // Escape. Either way the main screen plays on.
    for (const bool byEscape : {false, true}) {
        click("cmdScoreCard");
        ScoreCardWindow* card = shell->scoreCard();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->geometry(), shell->window().geometry());
        // The picture shows once the card is the active window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->isActiveWindow(); }, 2000));
        // The main screen's buttons take no clicks under it.
        shell->window().press("cmdPlayLines2");
        EXPECT_EQ(shell->form().view().game.LinesPlayed, 1);
        // The exit button sits at 700,550 of the picture, cut off at its right edge.
        const auto exit = card->controls().at(0);
        EXPECT_EQ(exit.rect, QRectF(700, 550, 100, 39));
        // The second page, the pay lines, closes the same way.
        clickOn(*card, "PayLines");
        EXPECT_EQ(card->controls().at(1).name, "PayTable");
        if (byEscape)
            QTest::keyClick(card, Qt::Key_Escape);
        else
            clickOn(*card, "Command2");
        EXPECT_EQ(shell->scoreCard(), nullptr);
        EXPECT_FALSE(card->isVisible());
        EXPECT_FALSE(shell->form().scoreCardOpen());
        EXPECT_TRUE(shell->form().view().IsReady);
        click("cmdPlayLines2");  // the main screen takes clicks again
        EXPECT_EQ(shell->form().view().game.LinesPlayed, 3);
        click("cmdPlayLines1");
    }
}

TEST_F(ShellTest, GameRecallPagesByItsButtonsAndKeysAndClosesByExitOrEscape) {
    // Known draws: two paid games. The system's draws now and then award free
    // games in the first, and then the second bet is not taken.
    shell.reset();
    shell = std::make_unique<GameShell>(dir.path(), ShellOverrides{.random = &seeded});
    shell->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->window()));
    addCredits();
    for (int game = 0; game < 2; ++game) {
        click("cmdBet1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 8000));
    }
    const int32_t credits = shell->form().view().game.figures.played;
    for (const bool byEscape : {false, true}) {
        click("Command2");
        MenuWindow* menu = shell->menuWindow();
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu->cmdRecall, Qt::LeftButton);
        GameRecallWindow* recall = shell->recallWindow();
        ASSERT_NE(recall, nullptr);
        EXPECT_TRUE(recall->isVisible());
        EXPECT_FALSE(menu->isVisible());  // it waits hidden under the recall
        GameRecall* model = shell->form().recall();
        ASSERT_NE(model, nullptr);
        auto enabled = [&](const std::string& name) {
            for (const auto& c : recall->controls())
                if (c.name == name) return c.enabled;
            return false;
        };
        // Newest first: only an older game can be shown; a refused click changes nothing.
        EXPECT_EQ(model->index(), 0u);
        EXPECT_TRUE(enabled("cmdPrevious"));
        EXPECT_FALSE(enabled("cmdNext"));
        clickOn(*recall, "cmdNext");
        EXPECT_EQ(model->index(), 0u);
        clickOn(*recall, "cmdPrevious");
        EXPECT_EQ(model->index(), 1u);
        EXPECT_FALSE(enabled("cmdPrevious"));
        QTest::keyClick(recall, Qt::Key_Right);
        EXPECT_EQ(model->index(), 0u);
        QTest::keyClick(recall, Qt::Key_PageUp);
        EXPECT_EQ(model->index(), 1u);
        QTest::keyClick(recall, Qt::Key_PageDown);
        EXPECT_EQ(model->index(), 0u);
        QTest::keyClick(recall, Qt::Key_Left);
        EXPECT_EQ(model->index(), 1u);
        if (byEscape)
            QTest::keyClick(recall, Qt::Key_Escape);
        else
            clickOn(*recall, "cmdExit");
        EXPECT_EQ(shell->recallWindow(), nullptr);
        EXPECT_EQ(shell->form().recall(), nullptr);
        EXPECT_TRUE(menu->isVisible());  // back where the recall was opened from
        QTest::mouseClick(menu->cmdExit, Qt::LeftButton);
        // Recalling changed nothing, and the game plays on.
        EXPECT_EQ(shell->form().view().game.figures.played, credits);
        EXPECT_TRUE(shell->form().view().IsReady);
    }
}

TEST_F(ShellTest, EscapeOnTheMainScreenClosesTheRecallMetersAndStatisticsBeforeTheMenuAndOnlyThenAsksToQuit) {
    // A question to quit is answered Yes, and noted.
    int asked = 0;
    auto answerYes = [&asked] {
        QTimer::singleShot(200, [&asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++asked;
                box->button(QMessageBox::Yes)->click();
            }
        });
    };
    auto escape = [&] {
        answerYes();
        QTest::keyClick(&shell->window(), Qt::Key_Escape);
        QTest::qWait(300);  // a question would have come and been answered
    };
    click("Command2");
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->cmdRecall, Qt::LeftButton);
    ASSERT_NE(shell->recallWindow(), nullptr);
    escape();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(shell->recallWindow(), nullptr);
    EXPECT_TRUE(menu->isVisible());

    // The meters and the statistics cover the game and scale with it, as the
    // other screens do, and close by Escape on the game, by their own Exit
    // and by Escape on their own window, back to the menu.
    struct Report {
        const char* what;
        QPushButton* opens;
        std::function<DisplayWindow*()> window;
        std::function<bool()> open;   // the game has the screen open
        std::function<void()> shows;  // what the screen itself shows
    };
    const Report reports[] = {
        {"meters", menu->cmdMeters, [&] { return shell->metersWindow(); },
         [&] { return shell->form().metersOpen(); },
         [&] {
             EXPECT_TRUE(shell->metersWindow()->text().contains(QStringLiteral("Credits In")));
             shell->window().press("cmdPlayLines2");  // covered: refused
             EXPECT_EQ(shell->form().view().game.LinesPlayed, 1);
         }},
        // The statistics cover the game as the recall does (the menu hides below them) and read each plot as
        // a text.
        {"statistics", menu->cmdStatistics, [&] { return shell->statisticsWindow(); },
         [&] { return shell->form().statisticsOpen(); },
         [&] {
             EXPECT_FALSE(menu->isVisible());
             QStringList read;
             for (const ReadableItem& item : shell->statisticsWindow()->readable()) read << item.name;
             const QString all = read.join('\n');
             EXPECT_TRUE(all.contains(QStringLiteral("Credits over this session's games: no game yet")))
                 << all.toStdString();
             EXPECT_TRUE(all.contains(QStringLiteral("500x and over: session 0.00 %")));
             EXPECT_TRUE(all.contains(QStringLiteral("Exact return, 92.2623 %")));
         }},
    };
    const std::pair<const char*, std::function<void(DisplayWindow&)>> closes[] = {
        {"Escape on the game", [&](DisplayWindow&) { escape(); }},
        {"its Exit", [](DisplayWindow& w) { clickOn(w, "cmdExit"); }},
        {"Escape on its window", [](DisplayWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const Report& report : reports) {
        for (const auto& [how, close] : closes) {
            SCOPED_TRACE(std::string(report.what) + ", closed by " + how);
            QTest::mouseClick(report.opens, Qt::LeftButton);
            DisplayWindow* window = report.window();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->geometry(), shell->window().geometry());
            EXPECT_DOUBLE_EQ(window->scale(), shell->window().scale());
            EXPECT_TRUE(report.open());
            report.shows();
            close(*window);
            EXPECT_EQ(asked, 0);
            EXPECT_EQ(report.window(), nullptr);
            EXPECT_FALSE(report.open());
            EXPECT_TRUE(menu->isVisible());
        }
    }

    escape();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(shell->form().view().closeRequested);
    escape();  // nothing is open: the question, answered Yes
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shell->form().view().closeRequested);
}

TEST(ShellDoubleUp, AWinIsGambledThroughItsWindowAndComesBackAsThePendingWin) {
    QTemporaryDir dir;
    ScriptedRandom random({}, 0.37);
    GameShell shell(dir.path(), {.random = &random});
    shell.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.window()));
    Form1& form = shell.form();
    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    shell.refreshAll();

    random.push(teststops::find([](const GameState& g) {
        return g.LineWins(1) >= 10 && g.ScatterPay == 0 && g.FreeGamesLeft == -1;
    }));
    GameWindow& w = shell.window();
    auto clickMain = [&](const std::string& name) {
        for (const auto& c : w.controls())
            if (c.name == name)
                QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(c.rect.center()).toPoint());
    };
    clickMain("cmdBet1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.view().cmdDoubleUp.visible; }, 8000));
    const int32_t stake = form.view().game.DoubUpStake;
    clickMain("cmdDoubleUp");
    DoubleUpWindow* du = shell.doubleUpWindow();
    ASSERT_NE(du, nullptr);
    EXPECT_TRUE(du->isVisible());
    EXPECT_EQ(form.view().game.figures.lblWonValue, stake);  // Won shows the stake

    auto clickDu = [&](const std::string& name) { clickOn(*du, name); };
    auto place = [&](const std::string& name) {
        for (const auto& c : du->controls())
            if (c.name == name) return c.rect;
        return QRectF();
    };
    // The choices stand in two columns mirrored about the middle, Take Win between them.
    for (const auto& [left, right] : {std::pair{"red", "black"}, {"heart", "club"}, {"diamond", "spade"}}) {
        EXPECT_EQ(place(left).size(), place(right).size()) << left;
        EXPECT_DOUBLE_EQ(place(left).center().x() + place(right).center().x(), 800.0) << left;
        EXPECT_EQ(place(left).top(), place(right).top()) << left;
    }
    EXPECT_DOUBLE_EQ(place("back").center().x(), 400.0);
    // Red's face is red while it can be chosen, and grey from a guess until the card turns back.
    auto redPixels = [&] {
        const QImage shot = du->grab().toImage();
        const QRect r = du->deviceRect(place("red")).intersected(shot.rect());
        int red = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() - std::max(c.green(), c.blue()) > 80;
            }
        return red;
    };
    EXPECT_GT(redPixels(), 20);
    random.push({0.6});  // a heart
    clickDu("red");
    EXPECT_EQ(redPixels(), 0);
    const doubleUp& screen = form.doubleUpScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.view().back.visible && !screen.revealing(); }, 5000));
    EXPECT_EQ(screen.view().amount, 2.0 * stake);
    clickDu("back");  // take the win
    EXPECT_FALSE(du->isVisible());
    EXPECT_FALSE(form.doubleUpOpen());
    EXPECT_EQ(form.view().game.figures.lblWonValue, 2 * stake);
}

// An award shows its button whether or not auto play runs.
TEST(ShellFreeGames, TheFreeGamesButtonIsDrawnAfterAnAwardWithAndWithoutAutoPlay) {
    for (const bool autoPlay : {false, true}) {
        QTemporaryDir dir;
        VirtualTime time;
        SeededRandom random(157);  // the first game at 9 lines x 1 awards free games
        GameShell shell(dir.path(), {&random, &time, &time, &time, &time});
        shell.start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.window()));
        Form1& f = shell.form();
        f.menu().cmdSet_Click();
        f.menu().cmdExit_Click();
        GameWindow& w = shell.window();
        w.press("cmdPlayLines5");
        w.press("cmdBet1");
        if (autoPlay) w.press("AutoPlay");
        ASSERT_TRUE(time.runUntil([&] { return f.view().cmdGoPlayFree.visible; }, 60000)) << autoPlay;
        shell.refreshAll();
        QRectF place;
        for (const auto& c : w.controls())
            if (c.name == "cmdGoPlayFree") {
                EXPECT_TRUE(c.visible) << autoPlay;
                place = c.rect;
            }
        // Its white caption stands where the button is.
        const QImage shot = w.grab().toImage();
        const QRect r = w.deviceRect(place).intersected(shot.rect());
        int white = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) white += shot.pixelColor(x, y).lightness() > 240;
        EXPECT_GT(white, 50) << autoPlay;
        f.Form_Unload();
    }
}

// What a press changes, to compare a key with a click.
std::string pressedState(GameShell& shell) {
    const Form1View& v = shell.form().view();
    const bool menu = shell.menuWindow() && shell.menuWindow()->isVisible();
    return std::to_string(v.game.LinesPlayed) + " lines, bet " + std::to_string(v.game.BetPerLine) +
           ", auto " + std::to_string(v.AutoPlayOn) + ", ready " + std::to_string(v.IsReady) + ", staked " +
           std::to_string(v.game.figures.lblBetValue) + ", menu " + std::to_string(menu) + ", double-up " +
           std::to_string(shell.form().navigator().shows(Screen::DoubleUp));
}

TEST(ShellKeys, AKeyPressesTheSameControlAsAClickAndIsRefusedWhereTheClickIs) {
    struct Case {
        int key;
        const char* control;
    };
    const Case cases[] = {
        {Qt::Key_1, "cmdPlayLines1"}, {Qt::Key_4, "cmdPlayLines4"}, {Qt::Key_Space, "cmdBet2"},
        {Qt::Key_Return, "cmdBet2"},  {Qt::Key_A, "AutoPlay"},      {Qt::Key_M, "Command2"},
        {Qt::Key_6, "cmdBet1"},       {Qt::Key_0, "cmdBet5"},       {Qt::Key_G, "cmdDoubleUp"}};
    for (const Case& c : cases) {
        std::string after[2];
        for (int byKey = 0; byKey < 2; ++byKey) {
            QTemporaryDir dir;
            VirtualTime time;  // the first game's spin takes no wall time
            // Known draws: the first game is the same in both runs (the system's
            // draws would now and then award free games in one run only).
            SeededRandom random(1);
            GameShell shell(dir.path(), {&random, &time, &time, &time, &time});
            shell.start();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.window()));
            Form1& f = shell.form();
            f.menu().cmdSet_Click();
            f.menu().cmdExit_Click();
            shell.refreshAll();
            // Bet 2 was the last pressed; 3 lines are chosen.
            f.cmdBet_Click(2);
            ASSERT_TRUE(time.runUntil([&] { return f.CanPlay(); }, 60000));
            shell.window().press("cmdPlayLines2");
            if (byKey)
                QTest::keyClick(&shell.window(), static_cast<Qt::Key>(c.key));
            else
                shell.window().press(c.control);
            after[byKey] = pressedState(shell);
            if (c.key == Qt::Key_4) {
                // During the spin that a bet starts, the line key is refused as the click is.
                shell.window().press("cmdBet1");
                QTest::keyClick(&shell.window(), Qt::Key_1);
                EXPECT_EQ(f.view().game.LinesPlayed, 7);
            }
            shell.form().Form_Unload();
        }
        EXPECT_EQ(after[1], after[0]) << "key " << QKeySequence(c.key).toString().toStdString();
    }
}

// A key that ends a banner or panel is used up there: it neither asks to
// quit nor bets.
TEST_F(ShellTest, AKeyThatEndsABannerOrPanelGoesNoFurther) {
    addCredits();
    Form1& f = shell->form();
    int asked = 0;
    QTimer answer;  // a question, should one come, is answered No and noted
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++asked;
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start(50);
    const struct {
        Qt::Key key;
        int freeGamesLeft;  // 15: a banner with the award panel behind it
    } cases[] = {{Qt::Key_Escape, -1}, {Qt::Key_Space, -1}, {Qt::Key_Escape, 15}};
    for (const auto& c : cases) {
        GameState game;  // 1 line x 1
        game.LinesPlayed = game.BetPerLine = 1;
        game.FreeGamesLeft = static_cast<int16_t>(c.freeGamesLeft);
        f.winShow().settled(game, 100 * game.stake(), -1);
        shell->refreshAll();
        const int32_t credits = f.view().game.figures.played;
        while (f.winShow().view().banner != BannerTier::None || f.winShow().view().panel != PanelKind::None) {
            const uint32_t before = f.winShow().view().revision;
            QTest::keyClick(&shell->window(), c.key);
            ASSERT_NE(f.winShow().view().revision, before);
        }
        QTest::qWait(150);
        EXPECT_EQ(asked, 0) << QKeySequence(c.key).toString().toStdString();
        EXPECT_TRUE(f.view().IsReady);
        EXPECT_EQ(f.view().game.figures.played, credits);
    }
    // With nothing showing, Escape asks as before.
    QTest::keyClick(&shell->window(), Qt::Key_Escape);
    QTest::qWait(150);
    EXPECT_EQ(asked, 1);
}

TEST_F(ShellTest, EscapeClosesTheMenuFirstThenAsksBeforeQuitting) {
    click("Command2");
    ASSERT_TRUE(shell->menuWindow()->isVisible());
    QTest::keyClick(&shell->window(), Qt::Key_Escape);
    EXPECT_FALSE(shell->menuWindow()->isVisible());
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QTimer::singleShot(200, [answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(answer)->click();
        });
        QTest::keyClick(&shell->window(), Qt::Key_Escape);
        EXPECT_EQ(shell->form().view().closeRequested, answer == QMessageBox::Yes);
    }
}

TEST(ShellWindowMode, TheModeAndThePlaceRoundTripThroughTheStore) {
    QTemporaryDir dir;
    const QRect place(40, 30, 640, 480);
    auto stored = [&](const char* key) {
        QSettings ini(QtSettingsStore(dir.path()).fileFor("Marroway"), QSettings::IniFormat);
        return ini.value(QStringLiteral("options/") + key).toString();
    };
    {
        GameShell shell(dir.path());
        shell.start();
        GameWindow& w = shell.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(w.isFullScreen());  // the default
        QTest::keyClick(&w, Qt::Key_F11);
        EXPECT_TRUE(shell.windowed());
        EXPECT_FALSE(w.isFullScreen());
        EXPECT_LT(w.width(), w.screen()->geometry().width());
        EXPECT_EQ(stored("WindowMode"), QStringLiteral("window"));
        w.setGeometry(place);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.geometry() == place; }, 2000));
        // A click in the window still reaches the control drawn under it.
        QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(QPointF(400, 520)).toPoint());  // 5 lines
        EXPECT_EQ(shell.form().view().game.LinesPlayed, 5);
        // The menu's choice goes back to full screen and keeps the window's place.
        shell.form().Command2_Click();
        shell.refreshAll();
        ASSERT_NE(shell.menuWindow(), nullptr);
        EXPECT_TRUE(shell.menuWindow()->chkWindow->isChecked());
        QTest::mouseClick(shell.menuWindow()->chkWindow, Qt::LeftButton);
        EXPECT_FALSE(shell.windowed());
        EXPECT_TRUE(w.isFullScreen());
        EXPECT_EQ(stored("WindowMode"), QStringLiteral("fullscreen"));
        EXPECT_EQ(stored("WindowGeometry"), QStringLiteral("40,30,640,480"));
        QTest::keyClick(&w, Qt::Key_F11);
        EXPECT_EQ(w.geometry(), place);
        shell.form().Form_Unload();
    }
    // The next run opens as the last one left.
    GameShell again(dir.path());
    again.start();
    EXPECT_TRUE(again.windowed());
    EXPECT_EQ(again.window().geometry(), place);
}

TEST(ShellWindowMode, AStoredPlaceThatIsNoPlaceOpensInTheMiddle) {
    QTemporaryDir dir;
    for (const char* bad : {"12,x,3,4", "0,0,10,10", "-90000,0,640,480"}) {
        ASSERT_TRUE(QtSettingsStore(dir.path()).write("Marroway", "options", "WindowMode", "window"));
        ASSERT_TRUE(QtSettingsStore(dir.path()).write("Marroway", "options", "WindowGeometry", bad));
        GameShell shell(dir.path());
        shell.start();
        const QRect screen = shell.window().screen()->availableGeometry();
        EXPECT_TRUE(shell.windowed());
        EXPECT_EQ(shell.window().geometry().center(), screen.center()) << bad;
        EXPECT_LT(shell.window().width(), screen.width()) << bad;
    }
}

}  // namespace

TEST_F(ShellTest, TheCreditsBadgeOpensTheMenuWhoseOptionsSectionAndCtrlMMuteTheGame) {
    click("Picture1");
    MenuWindow* menu = shell->menuWindow();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_NE(menu->options, nullptr);
    // The section lies below the menu's own controls, which keep their places.
    EXPECT_GE(menu->options->geometry().top(), menu->cmdExit->geometry().bottom());
    EXPECT_EQ(menu->cmdExit->geometry(), QRect(115, 161, 106, 25));

    Form1& f = shell->form();
    QTest::mouseClick(menu->options->chkMute, Qt::LeftButton);
    EXPECT_TRUE(f.options().muted());
    QTest::mouseClick(menu->options->chkQuickStop, Qt::LeftButton);
    EXPECT_TRUE(f.options().quickStop());
    QSettings ini(shell->store().fileFor("Marroway"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("options/Muted")).toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("options/QuickStop")).toString(), QStringLiteral("1"));

    QTest::keyClick(&shell->window(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(f.options().muted());
    EXPECT_FALSE(menu->options->chkMute->isChecked());
}

// The speaker mark shows the mute state, and a click on it toggles mute as
// Ctrl+M does; it stands clear of everything else on the main screen.
TEST_F(ShellTest, TheSpeakerMarkShowsAndTogglesTheMuteState) {
    GameWindow& w = shell->window();
    const QRectF mark = control("speaker").rect;
    ASSERT_FALSE(mark.isEmpty());
    for (const auto& c : w.controls())
        if (c.name != "speaker") {
            EXPECT_FALSE(c.rect.intersects(mark)) << c.name;
        }
    const auto picture = [&] { return w.grab(w.deviceRect(mark)).toImage(); };
    Form1& f = shell->form();
    const QImage sounding = picture();
    for (const bool muted : {true, false}) {
        click("speaker");
        EXPECT_EQ(f.options().muted(), muted);
        QApplication::processEvents();
        EXPECT_EQ(picture() == sounding, !muted);
        QSettings ini(shell->store().fileFor("Marroway"), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("options/Muted")).toString(), muted ? "1" : "0");
    }
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(f.options().muted());
    QApplication::processEvents();
    EXPECT_NE(picture(), sounding);
}

TEST(SoundFiles, TheShellsTableNamesTheFilesTheSoundScriptMakes) {
    QStringList table;
    for (const SoundFile& s : kSoundFiles)
        table << QString::fromUtf8(s.file.data(), static_cast<qsizetype>(s.file.size()));
    QStringList made = QStringLiteral(MARROWAY_SOUND_NAMES).split(QLatin1Char(','));
    table.sort();
    made.sort();
    EXPECT_EQ(table, made);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
