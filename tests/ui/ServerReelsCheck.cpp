// Run under an X server (ctest runs it in Xvfb): the reels that the X server
// moves are the game's own picture in a spin and at rest, and stay so when
// another program's window, or one of the game's own, lies over them during a
// spin and goes again; and the whole window on the screen, read back in the
// middle of such a spin and at rest, is a full repaint of it.
// Without a compositor a copy inside the game's window would read that
// window's pixels and carry them down the reels.
//
// usage: ui_server_reels     (exit 0: held, 1: a picture differed, 2: could not run)
#include <QApplication>
#include <QEventLoop>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "OnXServer.h"
#include "ReelsOnScreen.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "ui/view/QtReelSurface.h"

using namespace marroway;

namespace {

using testx::ForeignWindow;
constexpr uint32_t kMagenta = 0xff00ff;  // the other clients' windows

// The whole window on the screen is a full repaint of it (`differing` says by how many pixels not).
bool windowOnScreen(GameWindow& window, int* differing) {
    *differing = testx::readBack(window).differing;
    return *differing == 0;
}

// The same at rest, where a change may be on its way to the screen: the
// session's clock turns a minute in the model at once but on the screen at
// its next look, up to 2 s later. Pixels that no repaint mends stay as they are.
bool windowAtRest(GameWindow& window, int* differing) {
    for (int look = 0; look < 12; ++look) {
        if (look > 0) QTest::qWait(250);
        if (windowOnScreen(window, differing)) return true;
    }
    return false;
}

int failures = 0;
void expect(bool held, const char* what) {
    std::printf("%-62s %s\n", what, held ? "same" : "DIFFERENT");
    if (!held) ++failures;
}
void expectWindow(bool held, int differing, const std::string& what) {
    std::printf("%-62s %s", what.c_str(), held ? "same\n" : "DIFFERENT");
    if (!held) std::printf(" (%d pixels)\n", differing);
    if (!held) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "ui_server_reels: needs an X server (the platform is %s)\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    QTemporaryDir store;
    GameShell shell(store.path());
    shell.start();
    Form1& form = shell.form();
    GameWindow& window = shell.window();
    if (!QTest::qWaitForWindowExposed(&window, 10000)) {
        std::fprintf(stderr, "ui_server_reels: the window was never shown\n");
        return 2;
    }
    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    shell.refreshAll();
    testreels::clickControl(window, "cmdPlayLines5");

    // One spin; `during` runs at the given times after the bet.
    testreels::Spins spin(shell);
    const auto atRest = [&](const char* what) {
        QTest::qWait(300);
        // A win frames its symbols over the reels: then the two differ by design.
        if (!form.winShow().view().items.empty())
            std::printf("%-62s not compared (a win is framed)\n", what);
        else
            expect(testreels::reelsOnScreen(shell), what);
    };

    bool midSpin = false;
    if (!spin({{1000, [&] { midSpin = testreels::reelsOnScreen(shell); }}})) {
        std::fprintf(stderr, "ui_server_reels: a spin did not end\n");
        return 2;
    }
    if (!shell.surface().serverSide()) {
        std::printf("the X server does not move the reels here (Qt paints them): nothing to check\n");
        return 0;
    }
    expect(midSpin, "mid-spin");
    atRest("at rest");

    // Over the middle of the reels, on the screen.
    const QRect reels = testreels::reelsInWindow(shell);
    const QPoint topLeft = window.mapToGlobal(reels.topLeft());
    const QRect covered(QPoint(reels.width() / 4, reels.height() / 4),
                        QSize(reels.width() / 2, reels.height() / 2));
    ForeignWindow foreign(covered.translated(topLeft), kMagenta);
    if (!foreign.ok()) {
        std::fprintf(stderr, "ui_server_reels: could not make another client's window\n");
        return 2;
    }
    bool underCover = false, afterCover = false;
    for (int round = 0; round < 3; ++round) {
        if (!spin({{300, [&] { foreign.show(true); }},
                   {800, [&] { underCover = testreels::reelsOnScreen(shell, covered); }},
                   {900, [&] { foreign.show(false); }},
                   {1400, [&] { afterCover = testreels::reelsOnScreen(shell); }}})) {
            std::fprintf(stderr, "ui_server_reels: a spin did not end\n");
            return 2;
        }
        expect(underCover, "mid-spin, around another program's window over the reels");
        expect(afterCover, "mid-spin, after another program's window lay over the reels");
        atRest("at rest, after another program's window lay over the reels");
    }

    // A window of the game's own over the reels (a message box, say), shown
    // and gone during a spin: what lay under it and everything copied from
    // there is the picture again once it has gone.
    QWidget own(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    own.setAutoFillBackground(true);
    own.setPalette(QPalette(Qt::magenta));
    own.setGeometry(covered.translated(topLeft));
    // Shown early and late in the spin, for a moment or until a reel stops.
    for (const auto& [shownAt, shownFor] : std::vector<std::pair<int, int>>{
             {100, 150}, {500, 30}, {1000, 600}, {1500, 150}, {1800, 150}, {1950, 20}}) {
        if (!spin({{shownAt, [&] { own.show(); }}, {shownAt + shownFor, [&] {
                                                        own.hide();
                                                        // Its exposure is handled before the reels are read
                                                        // back.
                                                        QTest::qWait(150);
                                                        afterCover = testreels::reelsOnScreen(shell);
                                                    }}})) {
            std::fprintf(stderr, "ui_server_reels: a spin did not end\n");
            return 2;
        }
        expect(afterCover, "after a window of the game lay over the reels in a spin");
        atRest("at rest, after a window of the game lay over the reels");
    }
    // Windows that reach past the reels (over an edge, over all of them and
    // the figures beside), laid over them in a spin and taken away: the
    // whole window, mid-spin and at rest, is what a full repaint draws.
    const QRect whole(QPoint(0, 0), reels.size());
    const std::pair<const char*, QRect> places[] = {
        {"over the reels' left edge",
         QRect(-reels.width() / 8, reels.height() / 3, reels.width() / 4, reels.height() / 3)},
        {"over the reels' top edge",
         QRect(reels.width() / 3, -reels.height() / 6, reels.width() / 3, reels.height() / 3)},
        {"over all the reels and beyond", whole.adjusted(-20, -20, 20, 20)},
    };
    for (const auto& [where, place] : places) {
        ForeignWindow other(place.translated(topLeft), kMagenta);
        own.setGeometry(place.translated(topLeft));
        for (const bool ours : {false, true}) {
            int differing = 0;
            bool midSpinWhole = false;
            if (!spin({{400, [&] { ours ? own.show() : other.show(true); }},
                       {700, [&] { ours ? own.hide() : other.show(false); }},
                       {1100, [&] { midSpinWhole = windowOnScreen(window, &differing); }}})) {
                std::fprintf(stderr, "ui_server_reels: a spin did not end\n");
                return 2;
            }
            const std::string who = ours ? "a window of the game " : "another program's window ";
            expectWindow(midSpinWhole, differing, "mid-spin, the whole window, after " + who + where);
            QTest::qWait(300);
            const bool rest = windowAtRest(window, &differing);
            expectWindow(rest, differing, "at rest, the whole window, after " + who + where);
        }
    }

    // Another program's window dragged across the reels during a spin, and
    // one shown for a moment shorter than a tick.
    {
        const QRect small(QPoint(0, reels.height() / 3), QSize(reels.width() / 5, reels.height() / 3));
        ForeignWindow dragged(small.translated(topLeft), kMagenta);
        std::vector<std::pair<int, std::function<void()>>> steps = {{300, [&] { dragged.show(true); }}};
        for (int k = 1; k <= 40; ++k)
            steps.push_back({300 + 16 * k, [&, k] {
                                 dragged.moveTo(topLeft + QPoint(k * reels.width() / 50, reels.height() / 3));
                             }});
        steps.push_back({300 + 16 * 41, [&] { dragged.show(false); }});
        int differing = 0;
        bool midSpinWhole = false;
        steps.push_back({1300, [&] { midSpinWhole = windowOnScreen(window, &differing); }});
        if (!spin(steps)) {
            std::fprintf(stderr, "ui_server_reels: a spin did not end\n");
            return 2;
        }
        expectWindow(midSpinWhole, differing, "mid-spin, the whole window, after a window dragged across");
        QTest::qWait(300);
        expectWindow(windowAtRest(window, &differing), differing,
                     "at rest, the whole window, after a window dragged across");

        ForeignWindow flash(
            QRect(QPoint(reels.width() / 3, 0), QSize(reels.width() / 3, reels.height())).translated(topLeft),
            kMagenta);
        if (!spin({{500,
                    [&] {
                        flash.show(true);
                        QThread::msleep(3);
                        flash.show(false);
                    }},
                   {900, [&] { midSpinWhole = windowOnScreen(window, &differing); }}})) {
            std::fprintf(stderr, "ui_server_reels: a spin did not end\n");
            return 2;
        }
        expectWindow(midSpinWhole, differing, "mid-spin, the whole window, after a window shown for 3 ms");
    }

    form.QuitCommand_Click();
    shell.refreshAll();
    return failures == 0 ? 0 : 1;
}
