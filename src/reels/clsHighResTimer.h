// The stopwatch: a mark and the question whether more than a given time has
// passed since it. The double-up screen waits on it between guesses.
#pragma once

#include <cstdint>

#include "platform/Ports.h"

namespace marroway {

class clsHighResTimer {
  public:
    // Reads the counter frequency once; without a counter it works on the clock.
    clsHighResTimer(Counter& counter, DayClock& clock, EventPump& events);

    // Sets the interval for Elapsed; leaves Enabled as it is.
    void HighResTimerInit(int32_t milliseconds);
    // One poll of the interval, like HighResTimer::PollTimer but without a handler.
    bool Elapsed();
    bool Enabled = false;

    void SetTimeMark();
    // True once more than the given time has passed since SetTimeMark. It does
    // not process events: the caller yields between calls.
    bool TimeUp(int16_t milliseconds);

    bool usesCounter() const { return UsesCounter; }
    int64_t frequency() const { return Frequency; }
    int32_t intervalTicks() const { return IntervalTicks; }
    float intervalSeconds() const { return IntervalSeconds; }
    int64_t markCount() const { return MarkCount; }
    float markClock() const { return MarkClock; }

  private:
    bool CounterElapsed();
    bool ClockElapsed();

    Counter& counter_;
    DayClock& clock_;
    EventPump& events_;

    bool UsesCounter = false;
    int32_t IntervalTicks = 0;
    float IntervalSeconds = 0.0f;
    int64_t LastFireCount = 0;   // low half 0 = unset
    float LastFireClock = 0.0f;  // 0 = unset
    int64_t Frequency = 0;
    int64_t MarkCount = 0;
    float MarkClock = 0.0f;
};

}  // namespace marroway
