// Run under an X server (ctest runs it in Xvfb at several sizes): what the
// game paints over its reels (the newcomer's hint, a win's frames and
// caption, a banner) is on the screen after a message box, a resize, a switch
// between full screen and a window, and another program's window laid over
// the game and taken away: the window read back from the X server equals a
// full repaint of it.
//
// usage: ui_overlays [FOLDER]   (exit 0: held, 1: a screen differed, 2: could not run;
//                                with FOLDER, each differing screen is saved there)
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "OnXServer.h"
#include "Stops.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

QString saveTo;
int failures = 0;

// The window as the X server shows it against a full repaint of it.
void compare(GameWindow& window, const std::string& what) {
    QTest::qWait(400);  // the repaints that the change asked for have run
    const testx::ReadBack read = testx::readBack(window);
    const QImage &shown = read.shown, &full = read.full;
    const int differing = read.differing;
    const std::string size = std::to_string(window.width()) + "x" + std::to_string(window.height());
    if (differing == 0) {
        std::printf("%-70s same\n", (what + " at " + size).c_str());
        return;
    }
    std::printf("%-70s DIFFERENT (%d pixels)\n", (what + " at " + size).c_str(), differing);
    ++failures;
    if (saveTo.isEmpty()) return;
    QString name = QString::fromStdString(what + " " + size);
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    shown.save(QDir(saveTo).filePath(name + "-screen.png"));
    full.save(QDir(saveTo).filePath(name + "-repaint.png"));
}

// A box of ours over the game, closed again.
void messageBox(QWidget& over) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Marroway"),
                    QStringLiteral("A box over the game"), QMessageBox::Ok, &over);
    QTimer::singleShot(300, &box, &QMessageBox::accept);
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1) saveTo = QString::fromLocal8Bit(argv[1]);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "ui_overlays: needs an X server (the platform is %s)\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    QTemporaryDir store;
    ScriptedRandom random({}, 0.37);
    GameShell shell(store.path(), {.random = &random});
    shell.start();
    Form1& form = shell.form();
    GameWindow& window = shell.window();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "ui_overlays: the window was never shown\n");
        return 2;
    }
    // Another program's window over the middle of the screen, in cyan.
    testx::ForeignWindow foreign(
        window.screen()->geometry().adjusted(window.width() / 4, window.height() / 4, -window.width() / 4,
                                             -window.height() / 4),
        0x00ffff);
    if (!foreign.ok()) {
        std::fprintf(stderr, "ui_overlays: could not make another client's window\n");
        return 2;
    }
    // Everything that uncovers or reshapes the window, each followed by the comparison.
    const auto afterEach = [&](const std::string& state) {
        compare(window, state);
        messageBox(window);
        compare(window, state + ", after a message box");
        foreign.show(true);
        QTest::qWait(200);
        foreign.show(false);
        compare(window, state + ", after another program's window");
        shell.toggleWindowMode();
        compare(window, state + ", switched to the other mode");
        if (shell.windowed()) {
            const QSize before = window.size();
            window.resize(before * 3 / 4);
            compare(window, state + ", resized");
            window.resize(before);
        }
        shell.toggleWindowMode();
        compare(window, state + ", switched back");
    };

    // The newcomer's hint, from the start.
    afterEach("the hint");

    // A win on line 1, its frames and caption showing while the game waits.
    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    shell.refreshAll();
    random.push(teststops::find([](const GameState& g) {
        return g.LineWins(1) >= 10 && g.ScatterPay == 0 && g.FreeGamesLeft == -1;
    }));
    window.press("cmdBet1");
    if (!QTest::qWaitFor([&] { return form.CanPlay() && form.winShow().view().current >= 0; }, 20000)) {
        std::fprintf(stderr, "ui_overlays: the win did not show its caption\n");
        return 2;
    }
    afterEach("a win's frames and caption");

    // A banner over the reels.
    form.winShow().settled(form.view().game, 100 * form.view().game.stake(), -1);
    shell.refreshAll();
    afterEach("a banner");

    form.QuitCommand_Click();
    shell.refreshAll();
    return failures == 0 ? 0 : 1;
}
