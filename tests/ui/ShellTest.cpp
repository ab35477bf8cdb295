// The desktop game's windows, driven by clicks on the real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Stops.h"
#include "gamble/doubleUp.h"
#include "platform/virtual/VirtualPlatform.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/ports/SoundFiles.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuOptions.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/ScoreCardWindow.h"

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
    for (int line = 1; line <= 9; ++line) played += f.LineMarkers().marker(static_cast<int16_t>(line)).enabled();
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

TEST_F(ShellTest, ScoreCardOpensModallyOverTheGameAndExitCloses) {
    bool seen = false;
    // The score card waits in its own loop: look at it and leave from there.
    QTimer::singleShot(300, [&] {
        ScoreCardWindow* card = shell->scoreCard();
        ASSERT_NE(card, nullptr);
        seen = card->isVisible();
        // The exit button sits at 700,550 of the picture, cut off at its right edge.
        const QRect exit = card->command2()->geometry();
        EXPECT_EQ(exit.left(), qRound(card->origin().x() + 700 * card->scale()));
        EXPECT_EQ(exit.right() + 1, qRound(card->origin().x() + 800 * card->scale()));
        QTest::mouseClick(card->command2(), Qt::LeftButton);
    });
    click("cmdScoreCard");
    EXPECT_TRUE(seen);
    EXPECT_EQ(shell->scoreCard(), nullptr);
    EXPECT_TRUE(shell->form().view().IsReady);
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
            if (c.name == name) QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(c.rect.center()).toPoint());
    };
    clickMain("cmdBet1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.view().cmdDoubleUp.visible; }, 8000));
    const int32_t stake = form.view().game.DoubUpStake;
    clickMain("cmdDoubleUp");
    DoubleUpWindow* du = shell.doubleUpWindow();
    ASSERT_NE(du, nullptr);
    EXPECT_TRUE(du->isVisible());
    EXPECT_EQ(form.view().game.figures.lblWonValue, stake);  // Won shows the stake

    auto clickDu = [&](const std::string& name) {
        for (const auto& c : du->controls())
            if (c.name == name) QTest::mouseClick(du, Qt::LeftButton, {}, du->toWindow(c.rect.center()).toPoint());
    };
    random.push({0.6});  // a heart
    clickDu("red");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.doubleUp().view().back.visible && !form.doubleUp().revealing(); },
                                5000));
    EXPECT_EQ(form.doubleUp().view().amount, 2.0 * stake);
    clickDu("back");  // take the win
    EXPECT_FALSE(du->isVisible());
    EXPECT_FALSE(form.doubleUpOpen());
    EXPECT_EQ(form.view().game.figures.lblWonValue, 2 * stake);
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
