// The animation tick source and the shared counter and clock arithmetic.
#include "reels/HighResTimer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace marroway {

namespace TimerMath {

int32_t intervalTicks(int32_t milliseconds, int64_t frequency) {
    // frequency = 1000 a + b: ms x f / 1000 = ms x a + ms x b / 1000. The second
    // part lies between 0 and ms, so |ms x a| alone decides whether the result
    // leaves the 32-bit range, and it is only multiplied out when it fits.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (frequency <= 0) return 0;
    const int64_t ms = milliseconds;
    const int64_t a = frequency / 1000;
    const int64_t b = frequency % 1000;
    const int64_t absMs = ms < 0 ? -ms : ms;
    if (a > 0 && absMs > (kMax + 1) / a)
        return ms < 0 ? static_cast<int32_t>(kMin) : static_cast<int32_t>(kMax);
    const int64_t product = ms * b;  // |ms| < 2^32 and b < 1000: fits
    int64_t part = product / 1000;
    if (product % 1000 != 0 && product < 0) --part;  // floor, not toward zero
    return static_cast<int32_t>(std::clamp(ms * a + part, kMin, kMax));
}

int32_t lowHalf(int64_t count) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(count)));
}

int32_t highHalf(int64_t count) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(count) >> 32));
}

namespace {
int sign(int32_t v) {
    return (v > 0) - (v < 0);
}
}  // namespace

bool counterElapsed(int64_t mark, int64_t now, double ticks) {
    if (highHalf(mark) != highHalf(now)) return true;
    const int32_t lowMark = lowHalf(mark);
    const int32_t lowNow = lowHalf(now);
    if (sign(lowMark) != sign(lowNow)) return true;
    return static_cast<double>(int64_t{lowNow} - lowMark) > ticks;
}

int64_t counterWakeAt(int64_t mark, double ticks) {
    const uint64_t m = static_cast<uint64_t>(mark);
    const int32_t low = lowHalf(mark);
    // The end of the stretch over which high half and low sign stay as at the mark.
    uint64_t regionEnd = m + 1;
    if (low > 0) regionEnd = (m & ~uint64_t{0xFFFFFFFF}) + 0x80000000u;
    if (low < 0) regionEnd = (m & ~uint64_t{0xFFFFFFFF}) + 0x100000000u;
    if (!(ticks >= 0.0)) return mark;
    const double capped = std::min(ticks, 8589934592.0);  // beyond 2^33 the region ends first
    const uint64_t threshold = m + static_cast<uint64_t>(capped) + 1;
    return static_cast<int64_t>(std::min(threshold, regionEnd));
}

float clockDifference(float now, float mark) {
    float d = now - mark;
    if (d < 0.0f) d += kSecondsPerDay;
    return d;
}

bool clockPoll(DayClock& clock, EventPump& events, float& lastFireClock, float intervalSeconds) {
    const float t = clock.secondsOfDay();
    if (lastFireClock == 0.0f) lastFireClock = t;
    if (clockDifference(t, lastFireClock) > intervalSeconds) {
        lastFireClock = t;
        return true;
    }
    // No wake-up hint: it is given in counter ticks, and there is no counter.
    events.processEvents();
    return false;
}

}  // namespace TimerMath

HighResTimer::HighResTimer(Counter& counter, DayClock& clock, EventPump& events,
                           std::function<void()> onTimer)
    : counter_(counter), clock_(clock), events_(events), onTimer_(std::move(onTimer)) {}

void HighResTimer::HighResTimerInit(int32_t milliseconds) {
    int64_t frequency = 0;
    // A counter that reports no positive rate cannot time anything: use the clock.
    if (counter_.queryFrequency(frequency) && frequency > 0) {
        UsesCounter = true;
        IntervalTicks = TimerMath::intervalTicks(milliseconds, frequency);
    } else {
        UsesCounter = false;
    }
    IntervalSeconds = static_cast<float>(milliseconds / 1000.0);
    WakeCount = TimerMath::counterWakeAt(LastFireCount, IntervalTicks);
    Enabled = false;
}

bool HighResTimer::PollTimer() {
    if (!Enabled) {
        events_.processEvents();
        return false;
    }
    const bool fired = UsesCounter ? CounterElapsed() : ClockElapsed();
    if (fired && onTimer_) onTimer_();
    if (fired && Enabled && UsesCounter) {
        if (quietAhead_) RunQuietTicks();
        // The next wait is known the moment a tick fires: say so at once, so
        // the events let run after this tick can sleep (or, in virtual time,
        // jump) straight to the next one instead of polling once more to learn it.
        events_.expectWakeAt(WakeCount);
    }
    return fired;
}

// Each tick would fire the moment the counter reaches the wake-up value of
// the one before. The quiet ticks that fire before anything else falls due
// run at once, at the last one's moment. A mark whose low half is 0 is taken
// again by the next poll, which does not fire: the run stops there.
void HighResTimer::RunQuietTicks() {
    const int32_t ahead = quietAhead_();
    if (ahead <= 0) return;
    const int64_t limit = events_.quietUntil();
    int64_t mark = LastFireCount, wake = WakeCount;
    int32_t ticks = 0;
    while (ticks < ahead && wake < limit && wake > mark && TimerMath::lowHalf(mark) != 0) {
        const int64_t step = wake - mark;
        if (step == int64_t{IntervalTicks} + 1) {
            // While the high half and the low sign stay as at the mark, each
            // wait is one interval and one count: those ticks are counted out
            // in one step, up to the end of that stretch and short of the limit.
            const uint64_t high = static_cast<uint64_t>(mark) & ~uint64_t{0xFFFFFFFF};
            const auto stretchEnd =
                static_cast<int64_t>(high + (TimerMath::lowHalf(mark) > 0 ? 0x80000000u : 0x100000000u));
            const int64_t regular =
                std::min({int64_t{ahead - ticks}, (stretchEnd - mark) / step, (limit - 1 - mark) / step});
            if (regular >= 1) {
                mark += regular * step;
                wake = TimerMath::counterWakeAt(mark, IntervalTicks);
                ticks += static_cast<int32_t>(regular);
                continue;
            }
        }
        mark = wake;
        wake = TimerMath::counterWakeAt(mark, IntervalTicks);
        ++ticks;
    }
    if (ticks == 0) return;
    events_.expectWakeAt(mark);
    events_.processEvents();  // nothing is due before: this moves the clock alone
    LastFireCount = mark;
    WakeCount = wake;
    if (runQuiet_) runQuiet_(ticks);
}

// The counter's interval test on the tick source's mark, with the mark's
// wake-up value kept: from the mark up to that value the test is one
// comparison, and the value is worked out once a tick instead of at every poll.
// The first poll after start-up (low half 0) takes the mark.
bool HighResTimer::CounterElapsed() {
    using namespace TimerMath;
    const int64_t now = counter_.queryCounter();
    if (lowHalf(LastFireCount) == 0) {
        LastFireCount = now;
        WakeCount = counterWakeAt(now, IntervalTicks);
    }
    const bool elapsed =
        now >= LastFireCount ? now >= WakeCount : counterElapsed(LastFireCount, now, IntervalTicks);
    if (elapsed) {
        LastFireCount = now;
        WakeCount = counterWakeAt(now, IntervalTicks);
        return true;
    }
    events_.expectWakeAt(WakeCount);
    events_.processEvents();
    return false;
}

bool HighResTimer::ClockElapsed() {
    return TimerMath::clockPoll(clock_, events_, LastFireClock, IntervalSeconds);
}

}  // namespace marroway
