// The virtual platform that tests and tools run the game on: its timers, its
// busy-loop time, its clock and its seeded random source.
#include <gtest/gtest.h>

#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

TEST(VirtualTime, ArmingAnArmedTimerDoesNotRestartIt) {
    VirtualTime time;
    int fired = 0;
    auto timer = time.create(800, [&] { ++fired; });
    timer->arm();
    time.advanceMs(500);
    timer->arm();  // no restart: still due at 800
    time.advanceMs(300);
    EXPECT_EQ(fired, 1);
    timer->disarm();
    time.advanceMs(5000);
    EXPECT_EQ(fired, 1);
}

TEST(VirtualTime, TheEventLoopJumpsToTheNextDeadlineInOrder) {
    VirtualTime time;
    std::vector<int> order;
    auto slow = time.create(100, [&] { order.push_back(100); });
    auto fast = time.create(20, [&] { order.push_back(20); });
    slow->arm();
    fast->arm();
    for (int i = 0; i < 5; ++i) time.step();
    // At 100 ms both are due: each runs once, the earlier-made timer first.
    EXPECT_EQ(order, (std::vector<int>{20, 20, 20, 20, 100, 20}));
    EXPECT_DOUBLE_EQ(time.nowMs(), 100.0);
}

TEST(VirtualTime, AHandlerIsNotReenteredByTheEventsItLetsRun) {
    VirtualTime time;
    int depth = 0, deepest = 0, calls = 0;
    std::unique_ptr<ScreenTimer> poll;
    poll = time.create(50, [&] {
        ++calls;
        deepest = std::max(deepest, ++depth);
        if (calls == 1) {
            // A busy loop inside the handler, as the reel loop runs for a whole spin.
            for (int i = 0; i < 3; ++i) {
                time.expectWakeAt(time.queryCounter() + 600'000);  // 60 ms at 10 MHz
                time.processEvents();
            }
        }
        --depth;
    });
    poll->arm();
    time.step();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(calls, 1);
}

TEST(VirtualTime, ABusyWaiterIsWokenWhereItSaidAndAnIdleLoopStillMovesOn) {
    VirtualTime time(10'000'000);
    const int64_t start = time.queryCounter();
    time.expectWakeAt(start + 100'001);
    time.processEvents();
    EXPECT_EQ(time.queryCounter(), start + 100'001);
    time.processEvents();  // one idle pass costs nothing
    EXPECT_EQ(time.queryCounter(), start + 100'001);
    time.processEvents();  // a second at the same moment is a loop going round
    EXPECT_GT(time.queryCounter(), start + 100'001);
}

TEST(VirtualTime, TheDayClockWrapsAtMidnight) {
    VirtualTime time(10'000'000, 86399.5);
    EXPECT_FLOAT_EQ(time.secondsOfDay(), 86399.5f);
    time.advanceMs(1000);
    EXPECT_NEAR(time.secondsOfDay(), 0.5f, 1e-3);
}

TEST(VirtualPorts, SettingsKeepApplicationSectionAndKeyApart) {
    MemorySettings store;
    ASSERT_TRUE(store.write("Games", "Marroway", "GamesPlayed", " 3"));
    EXPECT_EQ(store.read("Games", "Marroway", "GamesPlayed").value(), " 3");
    EXPECT_EQ(store.read("Marroway", "Games", "GamesPlayed").value(), std::nullopt);
    EXPECT_EQ(store.read("Games", "Marroway", "gamesplayed").value(), std::nullopt);
    store.failWrites = true;
    EXPECT_FALSE(store.write("Games", "Marroway", "GamesPlayed", " 4"));
    EXPECT_EQ(store.read("Games", "Marroway", "GamesPlayed").value(), " 3");
}

TEST(VirtualPorts, TheSeededSourceIsUniformInTheUnitIntervalAndRepeatable) {
    SeededRandom a(11), b(11), c(12);
    std::array<int, 10> buckets{};
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const double u = a.next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_EQ(u, b.next());
        differs |= u != c.next();
        ++buckets[static_cast<size_t>(u * 10)];
    }
    EXPECT_TRUE(differs);
    for (int count : buckets) EXPECT_NEAR(count, 10000, 500);
}

// The seeded source is pinned: its first outputs for two seeds, as the 53-bit
// whole numbers behind each u (u = n / 2^53), computed apart from this code
// from the published xoshiro256** and splitmix64 algorithms.
TEST(VirtualPorts, TheSeededSourceGivesItsPinnedFirstOutputs) {
    const std::pair<uint64_t, std::array<uint64_t, 4>> cases[] = {
        {1, {0x167e55eda1f8e2, 0x10a76ab2c8e6c9, 0x125f12eac10548, 0xc85c38f784cd4}},
        {42, {0x2af0165c185d8, 0xc209b30cda227, 0x15c2ea66473c93, 0x1d9715a8e0766c}},
    };
    for (const auto& [seed, outputs] : cases) {
        SeededRandom random(seed);
        for (uint64_t n : outputs) EXPECT_EQ(random.next(), static_cast<double>(n) * 0x1.0p-53) << seed;
    }
}

// Jumping n times at once lands where n single jumps do, for counts that
// use every power the jump table holds in turn, and the far ones stay apart.
TEST(VirtualPorts, ManyJumpsAtOnceLandWhereSingleJumpsDo) {
    for (const uint64_t seed : {uint64_t{1}, uint64_t{0xdeadbeef}}) {
        SeededRandom stepped(seed);
        for (uint64_t n = 0; n <= 70; ++n) {
            SeededRandom direct(seed);
            direct.jump(n);
            ASSERT_EQ(direct.state(), stepped.state()) << "seed " << seed << ", " << n << " jumps";
            stepped.jump();
        }
    }
    // 2^40 + 3 jumps are 2^40 jumps after 3, and the largest count is reached too.
    SeededRandom a(7), b(7);
    a.jump((uint64_t{1} << 40) + 3);
    b.jump(3);
    b.jump(uint64_t{1} << 40);
    EXPECT_EQ(a.state(), b.state());
    SeededRandom far(7);
    far.jump(UINT64_MAX);
    EXPECT_NE(far.state(), a.state());
    EXPECT_NE(far.state(), SeededRandom(7).state());
}

TEST(VirtualTime, ADestroyedTimerNeverFiresAgain) {
    VirtualTime time;
    int fired = 0;
    auto kept = time.create(10, [&] { ++fired; });
    {
        auto gone = time.create(10, [&] { fired += 100; });
        gone->arm();
    }
    kept->arm();
    time.advanceMs(100);
    EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace marroway
