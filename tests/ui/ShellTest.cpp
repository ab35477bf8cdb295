// The desktop game's windows, driven by clicks on the real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "math/Scoring.h"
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

TEST(ScoreCardTable, EveryPayIsTheEvaluationsPay) {
    // Hand-checked against the pay table: cockatoo 9000/2000/200/10, apple any 5..2: 400/20/5/2.
    const auto left = ScoreCardWindow::leftColumn();
    ASSERT_EQ(left.size(), 6u);
    EXPECT_EQ(left[0].symbol, 11);
    EXPECT_EQ(left[0].pays, (std::array<int32_t, 4>{9000, 2000, 200, 10}));
    EXPECT_EQ(ScoreCardWindow::scatterRow().pays, (std::array<int32_t, 4>{400, 20, 5, 2}));
    const auto middle = ScoreCardWindow::middleColumn();
    EXPECT_EQ(middle[0].symbol, 6);  // A
    EXPECT_EQ(middle[0].pays, (std::array<int32_t, 4>{125, 50, 10, 0}));
    EXPECT_EQ(middle[5].pays, (std::array<int32_t, 4>{100, 25, 5, 2}));  // 9
    // Every row agrees with what a line of that symbol actually wins.
    const PayTableT table = Scoring::makePayTable();
    for (const auto& column : {left, middle}) {
        for (const auto& row : column) {
            for (int n = 5; n >= 2; --n) {
                std::array<int16_t, 5> line{};
                line.fill(static_cast<int16_t>(row.symbol == 0 ? 1 : 0));  // a symbol that breaks the run
                for (int r = 0; r < n; ++r) line[static_cast<size_t>(r)] = row.symbol;
                if (n < 5 && row.symbol != 11) line[static_cast<size_t>(n)] = row.symbol == 3 ? 4 : 3;
                if (row.symbol == 11) continue;  // the wild's own pays are the table's
                EXPECT_EQ(row.pays[static_cast<size_t>(5 - n)], Scoring::LineWin(table, line))
                    << "symbol " << row.symbol << " x" << n;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
