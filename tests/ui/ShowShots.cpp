// Shows the win show in the real window and saves what it draws: the
// newcomer's hint, a line win in its turn, a big and a huge win's banner,
// the free-games award and end panels, the player menu, a message box and
// the window mode. Run it on an X server of the size to
// look at (e.g. Xvfb :14 -screen 0 3840x2160x24).
//
// usage: ui_show_shots OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "ShotWait.h"
#include "Stops.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;
using marroway::shots::wait;
using marroway::teststops::find;

const char* const marroway::shots::kToolName = "ui_show_shots";

namespace {
// The draws of a paid screen at 9 lines that satisfies `wanted`, searched
// at random: the rare wins lie between the fixed search's steps.
std::vector<double> findRare(const std::function<bool(const GameState&)>& wanted) {
    GameState g;
    GameInit::InitGame(g);
    SeededRandom random(5);
    for (int tries = 0; tries < 20'000'000; ++tries) {
        teststops::Finals f{};
        for (int reel = 1; reel <= 5; ++reel) {
            f[static_cast<size_t>(reel - 1)] = static_cast<int16_t>(random.next() * stripLength(reel) + 1);
            g.Reels(reel).setStartSymbol(f[static_cast<size_t>(reel - 1)]);
        }
        g.StopPattern = static_cast<int16_t>(random.next() * 6 + 1);
        g.LinesPlayed = 9;
        g.FreeGamesLeft = -1;
        Scoring::EvaluateGame(g);
        if (wanted(g)) return teststops::drawsFor(f, g.StopPattern);
    }
    std::fprintf(stderr, "ui_show_shots: no such screen\n");
    return {};
}

void save(QWidget& w, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    w.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}
// The whole screen, as a player sees it.
void saveScreen(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_show_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    QTemporaryDir store;
    ScriptedRandom random({}, 0.37);
    GameShell shell(store.path(), {.random = &random});
    shell.start();
    GameWindow& w = shell.window();
    Form1& form = shell.form();
    wait([&] { return w.isVisible(); }, 5000);
    QTest::qWait(500);
    save(w, folder, QStringLiteral("hint"));

    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    form.cmdPlayLines_Click(5);
    (void)form.options().setQuickStop(true);
    shell.refreshAll();
    auto play = [&](const std::vector<double>& stops, int bet) {
        random.push(stops);
        form.cmdBet_Click(static_cast<int16_t>(bet));
        shell.refreshAll();
        QTest::qWait(200);
        form.Target_Click();  // quick stop
        shell.refreshAll();
        wait([&] { return form.view().IsReady; }, 10000);
    };

    // Two winning lines, each in its turn once the count-up has ended.
    play(find([](const GameState& g) {
             int lines = 0;
             for (int l = 1; l <= 9; ++l) lines += g.LineWins(l) >= 10 && !g.LineBelowScatter(l);
             return lines >= 2 && g.ScatterPay == 0 && g.FreeGamesLeft == -1 && g.DoubUpStake < 20 * 9;
         }),
         1);
    QTest::qWait(400);
    save(w, folder, QStringLiteral("win-all"));
    wait([&] { return form.winShow().view().current == 0; }, 5000);
    QTest::qWait(100);
    save(w, folder, QStringLiteral("win-line"));

    // Big and huge wins: the banner while it counts.
    wait([&] { return form.CanPlay(); }, 20000);
    play(findRare([](const GameState& g) {
             return g.FreeGamesLeft == -1 && g.DoubUpStake >= 20 * 9 && g.DoubUpStake < 100 * 9;
         }),
         1);
    QTest::qWait(1500);
    save(w, folder, QStringLiteral("bigwin"));
    wait([&] { return form.CanPlay(); }, 20000);
    play(findRare([](const GameState& g) { return g.FreeGamesLeft == -1 && g.DoubUpStake >= 100 * 9; }), 1);
    QTest::qWait(4000);
    save(w, folder, QStringLiteral("hugewin"));
    form.winShow().dismiss();

    // The free games: the award, then the end with the feature's total.
    wait([&] { return form.CanPlay(); }, 20000);
    play(find([](const GameState& g) { return g.FreeGamesLeft == 15; }), 1);
    QTest::qWait(300);
    save(w, folder, QStringLiteral("freegames-award"));
    form.cmdGoPlayFree_Click();
    shell.refreshAll();
    for (int i = 0; i < 15; ++i) {
        wait([&] { return form.spinning(); }, 20000);
        QTest::qWait(100);
        form.Target_Click();
        shell.refreshAll();
        wait([&] { return form.view().IsReady && !form.spinning(); }, 10000);
        if (form.view().game.FreeGamesLeft == 0) break;
    }
    QTest::qWait(300);
    save(w, folder, QStringLiteral("freegames-end"));

    // The player menu with its options section.
    form.Command2_Click();
    shell.refreshAll();
    QTest::qWait(300);
    if (MenuWindow* menu = shell.menuWindow()) {
        save(*menu, folder, QStringLiteral("menu"));
        saveScreen(folder, QStringLiteral("menu-screen"));
        QTest::mouseClick(menu->cmdExit, Qt::LeftButton);
    }
    shell.refreshAll();
    wait([&] { return form.CanPlay(); }, 20000);

    // A message box over the main screen: Escape asks to quit; the answer is No.
    QTimer::singleShot(500, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            save(*box, folder, QStringLiteral("messagebox"));
            saveScreen(folder, QStringLiteral("messagebox-screen"));
            box->button(QMessageBox::No)->click();
        }
    });
    shell.escape();

    // The window mode: a window smaller than the screen, the display scaled and centred in it.
    shell.toggleWindowMode();
    QTest::qWait(800);
    saveScreen(folder, QStringLiteral("window"));
    shell.toggleWindowMode();
    return 0;
}
