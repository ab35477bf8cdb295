// Game definitions: the built-in game's file against the game's own tables,
// the refusal of files that are not such a game, and the documented variant's
// figures against a brute force over every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameDefinition.h"
#include "ParReport.h"
#include "math/Globals.h"
#include "math/ReelStrip.h"
#include "math/Scoring.h"
#include "math/Strips.h"
#include "math/Symbols.h"

namespace marroway::par {
namespace {

// Each strip set goes out as JSON and comes back through the reader, then is compared piece by
// piece with the game's tables, so a failure points at the table that differs.
TEST(GameDefinition, TheExportedFileReadsBackAsTheGamesOwnTables) {
    const PayTableT pays = Scoring::makePayTable();
    const LineTable rows = Scoring::makeLineRows();
    for (int16_t set = 0; set <= 2; ++set) {
        GameDefinition read;
        const auto problem = readGame(gameJson(builtInGame(set)), read);
        // A problem is returned only on refusal; stopping here keeps the comparisons below from
        // running on a half-read definition.
        ASSERT_FALSE(problem) << *problem;
        const GameRules& r = read.rules;
        const StripTableT strips = StripTable(set);
        for (int reel = 1; reel <= 5; ++reel) {
            const auto& own = strips[static_cast<size_t>(reel - 1)];
            // The game's table rows have one width for all reels, so only the first stripLength
            // entries belong to this reel.
            EXPECT_EQ(read.strips[static_cast<size_t>(reel - 1)],
                      std::vector<int16_t>(own.begin(), own.begin() + stripLength(reel)))
                << "set " << set << " reel " << reel;
        }
        // The loop below indexes the read names by the game's count, so a difference in size has
        // to stop the test.
        ASSERT_EQ(r.names.size(), kSymbolNames.size());
        for (size_t s = 0; s < kSymbolNames.size(); ++s) {
            EXPECT_EQ(r.names[s], kSymbolNames[s]);
            for (int n = 2; n <= 5; ++n)
                EXPECT_EQ(r.pay(static_cast<int>(s), n), pays(static_cast<int>(s), n));
        }
        // The game's table counts lines and reels from 1, the rules' arrays from 0.
        for (int line = 1; line <= 9; ++line) {
            for (int reel = 1; reel <= 5; ++reel)
                EXPECT_EQ(r.lineRows[static_cast<size_t>(line - 1)][static_cast<size_t>(reel - 1)],
                          rows(line, reel));
        }
        // Fifteen is the number of cells in view, five reels of three rows, so this covers every
        // possible count.
        for (int count = 0; count <= 15; ++count)
            EXPECT_EQ(r.scatterPayFor(count), Scoring::scatterPayFor(count));
        EXPECT_EQ(r.wild, WildSymbol);
        EXPECT_EQ(r.scatter, ScatterSymbol);
        EXPECT_EQ(r.freeGamesAward, Scoring::kFreeGamesAward);
        EXPECT_EQ(r.freeGamesMultiplier, Scoring::kFreeGameMultiplier);
        // Comparing the whole definition also covers fields that have no check of their own above.
        EXPECT_EQ(read, builtInGame(set));
    }
    // The rules' line win is the game's own on every five-symbol line.
    std::array<int16_t, 5> s{};
    // Differences are counted and checked once, so a broken rule gives one failure instead of up
    // to 371293.
    int differ = 0;
    for (int index = 0; index < 13 * 13 * 13 * 13 * 13; ++index) {
        // The index is read as five base-13 digits with the last cell lowest: 14 gives 0, 0, 0, 1,
        // 1.
        for (int k = 4, rest = index; k >= 0; --k, rest /= 13)
            s[static_cast<size_t>(k)] = static_cast<int16_t>(rest % 13);
        differ += lineWin(builtInRules(), s) != Scoring::LineWin(pays, s);
    }
    EXPECT_EQ(differ, 0);
}

TEST(GameDefinition, AFileThatIsNotSuchAGameIsRefusedWithTheKeyAndTheReason) {
    const nlohmann::json good = nlohmann::json::parse(gameJson(builtInGame(2)));
    using Edit = std::function<void(nlohmann::json&)>;
    // Each text is the beginning of the expected message, so a case may leave out the end of a
    // long one.
    const std::vector<std::pair<Edit, std::string>> cases = {
        {[](auto& g) { g["strips"][2][4] = 13; }, "strips[2][4]: is not a symbol: the symbols are 0 to 12"},
        {[](auto& g) { g["strips"][0] = nlohmann::json::array(); }, "strips[0]: is empty"},
        {[](auto& g) { g["strips"][4] = std::vector<int>(45, 1); },
         "strips[4]: must hold 1 to 44 entries, not 45"},
        {[](auto& g) { g["strips"].erase(4); }, "strips: must hold 5 entries, not 4"},
        {[](auto& g) { g["lines"][3][2] = 4; }, "lines[3][2]: is outside the window: rows are 1 to 3"},
        {[](auto& g) { g["lines"][0][0] = 0; }, "lines[0][0]: is outside the window"},
        {[](auto& g) { g["pays"][1][2] = -5; }, "pays[1][2]: must not be negative"},
        {[](auto& g) { g["pays"][0][3] = 20000; }, "pays[0][3]: times the wild's multiplier 2 overflows"},
        {[](auto& g) { g["pays"][9][1] = 5; }, "pays[9]: the scatter pays by count in view, not on lines"},
        {[](auto& g) { g["pays"].erase(12); }, "pays: must hold 13 entries, not 12"},
        {[](auto& g) {
             // Full strips of one symbol give 44^5 stops, and nine lines at 32767 already make
             // 294903 of the 298503. Its square times those stops is about 1.5e19, more than
             // int64_t holds.
             for (auto& strip : g["strips"]) strip = std::vector<int>(44, 1);
             // With a multiplier of 2 the pays below would be refused earlier, for overflowing
             // when doubled.
             g["wild"]["multiplier"] = 1;
             for (auto& row : g["pays"]) row = {32767, 32767, 32767, 32767};
             // The scatter's row must be zero again, or the line pays of the scatter would be
             // refused first.
             g["pays"][9] = {0, 0, 0, 0};
         },
         "pays: the largest win at nine lines, 298503, squared over every screen overflows"},
        {[](auto& g) { g["strips"] = "1 2 3"; }, "strips: must be a list, not a string"},
        {[](auto& g) { g["wild"]["multiplier"] = 2.5; },
         "wild.multiplier: must be a whole number, not a fraction"},
        {[](auto& g) { g["free_games"]["award"] = "15"; },
         "free_games.award: must be a whole number, not a string"},
        {[](auto& g) { g["free_games"]["scatters"] = 99999999999999999999.0; },
         "free_games.scatters: must be a whole"},
        {[](auto& g) { g["scatter"]["symbol"] = 11; }, "scatter.symbol: is the wild"},
        {[](auto& g) { g["symbols"][3] = "K"; }, "symbols[3]: names a symbol twice"},
        {[](auto& g) { g.erase("pays"); }, "pays: missing"},
        {[](auto& g) { g["wild"].erase("symbol"); }, "wild.symbol: missing"},
        {[](auto& g) { g["jackpot"] = 1; }, "jackpot: not a key of a game definition"},
        {[](auto& g) { g = nlohmann::json::array(); }, "the file: must be an object, not a list"},
    };
    for (const auto& [edit, says] : cases) {
        // Each edit works on a fresh copy, so the refusal comes from that edit alone.
        nlohmann::json bad = good;
        edit(bad);
        GameDefinition read;
        const auto problem = readGame(bad.dump(), read);
        ASSERT_TRUE(problem) << says;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(problem->rfind(says, 0), 0u) << *problem;
    }
    GameDefinition read;
    // The text ends after nine characters, so the parser reports column 10. Broken JSON must come
    // back as a problem like the others, not as an exception.
    const auto notJson = readGame("{\"name\": ", read);
    ASSERT_TRUE(notJson);
    EXPECT_EQ(notJson->rfind("not JSON: parse error at line 1, column 10", 0), 0u) << *notJson;
}

// The two JSON blocks of the variant in docs/tools.md: the game file and the
// par sheet the doc shows for it.
std::pair<std::string, std::string> documentedVariant() {
    // A file that can't be opened reads as empty text; the section is then not found and the
    // caller gets two empty strings.
    std::ifstream in(MARROWAY_TOOLS_DOC);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const size_t section = doc.find("### An example variant");
    // Returns the text between the next pair of fences, keeping its last newline, and moves the
    // position past the closing fence so that the next call finds the following block. The 8 and 4
    // are the lengths of the two fence strings.
    auto block = [&doc](size_t& from) {
        const size_t open = doc.find("```json\n", from);
        const size_t close = doc.find("```\n", open + 8);
        if (open == std::string::npos || close == std::string::npos) return std::string();
        from = close + 4;
        return doc.substr(open + 8, close - open - 8);
    };
    size_t at = section;
    if (section == std::string::npos) return {};
    // The order of these two calls matters: both advance the same position, and the game comes
    // before its figures.
    std::string game = block(at);
    std::string figures = block(at);
    return {game, figures};
}

// Straight from the rules as a player reads them: the longest run from the
// left of the first symbol, and of the first other symbol with every wild
// standing in for it, multiplied; the higher pays.
int64_t ownLineWin(const GameRules& r, const std::array<int16_t, 5>& s) {
    auto run = [&](int16_t symbol, bool wilds) {
        int n = 0;
        while (n < 5 &&
               (s[static_cast<size_t>(n)] == symbol || (wilds && s[static_cast<size_t>(n)] == r.wild)))
            ++n;
        return n;
    };
    // Wilds at the left count here as a symbol of their own: W, W, 4, 7, 7 has a plain run of two
    // wilds.
    const int64_t plain = r.pay(s[0], run(s[0], false));
    const auto other = std::find_if(s.begin(), s.end(), [&](int16_t c) { return c != r.wild; });
    if (other == s.end()) return plain;  // five wilds pay as themselves
    // Wilds before and inside the run both count: 2, W, 2, 5, 5 gives 3, and W, W, 4, 7, 7 also
    // gives 3.
    const int n = run(*other, true);
    // Without a wild in it, this run starts at the first cell and is the plain run again, so there
    // is nothing to multiply. A wild after the run doesn't count.
    const bool wildInRun = std::find(s.begin(), s.begin() + n, r.wild) != s.begin() + n;
    return wildInRun ? std::max<int64_t>(plain, int64_t{r.pay(*other, n)} * r.wildMultiplier) : plain;
}

// Ties three things together: the documented figures must equal the tool's report, and the report
// must agree with sums taken here over all screens. The line wins come from ownLineWin rather than
// the library's lineWin, so an error in the latter can't hide on both sides.
TEST(GameDefinition, TheDocumentedVariantsFiguresMatchABruteForceOverEveryScreen) {
    const auto [gameText, figuresText] = documentedVariant();
    ASSERT_FALSE(gameText.empty()) << "no variant in " << MARROWAY_TOOLS_DOC;
    GameDefinition game;
    const auto problem = readGame(gameText, game);
    ASSERT_FALSE(problem) << *problem;
    const ParResult result = analyse(game, 2);
    // This compares text, so even a change in the report's layout or number format requires the
    // document to be updated.
    EXPECT_EQ(jsonReport(result), figuresText) << "the doc's figures are not the tool's";
    const nlohmann::json figures = nlohmann::json::parse(jsonReport(result));

    // Every screen: each stop of each reel under each stop pattern.
    const GameRules& r = game.rules;
    // Symbols are added in file order, and stops count from 1 to symbolCount.
    std::array<ReelStrip, 5> reels;
    for (size_t j = 0; j < 5; ++j)
        for (int16_t symbol : game.strips[j]) reels[j].AddSymbol(symbol);
    double screens = 0, winSum = 0, winSquares = 0, triggers = 0, maxWin = 0;
    std::array<double, 9> hitsUpTo{};  // screens that pay something with lines 1..k played
    std::array<int16_t, 5> stop{};
    // The six patterns weigh the same. They only reorder a reel's three visible rows, so they
    // change the line wins but not the scatter count.
    for (int16_t pattern = 1; pattern <= 6; ++pattern) {
        for (stop[0] = 1; stop[0] <= reels[0].symbolCount(); ++stop[0])
            for (stop[1] = 1; stop[1] <= reels[1].symbolCount(); ++stop[1])
                for (stop[2] = 1; stop[2] <= reels[2].symbolCount(); ++stop[2])
                    for (stop[3] = 1; stop[3] <= reels[3].symbolCount(); ++stop[3])
                        for (stop[4] = 1; stop[4] <= reels[4].symbolCount(); ++stop[4]) {
                            std::array<std::array<int16_t, 3>, 5> window{};
                            int scatters = 0;
                            for (size_t j = 0; j < 5; ++j) {
                                reels[j].setStartSymbol(stop[j]);
                                for (int16_t row = 1; row <= 3; ++row) {
                                    window[j][static_cast<size_t>(row - 1)] =
                                        reels[j].GetResult(Globals::RowOffset(row, pattern));
                                    scatters += window[j][static_cast<size_t>(row - 1)] == r.scatter;
                                }
                            }
                            // Counts beyond the end of the list take its last pay: with six
                            // entries, seven scatters read entry 5.
                            const int64_t scatterPay = r.scatterPays[std::min<size_t>(
                                static_cast<size_t>(scatters), r.scatterPays.size() - 1)];
                            // The scatter pay is earned once on each of the nine lines.
                            int64_t win = 9 * scatterPay;
                            bool hit = scatterPay > 0;
                            for (size_t line = 0; line < 9; ++line) {
                                std::array<int16_t, 5> s{};
                                for (size_t j = 0; j < 5; ++j)
                                    s[j] = window[j][static_cast<size_t>(r.lineRows[line][j] - 1)];
                                const int64_t lineWon = ownLineWin(r, s);
                                win += lineWon;
                                // Once set, hit stays set for the later lines: a first win on the
                                // third line adds to entries 2 to 8, and a scatter pay adds to all
                                // nine.
                                hit = hit || lineWon > 0;
                                hitsUpTo[line] += hit;
                            }
                            screens += 1;
                            winSum += static_cast<double>(win);
                            winSquares += static_cast<double>(win * win);
                            triggers += scatters >= r.freeGamesScatters;
                            maxWin = std::max(maxWin, static_cast<double>(win));
                        }
    }
    // Wins are summed for nine lines at a bet of 1 each, so dividing by 9 gives the return per
    // unit bet.
    const double base = winSum / screens / 9, p = triggers / screens;
    // Free games can award more free games, so their expected number per paid game is the series
    // p*A / (1 - A*p), finite only while A*p is below 1. With p = 0.01 and A = 15 that is 0.15 /
    // 0.85, about 0.18 games, each returning the base times the multiplier.
    const double total =
        base * (1 + p * r.freeGamesAward / (1 - r.freeGamesAward * p) * r.freeGamesMultiplier);
    // Mean of the squares less the square of the mean, for the whole nine-line win and not per
    // unit bet.
    const double sd = std::sqrt(winSquares / screens - (winSum / screens) * (winSum / screens));
    const std::pair<const char*, double> expected[] = {
        {"base_rtp", base},
        {"trigger_prob", p},
        {"total_rtp", total},
        {"hit_freq_1lines", hitsUpTo[0] / screens},
        {"hit_freq_3lines", hitsUpTo[2] / screens},
        {"hit_freq_5lines", hitsUpTo[4] / screens},
        {"hit_freq_9lines", hitsUpTo[8] / screens},
        {"max_win_mult", maxWin},
        {"sd_mult_9lines_base", sd},
    };
    // The tolerance is absolute up to 1 and relative above it: a figure of 1000 may be off by
    // 1e-6. A key absent from the report throws and fails the test.
    for (const auto& [key, value] : expected)
        EXPECT_NEAR(figures.at(key).get<double>(), value, 1e-9 * std::max(1.0, value)) << key;
    // With the game's own multiplier of 2, a calculation that ignored the file's value would go
    // unnoticed.
    EXPECT_GT(r.wildMultiplier, 2) << "the variant should try rules other than the game's";
}

}  // namespace
}  // namespace marroway::par
