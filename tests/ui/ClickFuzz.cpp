// Seeded random clicks on the real windows, in virtual time, with the game's
// invariants checked after every event: whatever is on top takes the click
// (the main screen, the player menu, the score card, the game recall, the
// meters, a message box answered at random), weighted towards the controls.
// Now and then the game is rebuilt on the same store, as after a kill, at
// whatever moment it stands: a spin, a count-up, a double-up. It must come
// back with the balance, the pending win and the game in flight it had.
//
// usage: ui_click_fuzz [--clicks N] [--seed S]      exit status 1 on a broken invariant
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "math/Credits.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

// Counts how deep "let pending events run" nests: only one tick loop may
// drive the reels, so a poll never runs inside another.
class CountingPump final : public EventPump {
  public:
    explicit CountingPump(VirtualTime& time) : time_(time) {}
    void processEvents() override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        time_.processEvents();
        --depth;
    }
    void expectWakeAt(int64_t counterValue) override { time_.expectWakeAt(counterValue); }
    int depth = 0;
    int maxDepth = 0;

  private:
    VirtualTime& time_;
};

class Fuzzer {
  public:
    Fuzzer(uint64_t seed, long clicks)
        : rng_(seed),
          clicksWanted_(clicks),
          pump_(time_),
          gameRandom_(seed ^ 0x5eedULL),
          shell_(makeShell()) {}

    int run() {
        shell_->start();
        QTimer driver;
        driver.setInterval(0);
        QObject::connect(&driver, &QTimer::timeout, [&] { step(); });
        driver.start();
        while (clicks_ < clicksWanted_ && failures_ == 0 && !shell_->form().view().closeRequested)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        driver.stop();
        std::printf(
            "%ld clicks, %.0f s of game time, %d games, %d message boxes, %d restarts (%d in a spin, %d in a "
            "double-up), max poll depth %d, %s\n",
            clicks_, time_.nowMs() / 1000.0, games_, boxes_, restarts_, restartsInSpin_, restartsInGamble_,
            pump_.maxDepth, failures_ ? "FAILED" : "all invariants held");
        return failures_ ? 1 : 0;
    }

  private:
    std::unique_ptr<GameShell> makeShell() {
        return std::make_unique<GameShell>(dir_.path(),
                                           ShellOverrides{&gameRandom_, &time_, &time_, &pump_, &time_});
    }

    // The game rebuilt on the same store, as after a kill: nothing it held may be lost.
    void restart() {
        const Form1View& before = shell_->form().view();
        // Between games a start comes back in "Credits": "Percent"'s figures hold no credits and start at 0.
        const bool percentEnds =
            PlayCycle::startChoices(shell_->form().saved()).gameType != shell_->form().saved().gameType;
        const int32_t credits = percentEnds ? 0 : before.game.figures.played;
        const int32_t won = percentEnds ? 0 : before.game.figures.lblWonValue;
        const int32_t stake = before.spin ? before.spin->stake : -1;
        const bool gambling = shell_->form().doubleUpOpen();
        restartsInSpin_ += before.spin ? 1 : 0;
        restartsInGamble_ += gambling ? 1 : 0;
        shell_.reset();
        shell_ = makeShell();
        shell_->start();
        ++restarts_;
        const Form1View& after = shell_->form().view();
        if (after.game.figures.played != credits || after.game.figures.lblWonValue != won)
            fail("a restart found " + std::to_string(after.game.figures.played) + " credits and a win of " +
                 std::to_string(after.game.figures.lblWonValue) + " where there were " +
                 std::to_string(credits) + " and " + std::to_string(won));
        if ((after.spin ? after.spin->stake : -1) != stake) fail("a restart lost the game in flight");
        if (shell_->form().doubleUpOpen() != gambling) fail("a restart lost the double-up");
        wasGambling_ = false;
    }

    void fail(const std::string& what) {
        if (failures_++ == 0)
            std::fprintf(stderr, "invariant broken after click %ld: %s\n", clicks_, what.c_str());
    }

    int64_t meter(const char* key) {
        auto r = shell_->store().read("Marroway", "meters", key);
        if (!r || !r.value()) return 0;
        return std::strtoll(r.value()->c_str(), nullptr, 10);
    }

    void check() {
        const Form1View& v = shell_->form().view();
        const Figures& f = v.game.figures;
        // Meters only ever grow, and in "Credits" the balance is what they say it is.
        std::map<std::string, int64_t> now;
        for (const char* key : {"CredIn", "CredOut", "CredPlayed", "CredWon"}) {
            now[key] = meter(key);
            if (now[key] < meters_[key]) fail(std::string(key) + " went down");
        }
        // A gamble's stake is not collected while the gamble runs: its result comes back once, later.
        const bool gambling = shell_->form().doubleUpOpen();
        if (gambling && wasGambling_ && now["CredWon"] != meters_["CredWon"])
            fail("a win was collected during a gamble");
        wasGambling_ = gambling;
        meters_ = now;
        if (v.game.GameType == kCreditsType) {
            // The pending win reaches Won when it is collected and the stake of a game
            // in flight is in Played: what the meters hold for the player is the
            // balance, and balance + pending win + stake in flight is what the player has.
            const int64_t expected = now["CredIn"] - now["CredOut"] - now["CredPlayed"] + now["CredWon"];
            if (f.played != expected)
                fail("balance " + std::to_string(f.played) + " but the meters say " +
                     std::to_string(expected));
            if (f.played < 0 || f.lblWonValue < 0) fail("negative credits");
        }
        if (f.scored < 0 || !std::isfinite(f.percent) || f.percent < 0) fail("a figure out of its range");
        if (v.game.FreeGamesLeft < -1) fail("FreeGamesLeft below -1");
        if (v.countUp.remaining() < 0) fail("count-up below 0");
        if (pump_.maxDepth > 1) fail("a tick loop ran inside another");
    }

    QPoint pointIn(const QRect& r, const QRect& control) {
        // Half the clicks anywhere, half on a control.
        std::uniform_int_distribution<int> coin(0, 1);
        const QRect& area = coin(rng_) && !control.isEmpty() ? control : r;
        std::uniform_int_distribution<int> x(area.left(), area.right()), y(area.top(), area.bottom());
        return QPoint(x(rng_), y(rng_));
    }

    // A click where a person would click: on whatever child stands at the point.
    static void clickAt(QWidget* w, QPoint p) {
        QWidget* target = w->childAt(p);
        if (!target) target = w;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, p));
    }

    template <class W>
    QRect randomChild(W* w) {
        const auto buttons = w->template findChildren<QAbstractButton*>();
        if (buttons.isEmpty()) return {};
        std::uniform_int_distribution<qsizetype> pick(0, buttons.size() - 1);
        QAbstractButton* b = buttons[pick(rng_)];
        return QRect(b->mapTo(w, QPoint(0, 0)), b->size());
    }

    // The driver's timer decides the next action and queues it: a message
    // box that the action opens runs its own loop outside the driver, which
    // goes on firing and answers it; the covering screens are windows the
    // next action clicks on.
    void step() {
        if (queued_) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && running_ > 0) return;  // an action is still on its way
        queued_ = true;
        QTimer::singleShot(0, [this] {
            queued_ = false;
            ++running_;
            act();
            --running_;
        });
    }

    void act() {
        ++clicks_;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // A message box, wherever it was opened from: answered at random.
            ++boxes_;
            const auto buttons = box->buttons();
            std::uniform_int_distribution<qsizetype> pick(0, buttons.size() - 1);
            QTest::mouseClick(buttons[pick(rng_)], Qt::LeftButton);
            return;
        }
        if (auto* card = dynamic_cast<ScoreCardWindow*>(modal)) {
            const QRect exit = card->deviceRect(card->controls().at(0).rect);
            clickAt(card, pointIn(card->rect(), exit));
            if (QApplication::activeModalWidget() == card) advance();
            return;
        }
        if (auto* screen = dynamic_cast<DisplayWindow*>(modal)) {
            // The game recall or the meters: a click on one of their drawn
            // buttons; they change nothing while the game runs on behind them.
            const auto controls = screen->controls();
            std::uniform_int_distribution<size_t> pick(0, controls.size() - 1);
            clickAt(screen, pointIn(screen->rect(), screen->deviceRect(controls[pick(rng_)].rect)));
            check();
            if (QApplication::activeModalWidget() == screen) advance();
            return;
        }
        if (modal) {
            clickAt(modal, pointIn(modal->rect(), randomChild(modal)));
            check();
            if (QApplication::activeModalWidget() == modal) advance();
            return;
        }
        if (std::uniform_int_distribution<int>(0, 99)(rng_) == 0) {
            restart();
            check();
            return;
        }
        MenuWindow* menu = shell_->menuWindow();
        DoubleUpWindow* du = shell_->doubleUpWindow();
        std::uniform_int_distribution<int> which(0, 2);
        if (du && du->isVisible()) {
            const auto controls = du->controls();
            std::uniform_int_distribution<size_t> pick(0, controls.size() - 1);
            const auto& c = controls[pick(rng_)];
            const QRect control(du->toWindow(c.rect.topLeft()).toPoint(),
                                du->toWindow(c.rect.bottomRight()).toPoint());
            clickAt(du, pointIn(du->rect(), control));
        } else if (menu && menu->isVisible() && which(rng_) == 0) {
            clickAt(menu, pointIn(menu->rect(), randomChild(menu)));
        } else {
            GameWindow& w = shell_->window();
            const auto controls = w.controls();
            std::uniform_int_distribution<size_t> pick(0, controls.size() - 1);
            const auto& c = controls[pick(rng_)];
            const QRect control(w.toWindow(c.rect.topLeft()).toPoint(),
                                w.toWindow(c.rect.bottomRight()).toPoint());
            QPoint at = pointIn(w.rect(), control);
            // Quit would end the run: a click there goes to the middle of the reels instead.
            for (const auto& q : controls)
                if (q.name == "QuitCommand" && q.rect.contains(w.toDisplay(at)))
                    at = w.toWindow({400, 300}).toPoint();
            clickAt(&w, at);
        }
        check();
        advance();
    }

    // Lets game time pass between clicks, unless a box or the card waits
    // inside the game's own time.
    void advance() {
        if (inTime_ || QApplication::activeModalWidget()) return;
        std::uniform_int_distribution<int> ms(0, 400);
        inTime_ = true;
        const bool wasReady = shell_->form().view().IsReady;
        time_.advanceMs(ms(rng_));
        if (wasReady && !shell_->form().view().IsReady) ++games_;
        inTime_ = false;
        shell_->refreshAll();
        check();
    }

    std::mt19937_64 rng_;
    long clicksWanted_;
    long clicks_ = 0;
    int games_ = 0;
    int boxes_ = 0;
    int failures_ = 0;
    int restarts_ = 0, restartsInSpin_ = 0, restartsInGamble_ = 0;
    bool queued_ = false;
    int running_ = 0;
    bool inTime_ = false;
    bool wasGambling_ = false;
    std::map<std::string, int64_t> meters_;
    QTemporaryDir dir_;
    VirtualTime time_{10'000'000};
    CountingPump pump_;
    SeededRandom gameRandom_;
    std::unique_ptr<GameShell> shell_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at every window what it cannot do; the fuzzer's own lines matter.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg || type == QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    long clicks = 10000;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--clicks")
            clicks = std::strtol(argv[i + 1], nullptr, 10);
        else if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: ui_click_fuzz [--clicks N] [--seed S]\n");
            return 2;
        }
    }
    Fuzzer fuzzer(seed, clicks);
    return fuzzer.run();
}
