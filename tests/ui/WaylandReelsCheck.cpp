// Run on a Wayland display (ctest runs it under a headless weston, which
// draws with pixman and takes pictures of its output): the reels that the
// compositor shows from the columns' subsurfaces are the game's own picture,
// at many moments of many spins and at rest, and stay so when the window
// takes the reels back in the middle of a spin (a repaint over them, the
// window mode and back, the window hidden and shown again, a window of the
// game's own over them). At rest the whole output is what a full repaint of
// the window draws: a hand-over left no column on the screen with an old
// picture, and none missing. At every tenth frame the buffers the compositor
// was given are checked against the picture too, column by column.
//
// The checks run in a second copy of the program with libwayland's log of
// requests on (WAYLAND_DEBUG=client), read back here: every column taken
// from its subsurface (a null buffer) must go with a commit of the window
// that brings a new picture of its own, never with one that shows the
// window's old picture for a frame.
//
// usage: ui_wayland_reels   (exit 0: held, 1: a picture differed, 2: could not run)
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ReelsOnScreen.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "ui/view/QtReelSurface.h"
#include "ui/view/WaylandReels.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

// The compositor's picture of its output (weston started with --debug). The
// event loop waits meanwhile, so nothing of the game moves.
QImage outputShot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) return {};
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    return files.isEmpty()
               ? QImage()
               : QImage(QDir(dir.path()).filePath(files.front())).convertToFormat(QImage::Format_RGB32);
}

int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += (p[x] & 0xffffff) != (q[x] & 0xffffff);
    }
    return n;
}

int failures = 0;
void expect(int different, const std::string& what) {
    if (different == 0) {
        std::printf("%-70s same\n", what.c_str());
    } else {
        std::printf("%-70s DIFFERENT (%d pixels)\n", what.c_str(), different);
        ++failures;
    }
    std::fflush(stdout);
}

// Reads libwayland's log of the requests sent: how many times columns were
// taken back with a new picture of the window in the same commit, and how
// many times without one.
struct HandOvers {
    int withPicture = 0, without = 0;
};
HandOvers handOversIn(const QByteArray& log) {
    static const QRegularExpression made(QStringLiteral(
        R"(get_subsurface\(new id (wl_subsurface@\d+), (wl_surface@\d+), (wl_surface@\d+)\))"));
    static const QRegularExpression request(QStringLiteral(
        R"(-> (wl_(?:sub)?surface@\d+)\.(attach|commit|destroy|set_sync|set_desync)\((.*)\))"));
    QHash<QString, QString> parentOf;  // a column's surface -> the window's
    QHash<QString, QString> roleOf;    // a column's surface -> its wl_subsurface
    QHash<QString, bool> synced;       // a wl_subsurface -> in synchronized mode
    QHash<QString, bool> nulled;       // a column's surface -> a null buffer attached, not committed
    QHash<QString, bool> waiting;      // the window's surface -> a new picture attached since
    HandOvers found;
    for (const QByteArray& raw : log.split('\n')) {
        const QString line = QString::fromLatin1(raw);
        if (const auto m = made.match(line); m.hasMatch()) {
            roleOf.insert(m.captured(2), m.captured(1));
            parentOf.insert(m.captured(2), m.captured(3));
            synced.insert(m.captured(1), true);  // a new subsurface is synchronized
            continue;
        }
        const auto m = request.match(line);
        if (!m.hasMatch()) continue;
        const QString object = m.captured(1), op = m.captured(2);
        if (op == QLatin1String("set_sync") || op == QLatin1String("set_desync")) {
            synced.insert(object, op == QLatin1String("set_sync"));
        } else if (op == QLatin1String("destroy")) {
            // Its id may be given to another object.
            parentOf.remove(object);
            roleOf.remove(object);
            synced.remove(object);
            nulled.remove(object);
            waiting.remove(object);
        } else if (parentOf.contains(object)) {
            if (op == QLatin1String("attach")) {
                nulled.insert(object, m.captured(3).startsWith(QLatin1String("nil")));
            } else if (op == QLatin1String("commit") && nulled.value(object)) {
                nulled.remove(object);
                // Desynchronized, the column would go at once, before the window's picture.
                if (!synced.value(roleOf.value(object)))
                    ++found.without;
                else if (!waiting.contains(parentOf[object]))
                    waiting.insert(parentOf[object], false);
            }
        } else if (waiting.contains(object) && op == QLatin1String("attach")) {
            waiting[object] = true;
        } else if (waiting.contains(object) && op == QLatin1String("commit")) {
            ++(waiting.take(object) ? found.withPicture : found.without);
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fprintf(stderr, "ui_wayland_reels: needs a Wayland display (the platform is %s)\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")).isEmpty()) {
        std::fprintf(stderr, "ui_wayland_reels: weston-screenshooter is not installed\n");
        return 77;
    }
    if (!qEnvironmentVariableIsSet("MARROWAY_REELS_CHECK_LOGGED")) {
        QProcess checks;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        env.insert(QStringLiteral("MARROWAY_REELS_CHECK_LOGGED"), QStringLiteral("1"));
        checks.setProcessEnvironment(env);
        checks.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        checks.start(QCoreApplication::applicationFilePath(), {});
        if (!checks.waitForFinished(170000) || checks.exitStatus() != QProcess::NormalExit) {
            std::fprintf(stderr, "ui_wayland_reels: the checks did not finish\n");
            return 2;
        }
        const HandOvers h = handOversIn(checks.readAllStandardError());
        const bool atomic = h.without == 0 && h.withPicture > 0;
        std::printf("%-70s %s (%d, %d without)\n", "the columns taken back with the window's new picture",
                    atomic ? "always" : "NOT ALWAYS", h.withPicture, h.without);
#ifdef MARROWAY_HAVE_WAYLAND
        if (!atomic && checks.exitCode() == 0) return 1;
#endif
        return checks.exitCode();
    }
    QTemporaryDir store;
    SeededRandom random(3);
    GameShell shell(store.path(), {.random = &random});
    Form1& form = shell.form();
    GameWindow& window = shell.window();
    QtReelSurface& surface = shell.surface();

    // Every tenth frame sent to the compositor: the buffers it was given, cut
    // as their viewports cut them, are the picture's columns.
    int frames = 0, framesChecked = 0, framesDifferent = 0, columnsSeen = 0;
    surface.setOnPresented([&] {
        const WaylandReels* columns = surface.subsurfaces();
        if (!columns || ++frames % 10 != 0) return;
        ++framesChecked;
        const QImage& picture = surface.image();
        for (int i = 0; i < columns->columnCount(); ++i) {
            if (!columns->shown(i)) continue;
            ++columnsSeen;
            if (differing(columns->committed(i), picture.copy(columns->column(i))) != 0) ++framesDifferent;
        }
    });

    shell.start();
    if (!QTest::qWaitForWindowExposed(&window, 10000) ||
        !QTest::qWaitFor([&] { return window.isFullScreen(); })) {
        std::fprintf(stderr, "ui_wayland_reels: the window was never shown full screen\n");
        return 2;
    }
    // The compositor fades a new window in: its output shows the window's
    // own colours once that is over.
    QTest::qWait(1000);
    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    shell.refreshAll();
    testreels::clickControl(window, "cmdPlayLines5");

    // The reels on the output against the picture, with what is queued sent first.
    const auto reelsShown = [&] {
        surface.present(true);
        const QImage shot = outputShot();
        if (shot.isNull()) return -1;
        const QRect reels = testreels::reelsInWindow(shell).translated(window.mapToGlobal(QPoint()));
        return differing(shot.copy(reels), surface.image());
    };
    const auto wholeShown = [&] {
        surface.present(true);
        const QImage shot = outputShot();
        if (shot.isNull()) return -1;
        const QImage full = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return differing(shot.copy(QRect(window.mapToGlobal(QPoint()), full.size())), full);
    };

    // One spin; `during` runs at the given times after the bet.
    testreels::Spins spin(shell);
    // At rest, once the count-up and any banner are done, the whole output
    // is the window's full repaint. A line's turn may be on its way to the
    // screen at the moment of the picture: a second picture settles that.
    const auto atRest = [&](const std::string& what) {
        (void)QTest::qWaitFor(
            [&] {
                const WinShowView& show = form.winShow().view();
                return form.CanPlay() && !form.countUpTimer().isArmed() && show.banner == BannerTier::None &&
                       show.panel == PanelKind::None;
            },
            20000);
        QTest::qWait(300);
        int d = wholeShown();
        if (d > 0) {
            QTest::qWait(100);
            d = wholeShown();
        }
        expect(d, "at rest, the whole window, " + what);
    };

    // Plain spins, the reels read back at many moments of each.
    std::vector<std::pair<int, int>> midSpin;  // (time, differing pixels)
    bool shownMidSpin = false;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::pair<int, std::function<void()>>> steps;
        for (int ms = 60 + 37 * round; ms < 2000; ms += 190)
            steps.push_back({ms, [&, ms] {
                                 const WaylandReels* columns = surface.subsurfaces();
                                 if (columns && columns->anyShown()) shownMidSpin = true;
                                 midSpin.push_back({ms, reelsShown()});
                             }});
        if (!spin(steps)) {
            std::fprintf(stderr, "ui_wayland_reels: a spin did not end\n");
            return 2;
        }
        atRest("after a spin");
    }
#ifdef MARROWAY_HAVE_WAYLAND
    if (!surface.subsurfaces() || !shownMidSpin) {
        std::printf("the reels did not go to subsurfaces in a spin (the compositor has them)\n");
        ++failures;
    }
#else
    std::printf("built without the Wayland columns: the window paints the reels\n");
#endif
    for (const auto& [ms, d] : midSpin) {
        if (d < 0) {
            std::fprintf(stderr, "ui_wayland_reels: weston-screenshooter took no picture\n");
            return 2;
        }
        expect(d, "mid-spin, the reels at " + std::to_string(ms) + " ms");
    }

    // The window takes the reels back in a spin, and the columns come up again.
    QWidget own(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    own.setAutoFillBackground(true);
    own.setPalette(QPalette(Qt::magenta));
    const QRect reels = testreels::reelsInWindow(shell);
    own.setGeometry(QRect(reels.topLeft() + QPoint(reels.width() / 4, reels.height() / 4), reels.size() / 2));
    int afterward = 0;
    const auto check = [&] { afterward = reelsShown(); };
    const std::vector<std::pair<std::string, std::vector<std::pair<int, std::function<void()>>>>> cases = {
        {"a repaint of part of the reels",
         {{500, [&] { window.update(reels.adjusted(40, 40, -300, -40)); }}, {800, check}}},
        {"a repaint of the whole window", {{500, [&] { window.update(); }}, {530, check}}},
        {"the window mode and back",
         {{300, [&] { shell.toggleWindowMode(); }}, {700, [&] { shell.toggleWindowMode(); }}, {1300, check}}},
        {"the window hidden and shown",
         {{400, [&] { window.hide(); }}, {600, [&] { window.showFullScreen(); }}, {1200, check}}},
        {"a window of the game over the reels",
         {{300, [&] { own.show(); }}, {700, [&] { own.hide(); }}, {1000, check}}},
    };
    for (const auto& [what, steps] : cases) {
        afterward = -1;
        if (!spin(steps)) {
            std::fprintf(stderr, "ui_wayland_reels: a spin did not end (%s)\n", what.c_str());
            return 2;
        }
        if (!window.isFullScreen()) (void)QTest::qWaitFor([&] { return window.isFullScreen(); }, 5000);
        expect(afterward, "mid-spin, the reels after " + what);
        atRest("after " + what);
    }

    std::printf("%d frames to the compositor, %d checked (%d columns on subsurfaces), %d not the picture\n",
                frames, framesChecked, columnsSeen, framesDifferent);
    if (framesDifferent != 0) ++failures;
    form.QuitCommand_Click();
    shell.refreshAll();
    return failures == 0 ? 0 : 1;
}
