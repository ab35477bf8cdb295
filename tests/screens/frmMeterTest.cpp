// The meters: first-use rewrite, sums, and the refusals that keep a meter from
// being reset or wrapped.
#include "screens/frmMeter.h"

#include <gtest/gtest.h>

#include <map>

#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Runs frmMeter over an in-memory settings store, where each total is kept as text under
// "Marroway", "meters" and the meter's key. A test plants raw text with put, calls the AddTo
// operations or commit, then reads the text back to see what was really stored. The store is
// declared before the meters because they are built on it. The refusal tests look at the stored
// text as well as the error, since a refused operation must leave the total as it was.
// LoggingStore stands in where the order of writes matters.
struct MeterTest : ::testing::Test {
    MemorySettings store;
    frmMeter meters{store};
    // value() unwraps the read's result and leaves the optional, so a key that is absent differs
    // from one that holds an empty string.
    std::optional<std::string> text(const char* key) { return store.read("Marroway", "meters", key).value(); }
    // Goes straight into the map, not through update, so a test can plant text such as "12,5" or
    // "-10".
    void put(const char* key, std::string value) {
        store.values[{"Marroway", "meters", key}] = std::move(value);
    }
};

// Records the order of writes.
struct LoggingStore final : SettingsStore {
    StoreResult<std::optional<std::string>> read(std::string_view a, std::string_view s,
                                                 std::string_view k) override {
        return inner.read(a, s, k);
    }
    StoreResult<std::string> update(std::string_view a, std::string_view s, std::string_view k,
                                    const Change& change) override {
        // The inner store applies the change first. Only a write that succeeded is logged, with
        // the text the store answers.
        auto written = inner.update(a, s, k, change);
        if (written) writes.push_back(std::string(k) + "=" + *written);
        return written;
    }
    // Not logged: the list shows single-key updates only.
    StoreResult<> updateMany(std::string_view a, const ChangeMany& change) override {
        return inner.updateMany(a, change);
    }
    MemorySettings inner;
    std::vector<std::string> writes;
};

TEST_F(MeterTest, FirstUseWritesEveryMeterInPlainFormThenAdds) {
    LoggingStore logged;
    // An empty string counts as 0, " 0012" as 12 and "+0" as 0. The last one is already plain, yet
    // it is written too.
    logged.inner.values[{"Marroway", "meters", "CredIn"}] = "";
    logged.inner.values[{"Marroway", "meters", "CredOut"}] = " 0012";
    logged.inner.values[{"Marroway", "meters", "CredPlayed"}] = "+0";
    logged.inner.values[{"Marroway", "meters", "CredWon"}] = "0";
    frmMeter m(logged);
    ASSERT_TRUE(m.AddToCreditsIn(1000));
    // The four rewrites come before the addition, so the fifth write is 0 + 1000.
    EXPECT_EQ(logged.writes, (std::vector<std::string>{"CredIn=0", "CredOut=12", "CredPlayed=0", "CredWon=0",
                                                       "CredIn=1000"}));
    logged.writes.clear();
    ASSERT_TRUE(m.AddToCreditsWon(0));  // only the first operation rewrites
    // Adding 0 still writes once, so a single entry shows that the rewrite did not run again.
    EXPECT_EQ(logged.writes, std::vector<std::string>{"CredWon=0"});
}

TEST_F(MeterTest, EachOperationAddsToItsOwnKey) {
    ASSERT_TRUE(meters.AddToCreditsIn(1000));
    ASSERT_TRUE(meters.AddToCreditsOut(1500));
    ASSERT_TRUE(meters.AddToCreditsPlayed(45));
    ASSERT_TRUE(meters.AddToCreditsWon(300));
    // 300 - 310 would be -10. The refusal leaves 300, so the next line's -10 gives 290.
    ASSERT_FALSE(meters.AddToCreditsWon(-310));  // a meter never goes below 0
    ASSERT_TRUE(meters.AddToCreditsWon(-10));
    ASSERT_TRUE(meters.AddToCreditsIn(0));
    EXPECT_EQ(text("CredIn"), "1000");
    EXPECT_EQ(text("CredOut"), "1500");
    EXPECT_EQ(text("CredPlayed"), "45");
    EXPECT_EQ(text("CredWon"), "290");
    EXPECT_EQ(meters.value("CredWon").value(), 290);
    EXPECT_EQ(frmMeter(store).value("CredPlayed").value(), 45);  // the store is the only state
    EXPECT_EQ(meters.AddToCreditsPlayed(5).value(), 50);         // each answers the new total
}

TEST_F(MeterTest, AnUnreadableValueIsKeptAndItsOperationsRefused) {
    // The other three are planted because a meter missing beside present ones counts as damage,
    // which would get in the way of the addition to CredIn.
    for (const char* key : {"CredIn", "CredOut", "CredWon"}) put(key, "0");
    put("CredPlayed", "12,5");
    ASSERT_TRUE(meters.AddToCreditsIn(100));  // the others still work
    EXPECT_EQ(text("CredPlayed"), "12,5");    // and the first-use rewrite left it alone
    const auto added = meters.AddToCreditsPlayed(9);
    ASSERT_FALSE(added);
    EXPECT_EQ(text("CredPlayed"), "12,5");
    EXPECT_FALSE(meters.value("CredPlayed"));
    EXPECT_EQ(added.error().kind, StoreError::Kind::NotWhole);
    EXPECT_EQ(added.error().message(),
              "CredPlayed: holds \"12,5\", which is not a whole number; it was left as it is");
}

TEST_F(MeterTest, AMeterMissingBesideTheOthersIsDamageAndNothingMovesWhileItIs) {
    const std::map<std::string, std::string> books = {
        {"CredIn", "1000"}, {"CredOut", "0"}, {"CredPlayed", "45"}, {"CredWon", "41"}};
    // Each of the four keys is left out in turn, with the other three present.
    for (const std::string_view lost : frmMeter::kKeys) {
        MemorySettings held;
        for (const auto& [key, total] : books)
            if (key != lost) held.values[{"Marroway", "meters", key}] = total;
        // A copy, taken before any call, to show at the end of the round that nothing was written.
        const auto before = held.values;
        frmMeter m(held);
        const auto read = m.value(lost);
        // *read is evaluated only when the assertion fails, which is when there is a value to
        // print.
        ASSERT_FALSE(read) << lost << " reads as " << *read;
        EXPECT_EQ(read.error().kind, StoreError::Kind::Damaged);
        EXPECT_EQ(read.error().key, lost);
        EXPECT_NE(read.error().message().find("the meter is missing"), std::string::npos)
            << read.error().message();
        EXPECT_FALSE(m.totals());
        // The two commits move different amounts, so at least one of them has 0 for the lost meter
        // and must be refused all the same.
        EXPECT_FALSE(m.commit({10, 0, 0, 0}, {}));
        EXPECT_FALSE(m.commit({0, 0, 5, 0}, {}));
        // Picks the operation that belongs to the lost key; the last branch is CredWon.
        const auto added = lost == "CredIn"       ? m.AddToCreditsIn(1)
                           : lost == "CredOut"    ? m.AddToCreditsOut(1)
                           : lost == "CredPlayed" ? m.AddToCreditsPlayed(1)
                                                  : m.AddToCreditsWon(1);
        EXPECT_FALSE(added) << lost;
        EXPECT_EQ(held.values, before) << lost;
    }
    // A store without any meter is a first start at 0.
    MemorySettings fresh;
    // With all four keys absent nothing contradicts a first start, so the totals are 0 and not an
    // error.
    EXPECT_EQ(frmMeter(fresh).totals().value(), (frmMeter::Amounts{0, 0, 0, 0}));
}

TEST_F(MeterTest, ASumOutsideThe32BitRangeIsRefused) {
    // The accepted range is 0 to 2147483647, both ends included: 2147483646 + 1 just fits,
    // 2147483647 + 1 does not, and 0 - 1 falls below the lower end.
    const struct {
        const char* stored;
        int32_t amount;
        bool accepted;
    } cases[] = {
        {"2147483647", 1, false}, {"2147483646", 1, true},  {"0", -1, false},
        {"1", -1, true},          {"2147483647", -1, true}, {"2147483647", 0, true},
    };
    for (const auto& c : cases) {
        put("CredIn", c.stored);
        // Asked before the addition, which changes the stored value: once 2147483646 + 1 is
        // stored, the same question would have the other answer.
        EXPECT_EQ(meters.wouldOverflow("CredIn", c.amount), !c.accepted) << c.stored << " + " << c.amount;
        const auto added = meters.AddToCreditsIn(c.amount);
        EXPECT_EQ(added.ok(), c.accepted) << c.stored << " + " << c.amount;
        if (!c.accepted) {
            EXPECT_EQ(text("CredIn"), c.stored);
            EXPECT_EQ(added.error().kind, StoreError::Kind::OutOfRange);
            EXPECT_NE(added.error().message().find("range"), std::string::npos) << added.error().message();
        }
    }
}

TEST_F(MeterTest, ANegativeStoredMeterIsADamagedValueThatNoOperationTouches) {
    put("CredWon", "-10");
    EXPECT_EQ(meters.value("CredWon").error().kind, StoreError::Kind::Damaged);
    // -10 + 20 = 10 would be in range, so it is the stored value that causes the refusal, not the
    // sum.
    const auto added = meters.AddToCreditsWon(20);
    ASSERT_FALSE(added);
    EXPECT_NE(added.error().message().find("never negative"), std::string::npos) << added.error().message();
    EXPECT_FALSE(meters.commit({5, 0, 0, 0}, {}));
    EXPECT_EQ(text("CredWon"), "-10");
    // The key may be absent here, so the test only rules out that the commit's 5 arrived.
    EXPECT_NE(text("CredIn"), "5");
}

TEST_F(MeterTest, AFailedWriteIsReportedAndTheRewriteTriedAgain) {
    store.failWrites = true;
    const auto added = meters.AddToCreditsIn(100);
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().kind, StoreError::Kind::DiskFull);
    // Not even the first-use rewrite left a key behind.
    EXPECT_TRUE(store.values.empty());
    store.failWrites = false;
    ASSERT_TRUE(meters.AddToCreditsOut(7));
    // The rewrite ran with this second call and wrote the 0. The failed 100 is not carried over.
    EXPECT_EQ(text("CredIn"), "0");
    EXPECT_EQ(text("CredOut"), "7");
}

}  // namespace
}  // namespace marroway
