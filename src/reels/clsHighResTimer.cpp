// The stopwatch used by the double-up screen's waits.
#include "reels/clsHighResTimer.h"

#include <cmath>

#include "reels/HighResTimer.h"

namespace marroway {

clsHighResTimer::clsHighResTimer(Counter& counter, DayClock& clock, EventPump& events)
    : counter_(counter), clock_(clock), events_(events) {
    int64_t frequency = 0;
    // A counter that reports no positive rate cannot time anything: use the clock.
    UsesCounter = counter_.queryFrequency(frequency) && frequency > 0;
    Frequency = UsesCounter ? frequency : 0;
}

void clsHighResTimer::HighResTimerInit(int32_t milliseconds) {
    if (UsesCounter) IntervalTicks = TimerMath::intervalTicks(milliseconds, Frequency);
    IntervalSeconds = static_cast<float>(milliseconds / 1000.0);
}

bool clsHighResTimer::Elapsed() {
    if (!Enabled) {
        events_.processEvents();
        return false;
    }
    return UsesCounter ? CounterElapsed() : ClockElapsed();
}

void clsHighResTimer::SetTimeMark() {
    if (UsesCounter) {
        MarkCount = counter_.queryCounter();
    } else {
        MarkClock = clock_.secondsOfDay();
    }
}

bool clsHighResTimer::TimeUp(int16_t milliseconds) {
    if (!UsesCounter) {
        return static_cast<double>(TimerMath::clockDifference(clock_.secondsOfDay(), MarkClock)) >
               milliseconds / 1000.0;
    }
    const double ticks = std::floor(static_cast<double>(Frequency) * milliseconds / 1000.0);
    const int64_t now = counter_.queryCounter();
    if (TimerMath::counterElapsed(MarkCount, now, ticks)) return true;
    // Only a hint for a virtual event loop, so that the caller's next yield
    // ends at the moment the wait is over; no events are processed here.
    events_.expectWakeAt(TimerMath::counterWakeAt(MarkCount, ticks));
    return false;
}

bool clsHighResTimer::CounterElapsed() {
    return TimerMath::counterPoll(counter_, events_, LastFireCount, IntervalTicks);
}

bool clsHighResTimer::ClockElapsed() {
    return TimerMath::clockPoll(clock_, events_, LastFireClock, IntervalSeconds);
}

}  // namespace marroway
