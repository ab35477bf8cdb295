// The marroway-par command line: eval of single lines, malformed input, bad
// options, and one full run checked for its JSON keys and its strip set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ParAnalysis.h"
#include "ParCli.h"

namespace marroway::par {
namespace {

// Holds what one run leaves behind. The two streams are kept apart because the tests check both
// what is printed and where it goes: results in `out`, complaints and progress in `err`.
struct CliRun {
    int status;
    std::string out, err;
};

// Runs the command line inside the test process, with string streams in place of the real ones, so
// `args` starts after the program name. The environment is passed in as a fixed value. The
// progress bar is off unless a test asks for it, which leaves `err` free for exact comparison.
CliRun run(const std::vector<std::string>& args, const std::string& input = "", bool progressBar = false) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runPar(args, in, out, err, CliEnv{progressBar, 2, std::nullopt});
    return {status, out.str(), err.str()};
}

TEST(ParCliEval, PrintsEachLinesOwnWinInOrder) {
    // W = 11. Blanks, tabs and commas all separate; blank lines and a carriage
    // return before the newline are taken in stride.
    const CliRun r = run({"eval"},
                         "11 11 11 11 11\n"
                         "11,11,11,6,1\n"
                         "\n"
                         "11, 11, 4, 7, 7\n"
                         "\t2 11 2 5 5  \n"
                         "   \r\n"
                         "2 2 2 5 11\r\n"
                         "11 9 9 9 9\n"
                         "4 , 4 , 3 , 3 , 3\n"
                         "1 1 3 3 3");  // no newline at the end
    EXPECT_EQ(r.status, 0) << r.err;
    // Eight lines hold symbols, so eight numbers come out, and a losing line prints 0 so that
    // results stay matched to their input. The fourth number is 50 and the fifth 25: both lines
    // begin with three parrots, but in the fourth a wild stands in for one of them and doubles the
    // pay.
    EXPECT_EQ(r.out, "9000\n200\n10\n50\n25\n0\n2\n0\n");
    EXPECT_EQ(r.err, "");
}

TEST(ParCliEval, StopsAtAMalformedLineNamingIt) {
    // The cases also fix how bad text is quoted back. A control byte appears as an escape such as
    // \x1b, so it never reaches the terminal raw, and a long field is cut to 40 bytes followed by
    // its full length. The million-byte field breaks the line limit first, so its message is about
    // the line and not the field. Commas, unlike blanks, can enclose an empty field.
    const std::pair<std::string, std::string> cases[] = {
        {"1 2 3 4", "expected 5 symbols, found 4"},
        {"1 2 3 4 5 6", "expected 5 symbols, found 6"},
        {"1 2 x 4 5", "'x' is not a symbol number"},
        {"1 2 3.5 4 5", "'3.5' is not a symbol number"},
        {"1 2 +3 4 5", "'+3' is not a symbol number"},
        {"1 2 3 4-5 6", "'4-5' is not a symbol number"},
        {"1 2 13 4 5", "symbol '13' is out of range 0..12"},
        {"-1 2 3 4 5", "symbol '-1' is out of range 0..12"},
        {"99999999999 1 1 1 1", "symbol '99999999999' is out of range 0..12"},
        {"1 2 \x1b[2J 4 5", "'\\x1b[2J' is not a symbol number"},
        {"1 2 3 4 " + std::string(1'000, 'z'),
         "'" + std::string(40, 'z') + "'... (1000 bytes) is not a symbol number"},
        {"1 2 3 4 " + std::string(1'000'000, 'z'), "line 3 is longer than 4096 bytes"},
        {"1,,2,3,4", "field 2 is empty"},
        {",1,2,3,4,5", "field 1 is empty"},
        {"1,2,3,4,5,", "the line ends with a comma"},
    };
    for (const auto& [bad, message] : cases) {
        const CliRun r = run({"eval"}, "12 12 12 12 12\n\n" + bad + "\n2 2 2 2 2\n");
        EXPECT_EQ(r.status, kExitMalformedInput) << bad;
        EXPECT_EQ(r.out, "750\n") << bad;  // the good line before it, nothing for it or after it
        // The message about an overlong line already starts with its line number, so the usual
        // prefix is expected only for the others. Calling `rfind` with position 0 tests for a
        // prefix.
        const std::string where = message.rfind("line 3", 0) == 0 ? "" : "line 3: ";
        EXPECT_EQ(r.err, "marroway-par eval: " + where + message + "\n") << bad;
    }
}

// Endless input without a newline, as from /dev/zero: counts what is taken.
class Endless : public std::streambuf {
  public:
    // Grows by a whole chunk of 4096 bytes at each refill, so it measures what was handed out, not
    // what the reader used.
    size_t taken = 0;

  protected:
    // The stream calls this when its buffer is used up. Pointing the get area back at the start of
    // the same chunk makes the input endless, since end of file is never returned.
    int_type underflow() override {
        taken += sizeof chunk_;
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        return traits_type::to_int_type('0');
    }

  private:
    // Filled with zero bytes, so no newline ever ends the line.
    char chunk_[4096] = {};
};

TEST(ParCliEval, EndlessInputStopsAtTheLineLimit) {
    Endless endless;
    // The stream does not own its buffer, so `endless` has to be declared first and outlive it.
    std::istream in(&endless);
    std::ostringstream out, err;
    EXPECT_EQ(runPar({"eval"}, in, out, err, CliEnv{false, 2, std::nullopt}), kExitMalformedInput);
    EXPECT_EQ(err.str(), "marroway-par eval: line 1 is longer than 4096 bytes\n");
    // The bound is 16384 bytes, four chunks. Going past the limit of 4096 takes a second chunk,
    // and the rest is slack for reading ahead. A reader that collected the whole line before
    // checking its length would never return.
    EXPECT_LE(endless.taken, size_t{16} << 10);
}

// A game file that cannot be read or is not a game: exit status 1, the file
// and the reason, and no sheet.
TEST(ParCliGame, ABadGameFileIsRefusedWithoutASheet) {
    const std::string dir = ::testing::TempDir();
    const std::string bad = dir + "/bad-game.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it. The content is valid JSON, so the refusal comes from the
    // missing symbols and not from parsing.
    std::ofstream(bad) << "{\"name\": \"x\"}";
    const std::pair<std::string, std::string> cases[] = {
        {bad, "'" + bad + "': symbols: missing"},
        {dir + "/no-such-game.json", "cannot be read: No such file or directory"},
        {dir, "is a folder, not a game definition"},
        {"/dev/null", "is not a regular file"},
    };
    for (const auto& [file, says] : cases) {
        const CliRun r = run({"--game", file});
        EXPECT_EQ(r.status, kExitMalformedInput) << file;
        EXPECT_EQ(r.out, "") << file;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}

TEST(ParCliOptions, BadOptionsAreUsageErrors) {
    // Values are given both as a separate argument and after an equals sign, since both forms must
    // reach the same checks. The twenty-digit thread count does not fit in 64 bits, yet must be
    // reported as too large and not as something other than a number.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--strips"}, "--strips needs a value"},
        {{"--strips", "3"}, "--strips takes 0, 1 or 2, not '3'"},
        {{"--strips=two"}, "--strips takes 0, 1 or 2, not 'two'"},
        {{"--threads", "0"}, "--threads is too small: '0' (at least 1)"},
        {{"--threads=99999999999999999999"}, "--threads is too large: '99999999999999999999' (at most 64)"},
        {{"--threads", "two"}, "--threads needs a whole number, not 'two'"},
        {{"--json", "--json"}, "--json is given more than once"},
        {{"--strips", "1", "--strips=2"}, "--strips is given more than once"},
        {{"--strips=\x07" + std::string(100'000, 'q')}, "--strips takes 0, 1 or 2, not '\\x07qqq"},
        {{"--json=yes"}, "--json takes no value"},
        {{"report"}, "unexpected argument 'report'"},
        {{"--json", "eval"}, "'eval' must come first"},
        {{"eval", "--json"}, "eval takes no options"},
        {{"--game", "g.json", "--strips", "1"}, "--game and --strips do not go together"},
        {{"--export-game", "--game", "g.json"}, "--export-game and --game do not go together"},
        {{"--export-game", "--json"}, "--export-game and --json do not go together"},
        {{"--export-game", "--threads", "2"}, "--export-game and --threads do not go together"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, kExitUsage) << message;
        EXPECT_EQ(r.out, "") << message;
        // A substring is enough here: the case with 100,000 letters lists only the start of its
        // message.
        EXPECT_NE(r.err.find("marroway-par: " + message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
}

TEST(ParCliOptions, HelpShowsUsageAndRunsNothing) {
    // The first element names its type so that the element type of the list can be deduced; the
    // bare braces after it then convert to that type.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"eval", "--help"}}) {
        // The input is a valid line, so `eval --help` would have something to evaluate if help did
        // not take precedence.
        const CliRun r = run(args, "1 1 1 1 1\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: marroway-par", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("Blank lines are skipped"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

// The one test that runs a whole enumeration (about a second on two cores).
TEST(ParCliReport, JsonHasExactlyTheKeysAndFollowsTheStripSet) {
    const CliRun r = run({"--json", "--strips=0", "--threads=2"}, "", /*progressBar=*/true);
    ASSERT_EQ(r.status, 0) << r.err;
    // The bar is written to `err`, which keeps `out` pure JSON for the parse below.
    EXPECT_NE(r.err.find("100%"), std::string::npos) << "progress bar";

    const nlohmann::json json = nlohmann::json::parse(r.out);
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.insert(key);
    const std::set<std::string> expected = {"per_line_rtp",
                                            "scatter_rtp",
                                            "base_rtp",
                                            "trigger_prob",
                                            "free_spins_per_trigger",
                                            "total_rtp",
                                            "hit_freq_1lines",
                                            "hit_freq_3lines",
                                            "hit_freq_5lines",
                                            "hit_freq_7lines",
                                            "hit_freq_9lines",
                                            "sd_mult_9lines_base",
                                            "max_win_mult",
                                            "symbol_share",
                                            "sd_total_bet_9lines_game",
                                            "volatility_index_90",
                                            "volatility_index_95",
                                            "return_range_90_low",
                                            "return_range_90_high",
                                            "base_win_bands_9lines"};
    EXPECT_EQ(keys, expected);
    const auto& shares = json.at("symbol_share");
    ASSERT_EQ(shares.size(), 13u);
    double shareSum = 0;
    for (int s = 0; s <= 12; ++s) shareSum += shares.at(std::to_string(s)).get<double>();
    EXPECT_NEAR(shareSum, 1.0, 1e-12);

    auto number = [&](const std::string& key) { return json.at(key).get<double>(); };
    // The line return is that of set 0, which differs from the set in play.
    const LineSums set0 = lineSums(reelSetFor(0));
    const LineSums set2 = lineSums(reelSetFor(2));
    // Guards the next check: if both sets had the same sum, a run that ignored `--strips=0` could
    // go unnoticed.
    ASSERT_NE(set0.winSum, set2.winSum);
    EXPECT_DOUBLE_EQ(number("per_line_rtp"),
                     static_cast<double>(set0.winSum) / static_cast<double>(set0.combos));
    EXPECT_DOUBLE_EQ(number("base_rtp"), number("per_line_rtp") + number("scatter_rtp"));
    EXPECT_GT(number("total_rtp"), number("base_rtp"));
    // Playing more lines keeps the earlier ones, so a screen that wins on fewer lines also wins on
    // nine.
    for (const char* lower : {"hit_freq_1lines", "hit_freq_3lines", "hit_freq_5lines", "hit_freq_7lines"}) {
        EXPECT_LE(number(lower), number("hit_freq_9lines")) << lower;
    }
    EXPECT_GE(number("max_win_mult"), 9000);  // five wilds on a line
    EXPECT_GT(number("sd_mult_9lines_base"), 0);
    // The whole game spreads wider than the base game; the bands share out every screen.
    EXPECT_GT(number("sd_total_bet_9lines_game"), number("sd_mult_9lines_base") / 9);
    // Both indices are the same spread times a two-sided normal quantile, so the spread cancels
    // and the ratio is about 1.19.
    EXPECT_DOUBLE_EQ(number("volatility_index_95") / number("volatility_index_90"),
                     1.959963984540054 / 1.6448536269514722);
    const auto& bands = json.at("base_win_bands_9lines");
    ASSERT_EQ(bands.size(), 10u);
    double bandSum = 0;
    for (const auto& [label, share] : bands.items()) bandSum += share.get<double>();
    EXPECT_NEAR(bandSum, 1.0, 1e-12);
    const auto& low = json.at("return_range_90_low");
    const auto& high = json.at("return_range_90_high");
    // A normal range of 1.645 deviations either side is 2 x 1.645 x sd / sqrt(1000) wide, about
    // 0.104 sd. The bound is twice that, so it catches a wrong scale without fixing the exact
    // formula.
    EXPECT_LT(high.at("1000").get<double>() - low.at("1000").get<double>(),
              4 * 1.645 * number("sd_total_bet_9lines_game") / std::sqrt(1000.0));
}

}  // namespace
}  // namespace marroway::par
