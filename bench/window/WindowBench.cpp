// Drives the real game window with the real ports in an X server or under a
// Wayland compositor and prints, for 20 spins at 9 lines: the spin time, the
// game's and the display server's CPU, the game's context switches, the gaps
// between frames of the reels, and the CPU and wake-ups a second while idle.
// Run it through scripts/bench-window.sh, which starts the display server and
// passes its process id in XSERVER_PID (without it the server's CPU reads 0).
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Under callgrind (--collect-atstart=no) only the counted spins are measured.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MARROWAY_CALLGRIND 1
#endif

#include "ReelsOnScreen.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "ui/view/QtReelSurface.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

struct Usage {
    double cpuS = 0;    // this process, all threads
    long switches = 0;  // voluntary and involuntary context switches, all threads
};

Usage usage() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
            u.ru_nvcsw + u.ru_nivcsw};
}

// The display server's CPU seconds: the time its threads ran, in
// nanoseconds, from /proc/<pid>/task/*/schedstat; where that is missing,
// utime + stime from /proc/<pid>/stat, in clock ticks (a tick is 10 ms, half a
// per cent of a 2 s spin).
double serverCpuSeconds() {
    static const char* pid = std::getenv("XSERVER_PID");
    if (!pid) return 0;
    const QString proc = QStringLiteral("/proc/%1").arg(QString::fromLatin1(pid));
    const QStringList tasks =
        QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    double ran = 0;
    bool read = false;
    for (const QString& task : tasks) {
        QFile f(proc + QStringLiteral("/task/") + task + QStringLiteral("/schedstat"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        ran += static_cast<double>(f.readAll().split(' ').value(0).toLongLong()) / 1e9;
        read = true;
    }
    if (read) return ran;
    QFile f(proc + QStringLiteral("/stat"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = f.readAll();
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    return static_cast<double>(fields[11].toLongLong() + fields[12].toLongLong()) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs the event loop until done() holds, checking every few milliseconds
// with a timer (no sleeping harness); a wait that times out ends the benchmark.
// Waits stretch by BENCH_SLOW (under valgrind, say 100).
int slow(int ms) {
    static const int factor =
        std::max(1, std::atoi(std::getenv("BENCH_SLOW") ? std::getenv("BENCH_SLOW") : "1"));
    return ms * factor;
}

template <class Done>
void waitFor(Done done, int ms, const char* what) {
    ms = slow(ms);
    if (done()) return;
    QEventLoop loop;
    QTimer check, limit;
    bool timedOut = false;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, [&] {
        timedOut = true;
        loop.quit();
    });
    check.start(5);
    limit.setSingleShot(true);
    limit.start(ms);
    loop.exec();
    if (timedOut && !done()) {
        std::fprintf(stderr, "WindowBench: timed out waiting for %s\n", what);
        std::exit(1);
    }
}

void idleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Notes when each frame reaches the screen: the end of every paint event of
// the window, and every frame the reel surface sends to the X server itself.
class Frames : public QObject {
  public:
    explicit Frames(QElapsedTimer& clock) : clock_(clock) {}
    qint64 firstNs = -1;
    std::vector<qint64> times;
    bool recording = false;
    void note() {
        if (recording) times.push_back(clock_.nsecsElapsed());
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (firstNs < 0) QTimer::singleShot(0, this, [this] { firstNs = clock_.nsecsElapsed(); });
            // The paint itself runs after this filter: note it once it has run.
            if (recording) QTimer::singleShot(0, this, [this] { note(); });
        }
        return false;
    }

  private:
    QElapsedTimer& clock_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double maxOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void clickControl(GameWindow& w, const std::string& name) {
    for (const auto& c : w.controls()) {
        if (c.name == name) {
            QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(c.rect.center()).toPoint());
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const int spinCount =
        std::max(1, std::atoi(std::getenv("BENCH_SPINS") ? std::getenv("BENCH_SPINS") : "20"));
    QTemporaryDir store;
    // Known games, so that every round plays the same spins: with seed 1 the
    // 21 games at 9 lines x 1 award no free games (they would start by
    // themselves, with no press to time from) and the last one wins nothing.
    SeededRandom random(
        std::strtoull(std::getenv("BENCH_SEED") ? std::getenv("BENCH_SEED") : "1", nullptr, 10));
    ShellOverrides overrides;
    overrides.random = &random;
    GameShell shell(store.path(), overrides);
    Frames frames(clock);
    shell.window().installEventFilter(&frames);
    shell.surface().setOnPresented([&frames] { frames.note(); });
    shell.start();
    waitFor([&] { return frames.firstNs >= 0; }, 5000, "the first frame");
    const double startupS = static_cast<double>(frames.firstNs) / 1e9;

    Form1& form = shell.form();
    GameWindow& window = shell.window();
    const QSize screen = window.screen()->geometry().size();

    // Credits for every spin, then spins at 9 lines x 1.
    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    shell.refreshAll();
    clickControl(window, "cmdPlayLines5");

    int stops = 0;
    qint64 lastStopNs = 0;
    QEventLoop* spinLoop = nullptr;
    shell.sound().setObserver([&](Sound sound) {
        if (sound == Sound::ReelStop && ++stops == 5) {
            lastStopNs = clock.nsecsElapsed();
            frames.recording = false;
            if (spinLoop) spinLoop->quit();
        }
    });

    std::vector<double> spins, cpu, serverCpu, switches, gaps, firstFrames, frameCounts;
    for (int i = 0; i < spinCount; ++i) {
        waitFor([&] { return form.CanPlay(); }, 10000, "a settled game");
        idleFor(100);
        stops = 0;
        lastStopNs = 0;
        frames.times.clear();
        const Usage u0 = usage();
        const double x0 = serverCpuSeconds();
        const qint64 t0 = clock.nsecsElapsed();
#ifdef MARROWAY_CALLGRIND
        CALLGRIND_START_INSTRUMENTATION;
#endif
        frames.recording = true;
        QEventLoop loop;
        spinLoop = &loop;
        QTimer::singleShot(0, &window, [&] { clickControl(window, "cmdBet1"); });
        QTimer::singleShot(slow(10000), &loop, &QEventLoop::quit);
        loop.exec();
        spinLoop = nullptr;
#ifdef MARROWAY_CALLGRIND
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
        if (lastStopNs == 0) {
            std::fprintf(stderr, "WindowBench: timed out waiting for the last reel to stop\n");
            return 1;
        }
        const Usage u1 = usage();
        const double wall = static_cast<double>(lastStopNs - t0) / 1e9;
        const double elapsed = static_cast<double>(clock.nsecsElapsed() - t0) / 1e9;
        spins.push_back(wall);
        cpu.push_back((u1.cpuS - u0.cpuS) / elapsed * 100.0);
        serverCpu.push_back((serverCpuSeconds() - x0) / elapsed * 100.0);
        switches.push_back(static_cast<double>(u1.switches - u0.switches));
        // The press to the first frame: the game goes on record (a durable
        // write of its stake and stops) before its reels may move. Then the
        // gaps between frames, from the first to the last stop.
        if (frames.times.empty()) {
            std::fprintf(stderr, "WindowBench: a spin drew no frame\n");
            return 1;
        }
        firstFrames.push_back(static_cast<double>(frames.times.front() - t0) / 1e6);
        frameCounts.push_back(static_cast<double>(frames.times.size()));
        qint64 previous = frames.times.front();
        for (qint64 t : frames.times) {
            if (t == previous) continue;
            if (std::getenv("BENCH_GAP_LIST") && t - previous > 15'000'000)
                std::fprintf(stderr, "spin %d: a gap of %.1f ms ending %.1f ms after the press\n", i,
                             static_cast<double>(t - previous) / 1e6, static_cast<double>(t - t0) / 1e6);
            gaps.push_back(static_cast<double>(t - previous) / 1e6);
            previous = t;
        }
        gaps.push_back(static_cast<double>(lastStopNs - previous) / 1e6);
    }

    // One more spin, not counted: the window's pixels on the X server are
    // compared with the reel picture halfway through and after the spin.
    // A Wayland client cannot read the screen back: nothing is compared there.
    const bool readBack = QGuiApplication::platformName() != QLatin1String("wayland");
    const auto reelsOnScreen = [&] { return !readBack || testreels::reelsOnScreen(shell); };
    waitFor([&] { return form.CanPlay(); }, 10000, "a settled game");
    idleFor(100);
    stops = 0;
    bool midSpinSame = false;
    {
        QEventLoop loop;
        spinLoop = &loop;
        QTimer::singleShot(0, &window, [&] { clickControl(window, "cmdBet1"); });
        QTimer::singleShot(1000, &window, [&] { midSpinSame = reelsOnScreen(); });
        QTimer::singleShot(slow(10000), &loop, &QEventLoop::quit);
        loop.exec();
        spinLoop = nullptr;
    }
    waitFor([&] { return form.CanPlay(); }, 10000, "a settled game");
    idleFor(300);
    // A win frames its symbols over the reels: then the two differ by design.
    const bool framed = !form.winShow().view().items.empty();
    const bool restingSame = framed || reelsOnScreen();

    // Idle: the game settled, its count-up done and no banner or panel
    // showing (they animate by design), waiting in a plain event loop.
    waitFor(
        [&] {
            const WinShowView& show = form.winShow().view();
            return form.CanPlay() && !form.countUpTimer().isArmed() && show.banner == BannerTier::None &&
                   show.panel == PanelKind::None;
        },
        20000, "a game at rest");
    idleFor(1000);
    const Usage i0 = usage();
    const qint64 idle0 = clock.nsecsElapsed();
    idleFor(10000);
    const Usage i1 = usage();
    const double idleS = static_cast<double>(clock.nsecsElapsed() - idle0) / 1e9;
    // The waiting loop above wakes once itself.
    const double idleCpu = (i1.cpuS - i0.cpuS) / idleS * 100.0;
    const double idleWakeups = static_cast<double>(i1.switches - i0.switches - 1) / idleS;

    // After the idle time (in which a win's lines took turns, each turn
    // repainting only what it changed): the screen is what a full paint gives.
    const QRect reelArea = testreels::reelsInWindow(shell);
    const auto reelsAsFullPaint = [&] {
        const QImage onScreen = window.screen()
                                    ->grabWindow(window.winId())
                                    .toImage()
                                    .copy(reelArea)
                                    .convertToFormat(QImage::Format_RGB32);
        return onScreen == window.grab().toImage().copy(reelArea).convertToFormat(QImage::Format_RGB32);
    };
    const bool turnsWhole = !readBack || reelsAsFullPaint();

    std::vector<double> sortedGaps = gaps;
    std::sort(sortedGaps.begin(), sortedGaps.end());
    const double p99 =
        sortedGaps.empty() ? 0 : sortedGaps[std::min(sortedGaps.size() - 1, sortedGaps.size() * 99 / 100)];
    const auto over15 = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 15.0; });

    std::printf("screen                       %dx%d on %s (%s)\n", screen.width(), screen.height(),
                qPrintable(QGuiApplication::platformName()),
                shell.surface().serverSide() ? "X server moves the pixels" : "Qt paints the reels");
    if (!readBack) std::printf("reels on screen              not read back (Wayland)\n");
    std::printf("spin time, bet to last stop  median %.3f s, max %.3f s (%zu spins)\n", median(spins),
                maxOf(spins), spins.size());
    std::printf("game CPU during a spin       median %.1f %%, max %.1f %% of one core\n", median(cpu),
                maxOf(cpu));
    std::printf("server CPU during a spin     median %.1f %%, max %.1f %%\n", median(serverCpu),
                maxOf(serverCpu));
    std::printf("context switches a spin      median %.0f, max %.0f\n", median(switches), maxOf(switches));
    std::printf("frames a spin                median %.0f, max %.0f\n", median(frameCounts),
                maxOf(frameCounts));
    std::printf("gaps between frames          p99 %.1f ms, max %.1f ms, %ld over 15 ms\n", p99, maxOf(gaps),
                static_cast<long>(over15));
    std::printf("idle                         %.3f %% CPU, %.1f wake-ups a second (10 s)\n", idleCpu,
                idleWakeups);
    std::printf("start-up to first frame      %.3f s\n", startupS);
    std::printf("reels on screen = full paint %s (after the idle time, %s)\n", turnsWhole ? "yes" : "NO",
                form.winShow().view().items.size() > 1 ? "a win's lines took turns" : "no turns");
    std::printf("press to first frame         median %.1f ms, max %.1f ms\n", median(firstFrames),
                maxOf(firstFrames));
    std::printf("reels on screen = picture    mid-spin %s, at rest %s\n", midSpinSame ? "yes" : "NO",
                framed        ? "not compared (a win is framed)"
                : restingSame ? "yes"
                              : "NO");
    // One line for scripts/bench-window.sh's table.
    std::printf("ROW %dx%d %.3f %.3f %.1f %.1f %.0f %.1f %.1f %ld %.3f %.1f %.1f\n", screen.width(),
                screen.height(), median(spins), maxOf(spins), median(cpu), median(serverCpu),
                median(switches), p99, maxOf(gaps), static_cast<long>(over15), idleCpu, idleWakeups,
                median(firstFrames));
    std::fflush(stdout);
    form.QuitCommand_Click();
    shell.refreshAll();
    return 0;
}
