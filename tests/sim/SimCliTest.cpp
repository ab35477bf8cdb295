// The marroway-sim command line in-process: options in both spellings, bad
// options with short escaped excerpts, seeds up to 2^64 - 1, and output that
// cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "SimCli.h"
#include "screens/GameRecall.h"

namespace marroway::sim {
namespace {

// Calls runSim with an argument list and string streams, so a test can check the exit status, the
// output and the error text without starting a process. Bad options are checked against the start
// of their message, and good ones by comparing runs that must agree. The merge test makes its own
// input: it runs two shards of one run, then alters single fields of their JSON text so that each
// altered report breaks one rule. A stream that refuses its writes covers the output failure.
struct CliRun {
    int status;
    std::string out, err;
};

CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // Must finish before the strings are taken from the streams. The CliEnv is the same for each
    // call, so two runs differ only by their arguments.
    const int status = runSim(args, out, err, CliEnv{false, 2});
    return {status, out.str(), err.str()};
}

TEST(SimCli, BadOptionsAreUsageErrorsThatQuoteAShortExcerpt) {
    // Begins with the escape sequence that clears a terminal and goes on for ten million
    // characters, so a message that repeated it raw would show at once.
    const std::string huge = "\x1b[2J" + std::string(10'000'000, 'y') + "\n";
    // Each message is what must follow "marroway-sim: ", and may be just the beginning of the full
    // text. The refused seed 18446744073709551616 is 2^64, one more than the largest allowed. Ten
    // paid games make a single chunk, so a shard 2/2 has nothing to run.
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
        {{"--gamble-steps", "2"},
         "--gamble-steps sets a double-up's guesses: it needs --gamble colour or suit"},
        {{"--gamble", "never", "--gamble-steps", "2"},
         "--gamble-steps sets a double-up's guesses: it needs --gamble"},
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
        {{"--list-games", "--games", "30", "--chunk-games", "20"}, "--list-games lists a run of one chunk"},
        {{"--list-games", "--json"}, "--list-games prints the games, not a report"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, kExitUsage) << message;
        EXPECT_EQ(r.out, "") << message;
        // rfind from position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(r.err.rfind("marroway-sim: " + message, 0), 0u) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 300u) << "the whole field was repeated";
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a control character passed through";
    }
}

TEST(SimCli, EveryOptionTakesBothSpellingsAndTheLargestSeed) {
    // The seed is 2^64 - 1, which no signed 64-bit number holds, and it must come back digit for
    // digit. 40 paid games in chunks of 20 make two chunks, of which shard 2/2 runs the second.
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
    // The speed depends on the clock and differs from run to run, so only the text before it is
    // compared.
    auto figures = [](const std::string& json) { return json.substr(0, json.find("\"games_per_sec\"")); };
    EXPECT_EQ(figures(joined.out), figures(spaced.out));
}

// Each game in order, with its stops and its recall, and the games' wins
// (each gambled win replaced by what its double-up handed back) add up to the
// report's return.
TEST(SimCli, ListGamesShowsEveryGameOnceWithTheReportsReturn) {
    // Shared by both runs, so the listing and the report describe the same games.
    const std::vector<std::string> common = {"--games", "60", "--seed", "41", "--gamble", "colour"};
    std::vector<std::string> listing = common;
    listing.push_back("--list-games");
    std::vector<std::string> report = common;
    report.push_back("--json");
    const CliRun games = run(listing), json = run(report);
    ASSERT_EQ(games.status, 0) << games.err;
    ASSERT_EQ(json.status, 0) << json.err;
    std::istringstream lines(games.out);
    // Kept in 64 bits, like the report's figures they are compared with.
    int64_t count = 0, returned = 0, gambled = 0;
    for (std::string line; std::getline(lines, line);) {
        ++count;
        // Numbers start at 1 and have no gaps, so a game left out or listed twice fails here.
        const std::string head = "game " + std::to_string(count) + ": stops ";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        const size_t at = line.find("; recall ");
        ASSERT_NE(at, std::string::npos) << line;
        std::string why;
        // "; recall " is 9 characters long, so the recalled game's text starts at at + 9. On
        // failure the reason is printed from why.
        const auto game = RecalledGame::parse(line.substr(at + 9), why);
        ASSERT_TRUE(game) << why << ": " << line;
        EXPECT_EQ(game->number, count);
        // A stake of 0 means there was no double-up, and the game's own win counts.
        returned += game->gambleStake > 0 ? game->gambleResult : game->totalWin();
        gambled += game->gambleStake > 0;
    }
    const std::string& text = json.out;
    auto field = [&text](const std::string& name) {
        // The opening quote is part of the key, so "games" does not match inside "paid_games".
        const std::string key = "\"" + name + "\": ";
        return std::stoll(text.substr(text.find(key) + key.size()));
    };
    // The listing has a line for each free game too, so the count is compared with the report's
    // games and not with the 60 paid ones asked for.
    EXPECT_EQ(count, field("games"));
    EXPECT_EQ(returned, field("returned"));
    // Without a gambled game the sum above would never have tested the replaced wins.
    EXPECT_GT(gambled, 0) << "no double-up was listed";
}

// A report with one member's value replaced, as written: "name": value.
std::string withField(std::string json, const std::string& name, const std::string& value) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = json.find(key);
    // An unknown name leaves the report unchanged, and a merge case built on it would then miss
    // its expected refusal.
    if (at == std::string::npos) return json;
    const size_t from = at + key.size();
    // The value ends at the next comma, newline or brace. That suits plain numbers; a list would
    // be cut at its first comma.
    const size_t to = json.find_first_of(",\n}", from);
    // The new text goes in as it stands, so a value such as 1, "games": 1 adds a second member of
    // the same name. json is the function's own copy, and the caller's report stays whole for the
    // next case.
    return json.replace(from, to - from, value);
}

std::string fieldOf(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const size_t from = json.find(key) + key.size();
    // Returned as text, not as a number, so a caller can put a minus sign in front of it.
    return json.substr(from, json.find_first_of(",\n}", from) - from);
}

std::string plus(const std::string& number, int64_t add) {
    return std::to_string(std::stoll(number) + add);
}

TEST(SimCli, MergeRefusesFoldersHugeFilesAndFiguresThatContradictOrOverflow) {
    const std::string dir = ::testing::TempDir() + "/merge-cases";
    std::filesystem::create_directories(dir);
    // Each shard holds one chunk of 20 paid games. Both outputs are valid reports, and the cases
    // below start from them.
    const CliRun first = run({"--games", "40", "--chunk-games", "20", "--shard", "1/2", "--json"});
    const CliRun second = run({"--games", "40", "--chunk-games", "20", "--shard", "2/2", "--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // Writes the text and hands back its path, so a case can name its file where it is listed. The
    // temporary stream closes at the end of its statement, before the path is used.
    auto file = [&](const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    const std::string a = first.out, b = second.out;
    // One such figure still fits in 64 bits, so each report passes by itself and only the sum
    // fails.
    const std::string big = "6000000000000000000";  // twice this passes 2^63
    const std::string fifo = dir + "/fifo.json";
    // mkfifo fails if the name exists, and a run that stopped at an assertion may have left one
    // behind.
    std::filesystem::remove(fifo);
    // Nothing ever writes to this FIFO, so opening it for reading in the ordinary way would wait
    // for ever. The merge has to look at the kind of file first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Grows two bytes at a time to 16777212, and the closing bracket makes 16777213, just under 16
    // MiB = 16777216. It passes the size limit with over eight million values, so the limit on
    // values has to refuse it.
    std::string list = "[0";
    while (list.size() < (size_t{16} << 20) - 4) list += ",0";
    list += "]";
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string says;
    };
    // Each case is built to reach its own check. With 21 paid games the total is raised by 1 too,
    // so paid + free still adds up and the chunks' 20 is what contradicts it. 1e99999 fails while
    // the JSON is parsed, but 1e300 fits a double and is caught by the range. A staked figure of
    // 9223372036854775808 is 2^63, one too many.
    const Case cases[] = {
        {"a folder", {dir}, "is a folder, not a report"},
        {"a file over 16 MiB", {file("huge.json", a + std::string(17 << 20, ' '))}, "is larger than 16 MiB"},
        {"a FIFO, which would block", {fifo}, "is not a regular file"},
        {"a device", {"/dev/zero"}, "is not a regular file"},
        {"a 16 MiB list, within the limit", {file("list.json", list)}, "more than 100000 values"},
        {"a member named twice",
         {file("twice.json", withField(a, "games", "1, \"games\": 1"))},
         "appears twice"},
        {"nesting without end", {file("deep.json", std::string(1000, '['))}, "nested deeper than 32 levels"},
        {"a speed beyond any number",
         {file("inf.json", withField(a, "games_per_sec", "1e99999"))},
         "not JSON: number overflow parsing '1e99999'"},
        {"a speed beyond any machine",
         {file("fast.json", withField(a, "games_per_sec", "1e300"))},
         "\"games_per_sec\" is missing or is not a number from 0 to 10^15"},
        {"a negative speed",
         {file("slow.json", withField(a, "games_per_sec_per_thread", "-5"))},
         "\"games_per_sec_per_thread\" is missing or is not a number from 0 to 10^15"},
        {"a negative sum",
         {file("neg.json", withField(a, "returned", "-" + fieldOf(a, "returned")))},
         "\"returned\" is negative"},
        {"staked beyond 2^63",
         {file("big.json", withField(a, "staked", "9223372036854775808"))},
         "\"staked\" is missing or is not a whole number from -2^63 to 2^63 - 1"},
        {"more paid games than its chunks",
         {file("paid.json",
               withField(withField(a, "paid_games", "21"), "games", plus(fieldOf(a, "games"), 1)))},
         "\"paid_games\" is 21, but its chunks 1 to 1 of the run hold 20 paid games"},
        {"games that are not paid + free",
         {file("games.json", withField(a, "games", plus(fieldOf(a, "games"), 5)))},
         "\"games\" ("},
        {"stakes that are not the paid games'",
         {file("stake.json", withField(a, "staked", plus(fieldOf(a, "staked"), 9)))},
         "\"staked\" ("},
        {"a balance it claims but its meters deny",
         {file("credits.json", withField(a, "credits", plus(fieldOf(a, "credits"), 1)))},
         "it says its balance holds, but its meters and credits do not balance"},
        {"sums that overflow",
         {file("top1.json", withField(a, "credit_top_ups", big)),
          file("top2.json", withField(b, "credit_top_ups", big))},
         "the parts' figures overflow: \"credit_top_ups\" adds up beyond 2^63"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"merge", "--json"};
        // The files follow the options, and most cases pass just one.
        args.insert(args.end(), c.files.begin(), c.files.end());
        const CliRun r = run(args);
        // A bad report has its own status, apart from the one for wrong usage.
        EXPECT_EQ(r.status, kExitBadReport) << c.what << ": " << r.err;
        // Nothing may be printed before the inputs have been checked, or a caller could take half
        // a report for a result.
        EXPECT_EQ(r.out, "") << c.what;
        // Searched for anywhere in the text, since the expected words are only a part of the
        // message.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        // Holds for the 16 MiB inputs too, so a message must not repeat what it refuses.
        EXPECT_LT(r.err.size(), 600u) << c.what;
    }
    // The parts as written merge, and the merged meters balance.
    const CliRun merged = run({"merge", "--json", file("a.json", a), file("b.json", b)});
    // The unaltered parts must merge, which shows that the refusals above come from the
    // alterations.
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_NE(merged.out.find("\"balance_check\": true"), std::string::npos) << merged.out;
    std::filesystem::remove_all(dir);
}

// A stream whose every write fails, as on a full disk.
class FullDisk : public std::streambuf {
  protected:
    // Reached when a single character is written; end-of-file is how a buffer reports that it
    // could not take it.
    int overflow(int) override { return traits_type::eof(); }
    // Longer text comes this way. Taking 0 characters makes the ostream set its bad state, so both
    // overrides are needed for each kind of write to fail.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(SimCli, AReportThatCannotBeWrittenFails) {
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    // The error stream still works, so the failure can be explained there while the status tells a
    // script that the report is missing.
    EXPECT_EQ(runSim({"--games", "10"}, out, err, CliEnv{}), 4);
    EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace marroway::sim
