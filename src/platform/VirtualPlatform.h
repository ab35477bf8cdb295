// Virtual implementations of every port: a virtual clock and timer queue that
// jump straight to the next deadline, an in-memory store, a seeded random
// source, and null or recording surfaces, sounds and message boxes.
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Ports.h"

namespace marroway {

// Virtual time in nanoseconds. The counter runs at a chosen frequency and the
// day clock starts at a chosen second of the day and wraps at midnight.
class VirtualTime final : public Counter, public DayClock, public EventPump, public TimerFactory {
  public:
    explicit VirtualTime(int64_t counterFrequency = 10'000'000, double startSecondsOfDay = 12 * 3600.0);

    bool queryFrequency(int64_t& ticksPerSecond) override;
    int64_t queryCounter() override;
    float secondsOfDay() override;
    // Runs the timers that are due. When none is, time passes as it would in
    // a busy loop: up to the moment a busy-waiter said it expects (or the next
    // timer, if that comes first); without such a word, a second idle pass at
    // the same moment moves time on by one microsecond.
    void processEvents() override;
    // The top-level event loop: moves time to the next due event and runs it.
    void step();
    void expectWakeAt(int64_t counterValue) override;
    std::unique_ptr<ScreenTimer> create(int intervalMs, std::function<void()> onFire) override;

    int64_t nowNs() const { return nowNs_; }
    double nowMs() const { return static_cast<double>(nowNs_) / 1e6; }
    // Moves time forward by the given amount, running every timer due on the way.
    void advanceMs(double ms);
    void advanceNs(int64_t ns);
    // Steps the event loop until the predicate holds; false if maxMs of virtual time pass first.
    bool runUntil(const std::function<bool()>& done, double maxMs);
    void setCounterAvailable(bool available) { counterAvailable_ = available; }
    void setCounterValue(int64_t ticks);  // moves time so the counter reads this value

  private:
    struct Slot {
        int64_t intervalNs = 0;
        int64_t deadline = 0;
        bool armed = false;
        bool firing = false;
        std::function<void()> onFire;
    };
    class Timer;

    Slot* nextDue(int64_t limit);
    bool runDue(int64_t at);
    void fire(Slot& slot);
    int64_t nextEventTime() const;
    // Earliest deadline of an armed timer not in its handler.
    int64_t earliestTimer() const {
        if (dirty_) findEarliest();
        return earliest_;
    }
    void findEarliest() const;

    int64_t nowNs_ = 0;
    int64_t counterBaseTicks_ = 1'000'003;  // counter value at time 0: set, positive, not at a boundary
    int64_t frequency_;
    int64_t nsPerTick_;  // when the frequency divides a second evenly, else 0
    double startSecondsOfDay_;
    bool counterAvailable_ = true;
    int64_t wakeAtNs_ = -1;
    int64_t idleAtNs_ = -1;
    static constexpr int64_t kSpinNs = 1000;
    std::vector<std::unique_ptr<Slot>> slots_;
    mutable int64_t earliest_ = 0;
    mutable bool dirty_ = true;
};

// A surface that draws nothing; images get increasing handles.
class NullSurface : public ReelSurface {
  public:
    SymbolImage makeSymbolImage(int16_t symbol) override;
    void releaseImage(int) override {}
    void copyImage(int, int, int, int, int, int, int) override {}
    void copyWithin(int, int, int, int, int, int) override {}
    void setDrawWidth(int pixels) override { width_ = pixels; }
    int drawWidth() const override { return width_; }
    void drawLine(float, float, float, float, Rgb) override {}
    void drawBox(int, int, int, int, Rgb) override {}

  protected:
    int nextHandle_ = 1;
    int width_ = 1;
};

// A surface that records every drawing call and keeps a coarse model of the
// picture: what (image, source row) each 32-pixel band of each column shows.
class RecordingSurface final : public NullSurface {
  public:
    struct Line {
        float x1, y1, x2, y2;
        Rgb colour;
        int width;
    };
    struct Box {
        int x1, y1, x2, y2;
        Rgb colour;
        int width;
    };
    SymbolImage makeSymbolImage(int16_t symbol) override;
    void releaseImage(int handle) override;
    void copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) override;
    void copyWithin(int sx, int sy, int w, int h, int dx, int dy) override;
    void drawLine(float x1, float y1, float x2, float y2, Rgb colour) override;
    void drawBox(int x1, int y1, int x2, int y2, Rgb colour) override;

    // The symbol whose picture fills the 128-pixel cell at (x, y), or -1 when
    // the cell does not show one whole upright picture.
    int symbolAt(int x, int y) const;
    // Forgets the picture, as when another window covered the surface.
    void clearPicture() { bands_.clear(); }

    std::vector<Line> lines;
    std::vector<Box> boxes;
    int imageCopies = 0;
    int scrolls = 0;
    int liveImages = 0;

  private:
    struct Band {
        int handle = 0;
        int sourceY = -1;
    };
    std::map<int, int16_t> imageSymbols_;
    std::map<std::pair<int, int>, Band> bands_;  // keyed by (x, y) of 32-pixel bands
};

class RecordingSound final : public SoundPlayer {
  public:
    void play(std::string_view fileName) override { played.emplace_back(fileName); }
    std::vector<std::string> played;
};

// The store in memory. With failWrites set, every write fails as on a full disk.
class MemorySettings final : public SettingsStore {
  public:
    StoreResult<std::optional<std::string>> read(std::string_view app, std::string_view section,
                                                 std::string_view key) override;
    StoreResult<std::string> update(std::string_view app, std::string_view section, std::string_view key,
                                    const Change& change) override;
    bool failWrites = false;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

// xoshiro256** seeded through splitmix64: the same seed gives the same games everywhere.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed = 1);
    double next() override;

  private:
    uint64_t s_[4];
};

// Hands out queued values first, then a fixed fallback; for tests that need
// known stops (queue a game's six stop draws before it starts).
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<double> values = {}, double fallback = 0.5)
        : queue_(values.begin(), values.end()), fallback_(fallback) {}
    double next() override;
    void push(const std::vector<double>& more) { queue_.insert(queue_.end(), more.begin(), more.end()); }
    size_t queued() const { return queue_.size(); }

  private:
    std::deque<double> queue_;
    double fallback_;
};

struct FatalStop : std::runtime_error {
    FatalStop(std::string message, std::string boxTitle)
        : std::runtime_error(message), text(std::move(message)), title(std::move(boxTitle)) {}
    std::string text;
    std::string title;
};

class VirtualBoxes final : public MessageBoxes {
  public:
    void showFatal(std::string_view text, std::string_view title) override;
    void showMessage(std::string_view text, std::string_view title) override;
    bool askYesNo(std::string_view text, std::string_view title) override;
    bool answerYes = true;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

// All virtual ports in one place.
struct VirtualPlatform {
    explicit VirtualPlatform(uint64_t seed = 1) : time(1'000'000'000), random(seed) {}
    VirtualTime time;  // a nanosecond counter, as on Linux
    NullSurface nullSurface;
    RecordingSound sound;
    MemorySettings settings;
    SeededRandom random;
    VirtualBoxes boxes;

    Ports ports(ReelSurface& surface) {
        return Ports{time, time, time, time, surface, sound, settings, random, boxes};
    }
    Ports ports() { return ports(nullSurface); }
};

}  // namespace marroway
