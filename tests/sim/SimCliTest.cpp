// The marroway-sim command line in-process: options in both spellings, bad
// options with short escaped excerpts, seeds up to 2^64 - 1, and output that
// cannot be written.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "SimCli.h"

namespace marroway::sim {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runSim(args, out, err, CliEnv{false, 2});
    return {status, out.str(), err.str()};
}

TEST(SimCli, BadOptionsAreUsageErrorsThatQuoteAShortExcerpt) {
    const std::string huge = "\x1b[2J" + std::string(10'000'000, 'y') + "\n";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--lines", "4"}, "--lines must be 1, 3, 5, 7 or 9"},
        {{"--bet=3"}, "--bet must be 1, 2, 5, 10 or 20"},
        {{"--games", "abc"}, "--games needs a whole number, not 'abc'"},
        {{"--games", "99999999999999999999999"}, "--games is too large: '99999999999999999999999'"},
        {{"--games", "0"}, "--games is too small: '0' (at least 1)"},
        {{"--seed", "-1"}, "--seed must not be negative: '-1'"},
        {{"--seed=18446744073709551616"}, "--seed is too large: '18446744073709551616'"},
        {{"--type", "free"}, "--type must be credits or percent, not 'free'"},
        {{"--type", huge}, "--type must be credits or percent, not '\\x1b[2Jyyyy"},
        {{"--gamble", "always"}, "--gamble must be never, colour or suit, not 'always'"},
        {{"--gamble"}, "--gamble needs a value"},
        {{"--gamble-steps", "6"}, "--gamble-steps is too large: '6' (at most 5)"},
        {{"--gamble-steps", "0"}, "--gamble-steps is too small: '0' (at least 1)"},
        {{"--games", "10", "--games=20"}, "--games is given more than once"},
        {{"--json", "--json"}, "--json is given more than once"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--games"}, "--games needs a value"},
        {{"--no-such-option"}, "unknown option '--no-such-option'"},
        {{"--threads", "0"}, "--threads is too small"},
        {{"--shard", "3"}, "--shard needs K/N"},
        {{"--shard", "5/4"}, "--shard's K is too large: '5' (at most 4)"},
        {{"--games", "10", "--shard", "2/2"}, "--shard: a run of 10 paid games has 1 chunk"},
        {{"plain"}, "unexpected argument 'plain'"},
        {{"merge"}, "merge needs the JSON reports"},
        {{"merge", "--games", "1", "a.json"}, "unknown option '--games'"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, kExitUsage) << message;
        EXPECT_EQ(r.out, "") << message;
        EXPECT_EQ(r.err.rfind("marroway-sim: " + message, 0), 0u) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 300u) << "the whole field was repeated";
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a control character passed through";
    }
}

TEST(SimCli, EveryOptionTakesBothSpellingsAndTheLargestSeed) {
    const CliRun spaced = run({"--games",        "40",      "--lines",   "3",
                               "--bet",          "2",       "--seed",    "18446744073709551615",
                               "--type",         "percent", "--gamble",  "colour",
                               "--gamble-steps", "2",       "--threads", "2",
                               "--chunk-games",  "20",      "--shard",   "2/2",
                               "--json"});
    const CliRun joined = run({"--games=40", "--lines=3", "--bet=2", "--seed=18446744073709551615",
                               "--type=percent", "--gamble=colour", "--gamble-steps=2", "--threads=2",
                               "--chunk-games=20", "--shard=2/2", "--json"});
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    EXPECT_NE(spaced.out.find("\"seed\": 18446744073709551615,"), std::string::npos) << spaced.out;
    EXPECT_NE(spaced.out.find("\"chunks\": [1, 2],"), std::string::npos) << spaced.out;
    EXPECT_NE(spaced.out.find("\"gamble\": \"colour\",\n  \"gamble_steps\": 2,"), std::string::npos)
        << spaced.out;
    auto figures = [](const std::string& json) { return json.substr(0, json.find("\"games_per_sec\"")); };
    EXPECT_EQ(figures(joined.out), figures(spaced.out));
}

// A stream whose every write fails, as on a full disk.
class FullDisk : public std::streambuf {
  protected:
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(SimCli, AReportThatCannotBeWrittenFails) {
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(runSim({"--games", "10"}, out, err, CliEnv{}), 4);
    EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace marroway::sim
