// The 10 ms animation tick source, polled in a busy loop, and its interval
// arithmetic.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Ports.h"

namespace marroway {

// Counter and clock arithmetic of the tick source.
namespace TimerMath {

constexpr float kSecondsPerDay = 86400.0f;

// floor(milliseconds x frequency / 1000), exact for any frequency and clamped
// to the 32-bit range; 0 for a frequency of 0 or below.
int32_t intervalTicks(int32_t milliseconds, int64_t frequency);

// The signed 32-bit low half and the high half of a counter value.
int32_t lowHalf(int64_t count);
int32_t highHalf(int64_t count);

// The interval test on the counter: the high halves differ, the three-way
// signs of the low halves differ, or low(now) - low(mark) > ticks. The first
// two give an early tick at most once per 2^31 counter ticks.
bool counterElapsed(int64_t mark, int64_t now, double ticks);

// The first counter value after mark at which counterElapsed turns true, for
// the event loop's wake-up hint. For a counter at or past the mark (and less
// than 2^32 past it), counterElapsed(mark, now, t) is now >= counterWakeAt(mark, t).
int64_t counterWakeAt(int64_t mark, double ticks);

// Seconds from mark to now on the seconds-of-day clock. When now is below the
// mark the clock has passed midnight, so a day is added: waits keep their
// length across midnight. A clock set back by hand then counts as a long time
// passed, so a running wait ends and ticks resume at once.
float clockDifference(float now, float mark);

// ClockElapsed of the tick source, on the caller's mark. On a fire the mark
// moves to now; otherwise pending events run once.
bool clockPoll(DayClock& clock, EventPump& events, float& lastFireClock, float intervalSeconds);

}  // namespace TimerMath

class HighResTimer {
  public:
    HighResTimer(Counter& counter, DayClock& clock, EventPump& events, std::function<void()> onTimer);

    // Ticks that may run back to back: after each tick, `ahead` answers how
    // many of the ticks that follow change nothing that anything else could
    // see before the last of them, and `run` runs that many at once. Only
    // virtual time lets them (the event loop says nothing else falls due
    // meanwhile); they then take the counter's marks each would have taken.
    void setQuietTicks(std::function<int32_t()> ahead, std::function<void(int32_t)> run) {
        quietAhead_ = std::move(ahead);
        runQuiet_ = std::move(run);
    }

    // Sets the interval and leaves the tick source disabled.
    void HighResTimerInit(int32_t milliseconds);
    // One poll: true when the interval has elapsed and onTimer has run.
    bool PollTimer();

    bool Enabled = false;  // polls may fire; the reels spin while it is set

    bool usesCounter() const { return UsesCounter; }
    int32_t intervalTicks() const { return IntervalTicks; }
    float intervalSeconds() const { return IntervalSeconds; }
    int64_t lastFireCount() const { return LastFireCount; }
    float lastFireClock() const { return LastFireClock; }

  private:
    bool CounterElapsed();
    bool ClockElapsed();
    void RunQuietTicks();

    Counter& counter_;
    DayClock& clock_;
    EventPump& events_;
    std::function<void()> onTimer_;
    std::function<int32_t()> quietAhead_;
    std::function<void(int32_t)> runQuiet_;

    bool UsesCounter = false;
    int32_t IntervalTicks = 0;
    float IntervalSeconds = 0.0f;
    // Neither Init nor a change of Enabled resets these: from the second game
    // on the first poll fires at once.
    int64_t LastFireCount = 0;   // low half 0 = unset
    int64_t WakeCount = 0;       // counterWakeAt(LastFireCount, IntervalTicks)
    float LastFireClock = 0.0f;  // 0 = unset
};

}  // namespace marroway
