// The real ports of the desktop game: a monotonic 10 MHz counter and the day
// clock, the Qt event loop with its wake-up hint, Qt timers, sounds, the
// system-seeded random source and Qt message boxes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ports.h"

class QSoundEffect;

namespace marroway {

// A nanosecond monotonic clock divided down to 10 MHz: fast enough for 10 ms
// ticks, slow enough that the low half of the count rarely changes sign.
class QtCounter final : public Counter {
  public:
    static constexpr int64_t kFrequency = 10'000'000;
    QtCounter();
    bool queryFrequency(int64_t& ticksPerSecond) override;
    int64_t queryCounter() override;

  private:
    QElapsedTimer timer_;
    int64_t base_;
};

class QtDayClock final : public DayClock {
  public:
    float secondsOfDay() override;
};

// "Let pending events run". When a poller says when its wait on the counter
// ends, the pump sleeps in the event loop until about a millisecond before,
// then lets events run once and sleeps the rest precisely, instead of
// spinning a core through the whole wait.
class QtEventPump final : public EventPump {
  public:
    explicit QtEventPump(Counter& counter);
    void processEvents() override;
    void expectWakeAt(int64_t counterValue) override { wakeAt_ = counterValue; }
    // Runs first whenever the game lets events run: the reels' frame goes out then.
    void setBeforeEvents(std::function<void()> hook) { beforeEvents_ = std::move(hook); }

  private:
    std::function<void()> beforeEvents_;
    Counter& counter_;
    int64_t frequency_ = 0;
    int64_t wakeAt_ = -1;
    int64_t leadNs_ = 1'000'000;  // leave the event loop this early
    int64_t spinNs_ = 120'000;    // and the sleep this early: waking takes time
};

// Screen timers on QTimer. After every firing the owner's refresh hook runs,
// so the windows show what the handler changed. A timer told when its firings
// change nothing stops waking up meanwhile; any firing of these timers, and
// recheckAll() (after every click), lets it resume on its grid.
class QtTimerFactory final : public TimerFactory {
  public:
    explicit QtTimerFactory(std::function<void()> afterFire = {}) : afterFire_(std::move(afterFire)) {}
    ~QtTimerFactory() override;
    std::unique_ptr<ScreenTimer> create(int intervalMs, std::function<void()> onFire) override;
    void setAfterFire(std::function<void()> hook) { afterFire_ = std::move(hook); }
    void recheckAll();

  private:
    friend class QtScreenTimer;
    std::function<void()> afterFire_;
    std::vector<ScreenTimer*> timers_;
};

// Plays the game's WAV files (see SoundFiles.h), each loaded once. Files are
// looked up in the current folder, then beside the executable, then in the
// data folder found from the executable's. Without an audio device or a file,
// nothing plays.
class QtSoundPlayer final : public QObject, public SoundPlayer {
  public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(Sound sound) override;
    void setVolume(int percent) override;
    bool canPlay(Sound sound) const override;
    void alert() override;
    // Where a sound file is found; empty when nowhere.
    static QString locate(const QString& fileName);
    static QStringList searchFolders();
    // The game's sound files found in none of those folders.
    static QStringList missingFiles();
    // Sees every sound the game asks for, played or not (for benchmarks).
    void setObserver(std::function<void(Sound)> observer) { observer_ = std::move(observer); }

  private:
    bool haveDevice_ = false;
    float volume_ = 1.0f;  // linear gain of every effect
    std::function<void(Sound)> observer_;
    void load(size_t i) const;
    // Loaded on first use, also by the const canPlay().
    mutable std::array<QSoundEffect*, kSoundCount> effects_{};  // null until loaded, or for a missing file
    mutable std::array<bool, kSoundCount> looked_{};            // the file has been looked for
};

// Every draw comes from the operating system's cryptographic generator
// (getrandom on Linux): no state of the game's own that a player could learn
// from the outcomes he sees and so foretell the next ones.
class QtRandomSource final : public RandomSource {
  public:
    double next() override;
};

class QtMessageBoxes final : public MessageBoxes {
  public:
    // Boxes open over the active window of the game, or this one.
    explicit QtMessageBoxes(std::function<QWidget*()> parent = {}) : parent_(std::move(parent)) {}
    // Each box says its message in the player's language (Language.h).
    [[noreturn]] void showFatal(const Message& text, const Message& title) override;
    void showMessage(const Message& text, const Message& title) override;
    void showWarning(const Message& text, const Message& title) override;
    bool askYesNo(const Message& text, const Message& title) override;
    bool askRetryOrQuit(const Message& text, const Message& title) override;
    int askThreeWay(const Message& text, const Message& title,
                    const std::array<Message, 3>& buttons) override;
    void setParent(std::function<QWidget*()> parent) { parent_ = std::move(parent); }
    // Runs after a box closes: the window under it has been uncovered.
    void setAfterClose(std::function<void()> hook) { afterClose_ = std::move(hook); }
    // Dresses each box before it shows.
    void setStyle(std::function<void(QWidget&)> hook) { style_ = std::move(hook); }

  private:
    QWidget* parent() const;
    int ask(int icon, const Message& text, const Message& title, int buttons);
    std::function<QWidget*()> parent_;
    std::function<void(QWidget&)> style_;
    std::function<void()> afterClose_;
};

}  // namespace marroway
