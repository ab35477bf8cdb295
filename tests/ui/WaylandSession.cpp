// Run on a Wayland display (ctest runs it under a headless weston through
// scripts/with-weston.sh): the real windows and ports on Qt's Wayland
// platform. The game opens full screen on its screen, credits go in through
// the menu, games are played by their keys with their reels drawn and heard
// (and, at rest, on the compositor's output exactly as the reel picture),
// a win is taken through the double-up, the score card opens and closes, the
// window mode goes to a window and back, and Quit ends the game.
//
// usage: ui_wayland_session [SHOTS_FOLDER]   (exit 0: held, 1: a check failed,
// 2: could not run). With a folder, each screen is saved there as a PNG.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>

#include "ReelsOnScreen.h"
#include "Stops.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

int failures = 0;
void expect(bool held, const std::string& what) {
    std::printf("%-64s %s\n", what.c_str(), held ? "ok" : "FAILED");
    std::fflush(stdout);
    if (!held) ++failures;
}

// Counts the paint events of a window.
class Paints final : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// The compositor's own picture of the output, through weston-screenshooter
// (weston started with --debug); null where it cannot be had.
QImage outputShot() {
    if (QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")).isEmpty()) return {};
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) return {};
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    return files.isEmpty() ? QImage() : QImage(QDir(dir.path()).filePath(files.front()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fprintf(stderr, "ui_wayland_session: needs a Wayland display (the platform is %s)\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!shots.isEmpty()) QDir().mkpath(shots);
    const auto shoot = [&](QWidget& w, const char* name) {
        if (!shots.isEmpty()) w.grab().save(QDir(shots).filePath(QString::fromLatin1(name) + ".png"));
    };

    QTemporaryDir store;
    ScriptedRandom random({}, 0.37);
    GameShell shell(store.path(), {.random = &random});
    Form1& form = shell.form();
    GameWindow& window = shell.window();
    Paints paints;
    window.installEventFilter(&paints);
    int reelStops = 0;
    shell.sound().setObserver([&](Sound sound) { reelStops += sound == Sound::ReelStop; });
    shell.start();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "ui_wayland_session: the window was never shown\n");
        return 2;
    }
    expect(window.isFullScreen() && window.geometry() == window.screen()->geometry(),
           "full screen on the screen it opened on");
    expect(QtSoundPlayer::missingFiles().isEmpty(), "every sound file is found");
    shoot(window, "main");

    // Credits through the menu, opened by its key.
    QTest::keyClick(&window, Qt::Key_M);
    MenuWindow* menu = shell.menuWindow();
    expect(menu && QTest::qWaitForWindowExposed(menu, 5000), "M opens the player menu");
    if (!menu) return 1;
    shoot(*menu, "menu");
    QTest::mouseClick(menu->cmdSet, Qt::LeftButton);
    QTest::mouseClick(menu->cmdExit, Qt::LeftButton);
    expect(!menu->isVisible() && form.view().game.figures.played == 1000,
           "the menu adds 1000 credits and closes");

    // Three games at 9 lines: two by the bet button, the last by Space, which
    // bets again. The first one wins.
    QTest::keyClick(&window, Qt::Key_5);
    random.push(teststops::find([](const GameState& g) {
        return g.LineWins(1) >= 10 && g.ScatterPay == 0 && g.FreeGamesLeft == -1;
    }));
    for (int game = 1; game <= 3; ++game) {
        const int stopsBefore = reelStops, paintsBefore = paints.count;
        // A win still to collect is collected by the first press, once its count-up is done.
        const auto collected = [&] { return form.CanPlay() && !form.countUpTimer().isArmed(); };
        (void)QTest::qWaitFor(collected, 10000);
        if (game < 3) {
            window.press("cmdBet1");
        } else {
            QTest::keyClick(&window, Qt::Key_Space);
        }
        if (form.view().IsReady) {
            (void)QTest::qWaitFor(collected, 10000);
            window.press("cmdBet1");
        }
        const bool started = !form.view().IsReady;
        const bool settled = QTest::qWaitFor([&] { return form.CanPlay(); }, 15000);
        const std::string n = "game " + std::to_string(game);
        expect(started && settled, n + " spins and settles");
        expect(reelStops - stopsBefore == 5, n + ": five reels heard stopping");
        expect(paints.count > paintsBefore, n + ": the reels are drawn while they spin");
        // What the compositor shows of the reels at rest is the reel picture:
        // the last frame of the spin was not held back.
        if (form.winShow().view().items.empty()) {
            const QImage shot = outputShot();
            if (shot.isNull()) {
                std::printf("%-64s %s\n", (n + ": the reels on the output").c_str(),
                            "not compared (no shot)");
            } else {
                const QRect reels = testreels::reelsInWindow(shell).translated(window.mapToGlobal(QPoint()));
                expect(shot.copy(reels).convertToFormat(QImage::Format_RGB32) == shell.surface().image(),
                       n + ": the reels on the output are the picture");
            }
        }
        if (game == 1) {
            expect(form.view().cmdDoubleUp.visible, n + " wins and offers the double-up");
            shoot(window, "win");
            window.press("cmdDoubleUp");
            DoubleUpWindow* du = shell.doubleUpWindow();
            expect(du && QTest::qWaitForWindowExposed(du, 5000), "the double-up opens");
            if (!du) return 1;
            shoot(*du, "double-up");
            QTest::keyClick(du, Qt::Key_T);
            expect(!du->isVisible() && !form.doubleUpOpen(), "T takes the win and closes the double-up");
        } else {
            expect(form.view().game.figures.lblBetValue == 9, n + ": 9 lines at 1 staked");
        }
    }

    // The score card by its key, closed by Escape.
    QTest::keyClick(&window, Qt::Key_S);
    ScoreCardWindow* card = shell.scoreCard();
    expect(card && QTest::qWaitForWindowExposed(card, 5000), "S opens the score card");
    if (card) {
        // A headless weston has no keyboard, so it activates no window: the
        // test does what a desktop would.
        if (!QTest::qWaitFor([&] { return card->isActiveWindow(); }, 1000))
            QApplication::setActiveWindow(card);
        expect(QTest::qWaitFor([&] { return card->isActiveWindow(); }, 5000),
               "the score card is the active window");
        shoot(*card, "score-card");
        QTest::keyClick(card, Qt::Key_Escape);
        expect(QTest::qWaitFor([&] { return !form.scoreCardOpen() && !card->isVisible(); }, 5000),
               "Escape closes the score card");
    }

    // A window of the desktop and back to full screen.
    QTest::keyClick(&window, Qt::Key_F11);
    const bool windowed = QTest::qWaitFor([&] { return !window.isFullScreen(); }, 5000);
    expect(windowed && shell.windowed() && window.width() < window.screen()->geometry().width(),
           "F11 makes it a window smaller than the screen");
    expect(QTest::qWaitForWindowExposed(&window, 5000), "the window is shown");
    // The reels are drawn again for the new size once the window is exposed.
    QTest::qWait(500);
    shoot(window, "window-mode");
    QTest::keyClick(&window, Qt::Key_F11);
    const bool full = QTest::qWaitFor(
        [&] { return window.isFullScreen() && window.geometry() == window.screen()->geometry(); }, 5000);
    expect(full && !shell.windowed(), "F11 again makes it full screen on its screen");

    // Quit ends the game.
    window.press("QuitCommand");
    expect(form.view().closeRequested && QTest::qWaitFor([&] { return !window.isVisible(); }, 5000),
           "Quit closes the game");
    return failures == 0 ? 0 : 1;
}
