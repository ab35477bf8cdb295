// Renders the game's screens offscreen to PNG files, to look at them as a
// player would: start-up, a win with its lines, the double-up won and lost,
// the free-games award, auto play stopped by a limit, the "Percent" type, a message box, the score card's
// two pages, the game recall, the meters and the muted mark, at any window size.
//
// usage: ui_screenshots OUTPUT_FOLDER [WIDTHxHEIGHT] [LANGUAGE]
// The language is en, de or es; without it the game's choice from the
// environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), as the game makes it.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "ShotWait.h"
#include "Stops.h"
#include "play/Form1.h"
#include "screens/GameRecall.h"
#include "ui/GameShell.h"
#include "ui/Language.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;
using marroway::shots::wait;
using marroway::teststops::find;

const char* const marroway::shots::kToolName = "ui_screenshots";

namespace {

void save(QWidget& w, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    w.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_screenshots OUTPUT_FOLDER [WIDTHxHEIGHT] [en|de|es]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QSize size(800, 600);
    if (argc > 2) {
        const QStringList wh = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
    }

    const QString language = argc > 3 ? QString::fromLocal8Bit(argv[3]) : Language::fromEnvironment();
    if (!Language::install(language)) {
        std::fprintf(stderr, "ui_screenshots: the game does not speak \"%s\"\n", qPrintable(language));
        return 2;
    }

    QTemporaryDir store;
    ScriptedRandom random({}, 0.37);
    GameShell shell(store.path(), {.random = &random});
    shell.start();
    GameWindow& w = shell.window();
    // A window of the asked size: the double-up and the score card cover it at that size too.
    shell.setWindowed(true);
    w.setGeometry(QRect(QPoint(0, 0), size));
    QTest::qWait(100);
    Form1& form = shell.form();
    form.Form_Paint();
    QTest::qWait(100);
    save(w, folder, QStringLiteral("start"));

    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    form.cmdPlayLines_Click(5);
    shell.refreshAll();
    auto play = [&](const std::vector<double>& stops, int bet) {
        random.push(stops);
        form.cmdBet_Click(static_cast<int16_t>(bet));
        shell.refreshAll();
        wait([&] { return form.view().IsReady; }, 10000);
        QTest::qWait(300);
    };

    // A win on several lines, with the lines drawn and the count-up running.
    play(find([](const GameState& g) {
             int lines = 0;
             for (int l = 1; l <= 9; ++l) lines += g.LineWins(l) >= 10 && !g.LineBelowScatter(l);
             return lines >= 3 && g.FreeGamesLeft == -1;
         }),
         3);
    save(w, folder, QStringLiteral("win"));

    // The double-up: the screen, then a card turned up and won.
    form.cmdDoubleUp_Click();
    shell.refreshAll();
    if (DoubleUpWindow* du = shell.doubleUpWindow()) {
        QTest::qWait(1200);
        save(*du, folder, QStringLiteral("doubleup"));
        random.push({0.6});  // a heart
        form.doubleUpScreen().red_Click();
        shell.refreshAll();
        // The card shows from 500 ms, "YOU WIN!!!" from 800 to 1100 ms; the choices stay greyed.
        QTest::qWait(950);
        save(*du, folder, QStringLiteral("doubleup-won"));
        wait([&] { return form.doubleUpScreen().view().back.visible && !form.doubleUpScreen().revealing(); },
             5000);
        // A second guess, lost: the card is shown and the choices greyed until the screen closes.
        random.push({0.1});  // a spade
        form.doubleUpScreen().red_Click();
        shell.refreshAll();
        QTest::qWait(800);
        save(*du, folder, QStringLiteral("doubleup-lost"));
        wait([&] { return !form.doubleUpOpen(); }, 5000);
        shell.refreshAll();
    }

    // The free-games award: the big button stands in place of the bet and line buttons.
    wait([&] { return form.CanPlay(); }, 20000);
    play(find([](const GameState& g) { return g.FreeGamesLeft == 15; }), 1);
    save(w, folder, QStringLiteral("freegames"));
    wait([&] { return form.CanPlay(); }, 20000);
    form.cmdGoPlayFree_Click();
    shell.refreshAll();
    QTest::qWait(1500);
    save(w, folder, QStringLiteral("freegame-spinning"));
    wait([&] { return form.view().IsReady && !form.TickTimer().Enabled; }, 10000);

    // The score card over the game.
    form.cmdScoreCard_Click();
    shell.refreshAll();
    if (ScoreCardWindow* card = shell.scoreCard()) {
        QTest::qWait(500);
        save(*card, folder, QStringLiteral("scorecard"));
        card->press("PayLines");
        QTest::qWait(100);
        save(*card, folder, QStringLiteral("scorecard-lines"));
        card->press("Command2");
    }

    // The "Percent" type after a few games.
    // The free games play out by themselves (none are left, and no paid game has started since).
    wait([&] { return form.CanPlay() && form.view().game.FreeGamesLeft <= 0; }, 120000);
    // Auto play for 10 games: then the line above the reels says which limit stopped it.
    form.menu().cboAutoGames_Change(10);
    form.AutoPlay_Click();
    shell.refreshAll();
    wait([&] { return !form.view().AutoPlayOn; }, 120000);
    QTest::qWait(300);
    save(w, folder, QStringLiteral("autoplay-stopped"));
    form.Command2_Click();
    shell.refreshAll();
    if (MenuWindow* menu = shell.menuWindow()) {
        // The game recall, from the menu: the newest game, then the one with the double-up.
        QTest::mouseClick(menu->cmdRecall, Qt::LeftButton);
        GameRecallWindow* recall = shell.recallWindow();
        GameRecall* model = form.recall();
        if (recall && model) {
            QTest::qWait(400);
            save(*recall, folder, QStringLiteral("recall"));
            while (model->shown() && model->shown()->gambleStake == 0 && recall->press("cmdPrevious")) {
            }
            QTest::qWait(100);
            save(*recall, folder, QStringLiteral("recall-doubleup"));
            recall->press("cmdExit");
        }
        QTest::mouseClick(menu->cmdMeters, Qt::LeftButton);
        if (MetersWindow* meters = shell.metersWindow()) {
            QTest::qWait(200);
            save(*meters, folder, QStringLiteral("meters"));
            meters->press("cmdExit");
        }
        QTest::mouseClick(menu->cmdStatistics, Qt::LeftButton);
        if (StatisticsWindow* statistics = shell.statisticsWindow()) {
            QTest::qWait(200);
            save(*statistics, folder, QStringLiteral("statistics"));
            statistics->press("cmdExit");
        }
        // The credits go out first (answering the question with Yes): a
        // balance would be lost to the change of type, so the menu refuses it.
        QTimer::singleShot(300, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                save(*box, folder, QStringLiteral("messagebox"));
                box->button(QMessageBox::Yes)->click();
            }
        });
        QTest::mouseClick(menu->cmdClear, Qt::LeftButton);
        QTest::mouseClick(menu->optGType[1], Qt::LeftButton);
        save(*menu, folder, QStringLiteral("menu-percent"));
        QTest::mouseClick(menu->cmdExit, Qt::LeftButton);
    }
    for (int i = 0; i < 3; ++i) {
        wait([&] { return form.CanPlay(); }, 20000);
        play({}, 2);
    }
    wait([&] { return form.CanPlay(); }, 20000);
    save(w, folder, QStringLiteral("percent"));
    w.press("speaker");
    QTest::qWait(100);
    save(w, folder, QStringLiteral("muted"));
    return 0;
}
