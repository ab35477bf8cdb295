// Drives the real game window with the real ports in an X server and prints
// the spin time, the game's CPU use while spinning and while idle, and the
// time from start-up to the first frame. Run it through
// scripts/bench-window.sh, which starts a virtual X server.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"

using namespace marroway;

namespace {

// Waits with the event loop running; a wait that times out ends the benchmark.
template <class Done>
void waitFor(Done done, int ms, const char* what) {
    if (!QTest::qWaitFor(done, ms)) {
        std::fprintf(stderr, "WindowBench: timed out waiting for %s\n", what);
        std::exit(1);
    }
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Notes when the first frame has been painted: the first paint event, once
// it has run.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QElapsedTimer& clock) : clock_(clock) {}
    qint64 ns = -1;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] { ns = clock_.nsecsElapsed(); });
        }
        return false;
    }

  private:
    QElapsedTimer& clock_;
    bool seen_ = false;
};

}  // namespace

void clickControl(GameWindow& w, const std::string& name) {
    for (const auto& c : w.controls()) {
        if (c.name == name) {
            QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(c.rect.center()).toPoint());
            return;
        }
    }
}

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QTemporaryDir store;
    GameShell shell(store.path());
    FirstFrame first(sinceStart);
    shell.window().installEventFilter(&first);
    shell.start();
    waitFor([&] { return first.ns >= 0; }, 5000, "the first frame");
    const double startupS = static_cast<double>(first.ns) / 1e9;

    Form1& form = shell.form();
    GameWindow& window = shell.window();
    const QSize screen = window.screen()->geometry().size();

    // Credits for every spin, then 20 spins at 9 lines x 1.
    form.menu().cmdSet_Click();
    form.menu().cmdExit_Click();
    shell.refreshAll();
    clickControl(window, "cmdPlayLines5");

    int stops = 0;
    qint64 lastStopNs = 0;
    QElapsedTimer clock;
    clock.start();
    shell.sound().setObserver([&](Sound sound) {
        if (sound == Sound::ReelStop && ++stops == 5) lastStopNs = clock.nsecsElapsed();
    });

    std::vector<double> spins, cpu;
    for (int i = 0; i < 20; ++i) {
        waitFor([&] { return form.CanPlay(); }, 10000, "a settled game");
        QTest::qWait(100);
        stops = 0;
        lastStopNs = 0;
        const double cpu0 = cpuSeconds();
        const qint64 t0 = clock.nsecsElapsed();
        clickControl(window, "cmdBet1");
        waitFor([&] { return lastStopNs != 0; }, 10000, "the last reel to stop");
        const double wall = static_cast<double>(lastStopNs - t0) / 1e9;
        spins.push_back(wall);
        cpu.push_back((cpuSeconds() - cpu0) / wall * 100.0);
    }

    // Idle: the game settled, the idle poll running.
    waitFor([&] { return form.CanPlay(); }, 10000, "a settled game");
    QTest::qWait(500);
    const double idleCpu0 = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QTest::qWait(5000);
    const double idleCpu = (cpuSeconds() - idleCpu0) / (static_cast<double>(idle.nsecsElapsed()) / 1e9) * 100.0;

    std::sort(spins.begin(), spins.end());
    std::sort(cpu.begin(), cpu.end());
    auto median = [](const std::vector<double>& v) { return v[v.size() / 2]; };
    std::printf("screen                      %dx%d\n", screen.width(), screen.height());
    std::printf("spin time, bet to last stop min %.3f s, median %.3f s, max %.3f s (20 spins)\n", spins.front(),
                median(spins), spins.back());
    std::printf("CPU during a spin            median %.1f %%, max %.1f %% of one core\n", median(cpu), cpu.back());
    std::printf("CPU while idle               %.2f %% of one core (5 s)\n", idleCpu);
    std::printf("start-up to first frame      %.3f s\n", startupS);
    form.QuitCommand_Click();
    shell.refreshAll();
    return 0;
}
