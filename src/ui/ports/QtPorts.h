// The real ports of the desktop game: a monotonic 10 MHz counter and the day
// clock, the Qt event loop with its wake-up hint, Qt timers, sounds, the
// system-seeded random source and Qt message boxes.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator64>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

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

  private:
    Counter& counter_;
    int64_t frequency_ = 0;
    int64_t wakeAt_ = -1;
};

// Screen timers on QTimer. After every firing the owner's refresh hook runs,
// so the windows show what the handler changed.
class QtTimerFactory final : public TimerFactory {
  public:
    explicit QtTimerFactory(std::function<void()> afterFire = {}) : afterFire_(std::move(afterFire)) {}
    std::unique_ptr<ScreenTimer> create(int intervalMs, std::function<void()> onFire) override;
    void setAfterFire(std::function<void()> hook) { afterFire_ = std::move(hook); }

  private:
    std::function<void()> afterFire_;
};

// Plays the game's WAV files (see SoundFiles.h), each loaded once. Files are
// looked up in the current folder, then beside the executable, then in the
// installed data folder. Without an audio device or a file, nothing plays.
class QtSoundPlayer final : public QObject, public SoundPlayer {
  public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(Sound sound) override;
    void setVolume(int percent) override;
    // Where a sound file is found; empty when nowhere.
    static QString locate(const QString& fileName);
    static QStringList searchFolders();
    // Sees every sound the game asks for, played or not (for benchmarks).
    void setObserver(std::function<void(Sound)> observer) { observer_ = std::move(observer); }

  private:
    bool haveDevice_ = false;
    float volume_ = 1.0f;  // linear gain of every effect
    std::function<void(Sound)> observer_;
    std::array<QSoundEffect*, kSoundCount> effects_{};  // null until loaded, or for a file that is not there
    std::array<bool, kSoundCount> looked_{};            // the file has been looked for
};

// One generator for the whole run, seeded once from the system's entropy.
class QtRandomSource final : public RandomSource {
  public:
    QtRandomSource();
    // The same generator seeded from a fixed number: a test of its draws can
    // then be repeated exactly.
    explicit QtRandomSource(uint64_t seed);
    double next() override;

  private:
    static QRandomGenerator64 seeded();
    QRandomGenerator64 generator_;
};

class QtMessageBoxes final : public MessageBoxes {
  public:
    // Boxes open over the active window of the game, or this one.
    explicit QtMessageBoxes(std::function<QWidget*()> parent = {}) : parent_(std::move(parent)) {}
    [[noreturn]] void showFatal(std::string_view text, std::string_view title) override;
    void showMessage(std::string_view text, std::string_view title) override;
    bool askYesNo(std::string_view text, std::string_view title) override;
    void setParent(std::function<QWidget*()> parent) { parent_ = std::move(parent); }
    // Runs after a box closes: the window under it has been uncovered.
    void setAfterClose(std::function<void()> hook) { afterClose_ = std::move(hook); }

  private:
    QWidget* parent() const;
    std::function<QWidget*()> parent_;
    std::function<void()> afterClose_;
};

}  // namespace marroway
