// The tick source in virtual time: interval arithmetic, the
// firing rule, the counter's half and sign rule, and the clock fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "reels/HighResTimer.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

constexpr int64_t kFrequency = 10'000'000;  // 100'000 ticks per 10 ms
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

struct TickSource {
    explicit TickSource(int64_t frequency = kFrequency, double startSecondsOfDay = 12 * 3600.0)
        : time(frequency, startSecondsOfDay) {}
    VirtualTime time;
    int ticks = 0;
    HighResTimer timer{time, time, time, [this] { ++ticks; }};
};

TEST(HighResTimerTest, IntervalIsFlooredAndNeverOverflows) {
    struct Case {
        int64_t frequency;
        int32_t ms;
        int32_t ticks;
    };
    const Case cases[] = {
        {10'000'000, 10, 100'000},
        {3'579'545, 10, 35'795},  // 35'795.45 drops its fraction
        {1'193'182, 10, 11'931},  // 11'931.82 is not rounded up
        {999, 10, 9},             // 9.99
        {1000, kMax32, kMax32},   // exact at the top of the range
        {1001, kMax32, kMax32},   // beyond it: held at the top
        {4'000'000'000'000'000'000, 10, kMax32},
        {1001, -10, -11},  // floor, not toward zero
    };
    for (const Case& c : cases) {
        TickSource t(c.frequency);
        t.timer.HighResTimerInit(c.ms);
        EXPECT_TRUE(t.timer.usesCounter());
        EXPECT_EQ(t.timer.intervalTicks(), c.ticks) << "f=" << c.frequency << " ms=" << c.ms;
        EXPECT_FLOAT_EQ(t.timer.intervalSeconds(), static_cast<float>(c.ms / 1000.0));
    }
}

TEST(HighResTimerTest, FiresOnlyStrictlyAfterTheInterval) {
    TickSource t;
    t.timer.HighResTimerInit(10);
    t.time.setCounterValue(1'000);
    t.timer.Enabled = true;
    EXPECT_FALSE(t.timer.PollTimer());  // takes the unset mark
    EXPECT_EQ(t.timer.lastFireCount(), 1'000);

    t.time.setCounterValue(1'000 + 100'000);
    EXPECT_FALSE(t.timer.PollTimer());
    EXPECT_EQ(t.ticks, 0);
    // The wake-up hint moved virtual time to the first counter value that fires.
    EXPECT_EQ(t.time.queryCounter(), 1'000 + 100'001);
    EXPECT_TRUE(t.timer.PollTimer());
    EXPECT_EQ(t.ticks, 1);
    EXPECT_EQ(t.timer.lastFireCount(), 1'000 + 100'001);
}

TEST(HighResTimerTest, DisabledNeverFiresAndInitDisables) {
    TickSource t;
    t.timer.HighResTimerInit(10);
    t.time.setCounterValue(1'000);
    t.timer.Enabled = true;
    t.timer.PollTimer();
    t.timer.HighResTimerInit(10);
    EXPECT_FALSE(t.timer.Enabled);
    for (int i = 0; i < 5; ++i) {
        t.time.advanceMs(1000);
        EXPECT_FALSE(t.timer.PollTimer());
    }
    EXPECT_EQ(t.ticks, 0);
    EXPECT_EQ(t.timer.lastFireCount(), 1'000);  // a disabled poll leaves the mark alone
}

// The mark is taken at the first poll of the first game; a later game's first
// poll fires at once because neither Init nor Enabled resets the mark.
TEST(HighResTimerTest, SpinLoopTicksEveryIntervalAndTheNextGameStartsAtOnce) {
    TickSource t;
    t.timer.HighResTimerInit(10);
    t.time.setCounterValue(5'000);
    const auto spin = [&t](int ticks) {
        std::vector<int64_t> fireCounts;
        t.ticks = 0;
        t.timer.Enabled = true;
        while (t.timer.Enabled) {
            if (t.timer.PollTimer()) {
                fireCounts.push_back(t.time.queryCounter());
                if (t.ticks == ticks) t.timer.Enabled = false;
            }
            t.time.processEvents();
        }
        return fireCounts;
    };
    const std::vector<int64_t> first = spin(200);
    ASSERT_EQ(first.size(), 200u);
    EXPECT_EQ(first.front(), 5'000 + 100'001);
    EXPECT_EQ(first.back(), 5'000 + 200 * 100'001);

    t.time.advanceMs(3000);
    t.timer.HighResTimerInit(10);
    const int64_t start = t.time.queryCounter();
    const std::vector<int64_t> second = spin(2);
    EXPECT_EQ(second.front(), start);
    EXPECT_EQ(second.back(), start + 100'001);
}

// A spin whose handler says which ticks are quiet takes them at once, on the
// counter marks single ticks take (across a low-sign and a high-half
// boundary, which cut one interval short, the second with a mark the next
// poll takes again), and another timer still fires at its moment and finds
// the ticks that would have run by then.
TEST(HighResTimerTest, QuietTicksRunAtOnceOnTheMarksOfSingleTicks) {
    struct Run {
        // The ticks done and the counter at each firing of the other timer.
        std::vector<std::pair<int, int64_t>> seen;
        int64_t lastMark = 0;
        int handlerCalls = 0;
    };
    const auto spin = [](int64_t start, bool quiet) {
        TickSource t;
        Run run;
        t.timer.HighResTimerInit(10);
        t.time.setCounterValue(start);
        constexpr int kTicks = 300;
        if (quiet) {
            // Every tick but each tenth and the last may come with the ones after it.
            t.timer.setQuietTicks([&t] { return t.ticks % 10 == 0 ? 0 : std::min(37, kTicks - t.ticks - 1); },
                                  [&t](int32_t n) { t.ticks += n; });
        }
        auto other = t.time.create(333, [&] { run.seen.emplace_back(t.ticks, t.time.queryCounter()); });
        other->arm();
        t.timer.Enabled = true;
        while (t.timer.Enabled) {
            if (t.timer.PollTimer()) {
                ++run.handlerCalls;
                if (t.ticks >= kTicks) t.timer.Enabled = false;
            }
            t.time.processEvents();
        }
        EXPECT_EQ(t.ticks, kTicks);
        run.lastMark = t.timer.lastFireCount();
        return run;
    };
    for (const int64_t start : {int64_t{0x8000'0000} - 10'000'000, int64_t{0x1'0000'0000} - 10'000'000}) {
        SCOPED_TRACE(start);
        const Run single = spin(start, false), quick = spin(start, true);
        EXPECT_EQ(quick.lastMark, single.lastMark);
        EXPECT_EQ(quick.seen, single.seen);
        EXPECT_EQ(single.seen.size(), 9u);
        EXPECT_LT(quick.handlerCalls, single.handlerCalls / 3);
    }
}

// Marks and counter values around the high-half and low-sign boundaries. A
// poll that does not fire moves virtual time to where the next one would.
TEST(HighResTimerTest, HighHalfAndLowSignChangesFireAtOnce) {
    struct Case {
        const char* what;
        int64_t mark;
        int64_t now;
        int64_t firesAt;  // counter value of the first tick
    };
    const Case cases[] = {
        {"high half steps", 0x1'0000'0005, 0x2'0000'0006, 0x2'0000'0006},
        {"low turns negative", 0x7FFF'FFF0, 0x8000'0001, 0x8000'0001},
        {"low stays negative", 0x8000'0001, 0x8000'0010, 0x8000'0001 + 100'001},
        {"sign change cuts the interval short", 0x7FFF'0000, 0x7FFF'0001, 0x8000'0000},
        {"high half cuts the interval short", 0xFFFF'FFF0, 0xFFFF'FFF1, 0x1'0000'0000},
        {"low zero leaves the mark unset", 0x3'0000'0000, 0x3'0000'0000, 0x3'0000'0001 + 100'001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TickSource t;
        t.timer.HighResTimerInit(10);
        t.timer.Enabled = true;
        t.time.setCounterValue(c.mark);
        EXPECT_FALSE(t.timer.PollTimer());  // first poll takes the mark
        t.time.setCounterValue(c.now);
        for (int poll = 0; poll < 4 && !t.timer.PollTimer(); ++poll) {
        }
        EXPECT_EQ(t.ticks, 1);
        EXPECT_EQ(t.timer.lastFireCount(), c.firesAt);
    }
}

TEST(HighResTimerTest, ClockFallbackKeepsTheIntervalAndTicksAcrossMidnight) {
    TickSource t(kFrequency, 86'399.5);
    t.timer.HighResTimerInit(10);
    t.time.setCounterAvailable(false);
    t.timer.HighResTimerInit(20);
    EXPECT_FALSE(t.timer.usesCounter());
    EXPECT_EQ(t.timer.intervalTicks(), 100'000);  // left as the counter set it
    EXPECT_FLOAT_EQ(t.timer.intervalSeconds(), 0.02f);

    // Poll every millisecond for a second that spans midnight.
    t.timer.Enabled = true;
    std::vector<double> fires;
    for (int ms = 0; ms < 1000; ++ms) {
        if (t.timer.PollTimer()) fires.push_back(t.time.nowMs());
        t.time.advanceMs(1);
    }
    ASSERT_FALSE(fires.empty());
    EXPECT_GT(fires.back(), 900.0);
    double longestGap = 0;
    for (size_t i = 1; i < fires.size(); ++i) longestGap = std::max(longestGap, fires[i] - fires[i - 1]);
    // The single-precision clock moves in 1/128 s steps just before midnight.
    EXPECT_LE(longestGap, 20.0 + 2 * 1000.0 / 128);
    EXPECT_GE(fires.front(), 20.0);
}

}  // namespace
}  // namespace marroway
