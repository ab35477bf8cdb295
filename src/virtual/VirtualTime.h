// The virtual clock, counter, event pump and timer queue of tests and tools:
// time jumps straight to the next deadline, so a spin costs no wall time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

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
    // The counter's reading when the next timer falls due (the largest value
    // when none is armed); none when skipping is switched off.
    int64_t quietUntil() override;
    // Off: a busy-waiter is never told it may take quiet moments at once
    // (for tests that compare both ways).
    void setSkipsQuietTicks(bool skips) { skipsQuiet_ = skips; }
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
    int64_t nextEventTime();
    int64_t counterAt(int64_t ns) const;
    // Earliest deadline of an armed timer not in its handler.
    int64_t earliestTimer() {
        if (dirty_) findEarliest();
        return earliest_;
    }
    void findEarliest();

    int64_t nowNs_ = 0;
    int64_t counterBaseTicks_ = 1'000'003;  // counter value at time 0: set, positive, not at a boundary
    int64_t frequency_;
    int64_t nsPerTick_;              // when the frequency divides a second evenly, else 0
    uint64_t tickReciprocal_ = 0;    // see the constructor
    int64_t reciprocalLimitNs_ = 0;  // times from here on are divided plainly
    double startSecondsOfDay_;
    bool counterAvailable_ = true;
    bool skipsQuiet_ = true;
    int64_t wakeAtNs_ = -1;
    int64_t idleAtNs_ = -1;
    static constexpr int64_t kSpinNs = 1000;
    std::deque<Slot> slots_;  // in place, for a quick scan; a deque never moves them
    int64_t earliest_ = 0;
    Slot* earliestSlot_ = nullptr;  // the slot of that deadline, the first made among equals
    bool dirty_ = true;
};

}  // namespace marroway
