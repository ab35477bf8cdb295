// Figures of the par sheet and their readable and JSON forms.
#include "ParReport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "math/Scoring.h"
#include "math/Symbols.h"

namespace marroway::par {

namespace {

// Runs the analysis and turns its integer totals into the figures of the par sheet. analyse
// gathers the per-reel sums and the screen enumeration into one ParResult, and figuresOf derives
// the ratios, deviations and ranges from it. Both reports start from figuresOf, so the text and
// the JSON show the same values. consistencyProblems compares the two routes on the integers
// themselves, where equality is exact. When free games retrigger so often that their expected
// number has no bound, the total return and the volatility stay empty, and the reports print null
// or "unbounded" for them.
__extension__ typedef unsigned __int128 Wide;  // N x sum of squares outgrows 64 bits

// An empty whole gives 0 rather than NaN, for instance the symbol shares of a game whose lines
// never pay.
double ratio(uint64_t part, uint64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// Shortest text that reads back as the same double.
std::string jsonNumber(double value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room and its error code is not looked at.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A comma goes in wherever the digits still to come are a multiple of three. For 213840000 that is
// at k = 3 and k = 6, which gives 213,840,000; k = 0 is left out so that no number starts with a
// comma.
std::string grouped(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string printed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Takes a fraction, not a percentage: 0.95 prints as "95.0000 %".
std::string pct(double fraction, int decimals = 4) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f %%", decimals, fraction * 100.0);
    return buffer;
}

// The sizes are compared first because width - text.size() is unsigned and would wrap. Longer text
// is kept whole and pushes its column out.
std::string padLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string symbolLabel(const GameRules& rules, int symbol) {
    // Built by appending: GCC 12 warns falsely about a prepend once this is inlined.
    std::string label = symbol < 10 ? " " : "";
    label += std::to_string(symbol);
    label += ' ';
    label += rules.names[static_cast<size_t>(symbol)];
    if (symbol == rules.scatter) label += " (scatter)";
    if (symbol == rules.wild) label += " (wild)";
    return label;
}

// "tripled" for the game's own free games, "times 4" for others.
std::string multiplied(int multiplier) {
    if (multiplier == 2) return "doubled";
    if (multiplier == 3) return "tripled";
    return "times " + std::to_string(multiplier);
}

}  // namespace

ParResult analyse(int16_t reelVariant, unsigned threads, const Progress& progress) {
    return analyse(builtInGame(reelVariant), threads, progress);
}

// The sums and the enumeration work from the same strips and rules, which is what lets
// consistencyProblems hold one against the other. The temporary win table lasts until
// enumerateScreens returns.
ParResult analyse(const GameDefinition& game, unsigned threads, const Progress& progress) {
    ParResult result;
    result.name = game.name;
    result.rules = game.rules;
    result.reels = ReelSet{game.strips};
    result.line = lineSums(result.reels, game.rules);
    result.scatter = scatterSums(result.reels, game.rules);
    result.screens = enumerateScreens(result.reels, LineWinTable{game.rules}, threads, progress);
    return result;
}

// Gives the mean and the mean square of the win of one paid spin together with all the free games
// it leads to, in bets per line at 9 lines. Empty when there are no screens or when the moments
// are unbounded.
std::optional<std::pair<double, double>> gameMoments9(const ScreenTotals& t, const GameRules& rules) {
    if (t.screens == 0) return std::nullopt;
    const double n = static_cast<double>(t.screens);
    // A paid spin wins B and awards the feature with chance p. A free game wins
    // W = 3B and awards 15 more with the same chance; the feature's total S is
    // the sum over its 15 games of Y = W + (award) x S', S' a fresh feature.
    const double p = static_cast<double>(t.triggerScreens) / n;
    const double m = rules.freeGamesAward;
    const double k = rules.freeGamesMultiplier;
    // Each free game brings m x p further ones on average. From 1 upwards the expected total grows
    // without end and the divisions below would give a negative or infinite result. With m = 15, a
    // chance of 0.01 gives 0.15 and passes, while 0.1 gives 1.5 and does not.
    if (m * p >= 1.0) return std::nullopt;
    const double b1 = static_cast<double>(t.winSum9) / n;
    const double b2 = static_cast<double>(t.winSquareSum9) / n;
    const double bAward = static_cast<double>(t.triggerWinSum9) / n;  // E[B x award]
    // Tripling or any other factor k scales the win by k and its square by k x k. The product with
    // the award scales only by k, as the award is 0 or 1.
    const double w1 = k * b1, w2 = k * k * b2, wAward = k * bAward;
    // The mean satisfies s1 = m x (w1 + p x s1), solved here for s1. With m = 15, p = 0.01 and w1
    // = 3 it is 45 / 0.85, about 52.9.
    const double s1 = m * w1 / (1 - m * p);
    const double y1 = w1 + p * s1;
    // The square of a sum of m independent games is m x E[Y x Y] + m x (m - 1) x y1 x y1. E[Y x Y]
    // is w2 + 2 x wAward x s1 + p x s2, so s2 stands on both sides and is solved for like s1.
    const double s2 = (m * w2 + 2 * m * wAward * s1 + m * (m - 1) * y1 * y1) / (1 - m * p);
    // The win and the award come from the same screen and are not independent, so the cross term
    // uses bAward, not b1 x p.
    return std::pair{b1 + p * s1, b2 + 2 * bAward * s1 + p * s2};
}

// Takes the returns from the per-reel sums, and the hit frequencies, spread and bands from the
// enumeration. The line and scatter returns can be added because one is per bet on a line and the
// other per total bet, so both are per credit staked.
ParFigures figuresOf(const ParResult& r) {
    ParFigures f;
    f.perLineRtp = ratio(r.line.winSum, r.line.combos);
    f.lineHitFreq = ratio(r.line.hitCombos, r.line.combos);
    f.scatterRtp = ratio(r.scatter.paySum(), r.scatter.combos);
    f.baseRtp = f.perLineRtp + f.scatterRtp;
    f.triggerProb = ratio(r.scatter.triggerCombos(), r.scatter.combos);
    // Every free game awards as many more with the same probability as a paid spin.
    const GameRules& rules = r.rules;
    const double retrigger = rules.freeGamesAward * f.triggerProb;
    // The free games per award form the series a + a x r + a x r x r and so on, which sums to a /
    // (1 - r) only below 1. An award of 15 at a chance of 0.01 gives r = 0.15 and 15 / 0.85, about
    // 17.65 games.
    if (retrigger < 1.0) {
        f.freeSpinsPerTrigger = rules.freeGamesAward / (1.0 - retrigger);
        f.freeGamesRtp = f.triggerProb * *f.freeSpinsPerTrigger * rules.freeGamesMultiplier * f.baseRtp;
        f.totalRtp = f.baseRtp + f.freeGamesRtp;
    }
    for (size_t k = 0; k < kLineChoices.size(); ++k) {
        f.hitFreq[k] = ratio(r.screens.hitScreens(kLineChoices[k]), r.screens.screens);
    }
    const uint64_t n = r.screens.screens;
    if (n > 0) {
        f.meanWin9 = ratio(r.screens.winSum9, n);
        // This is n x n times the variance, kept in whole numbers because subtracting two large,
        // nearly equal doubles would lose digits. It cannot go below zero, so the unsigned type
        // does not wrap. Two screens winning 1 and 3 give 2 x 10 - 4 x 4 = 4, and dividing by n
        // twice leaves a variance of 1.
        const Wide spread = Wide{n} * r.screens.winSquareSum9 - Wide{r.screens.winSum9} * r.screens.winSum9;
        f.sdWin9 = std::sqrt(static_cast<double>(static_cast<long double>(spread) / n / n));
    }
    f.maxWin9 = r.screens.maxWin9;
    for (size_t s = 0; s < 13; ++s) f.symbolShare[s] = ratio(r.line.winBySymbol[s], r.line.winSum);
    if (const auto moments = gameMoments9(r.screens, rules); moments && f.totalRtp) {
        // Rounding may leave a variance of zero slightly negative, and its square root would be
        // NaN.
        const double variance = std::max(0.0, moments->second - moments->first * moments->first);
        // The moments are in bets per line; dividing by the nine lines turns the deviation into
        // multiples of the total bet.
        f.sdGame = std::sqrt(variance) / kLines;
        f.volatility90 = kZ90 * *f.sdGame;
        f.volatility95 = kZ95 * *f.sdGame;
        for (size_t k = 0; k < kSessionSpins.size(); ++k) {
            // The average of N independent spins has a deviation smaller by the root of N. A
            // deviation of 10 over 10,000 spins gives a half width of 1.645 x 10 / 100 = 0.1645.
            // The low end stops at 0, since a return cannot be negative.
            const double half = kZ90 * *f.sdGame / std::sqrt(static_cast<double>(kSessionSpins[k]));
            f.sessionRange90[k] = {std::max(0.0, *f.totalRtp - half), *f.totalRtp + half};
        }
    }
    for (size_t c = 0; c < kLineChoices.size(); ++c) {
        for (size_t b = 0; b < kWinBands; ++b) f.baseWinBands[c][b] = ratio(r.screens.winBands[c][b], n);
    }
    return f;
}

// An empty list means that both routes agree. Every test runs, so one fault does not hide another.
std::vector<std::string> consistencyProblems(const ParResult& r) {
    std::vector<std::string> problems;
    const ScreenTotals& t = r.screens;
    // Each stop combination appears once under each of the six patterns.
    const uint64_t copies = r.line.combos == 0 ? 0 : t.screens / r.line.combos;
    if (t.screens != kPatterns * r.line.combos)
        problems.push_back("screen count is not 6 x the stop combinations");
    for (int i = 0; i < kLines; ++i) {
        // Over all final positions each line meets every combination of strip entries equally
        // often, so each line must return the same sum, once per stop pattern.
        if (t.lineWinSum[static_cast<size_t>(i)] != copies * r.line.winSum) {
            problems.push_back("line " + std::to_string(i + 1) + " returns " +
                               grouped(t.lineWinSum[static_cast<size_t>(i)]) + ", expected " +
                               grouped(copies * r.line.winSum));
        }
    }
    if (t.scatterPaySum != copies * r.scatter.paySum()) problems.push_back("scatter pay differs");
    if (t.triggerScreens != copies * r.scatter.triggerCombos()) problems.push_back("free-game awards differ");
    uint64_t lineTotal = 0;
    for (uint64_t sum : t.lineWinSum) lineTotal += sum;
    // The scatter pays times the total bet, which at nine lines is nine times the bet per line.
    if (t.winSum9 != lineTotal + kLines * t.scatterPaySum)
        problems.push_back("9-line win differs from its parts");
    return problems;
}

std::string jsonReport(const ParResult& r) {
    const ParFigures f = figuresOf(r);
    // JSON has no form for a missing number, so an empty figure is written as null.
    auto optional = [](const std::optional<double>& v) { return v ? jsonNumber(*v) : std::string("null"); };
    std::ostringstream out;
    out << "{\n";
    out << "  \"per_line_rtp\": " << jsonNumber(f.perLineRtp) << ",\n";
    out << "  \"scatter_rtp\": " << jsonNumber(f.scatterRtp) << ",\n";
    out << "  \"base_rtp\": " << jsonNumber(f.baseRtp) << ",\n";
    out << "  \"trigger_prob\": " << jsonNumber(f.triggerProb) << ",\n";
    out << "  \"free_spins_per_trigger\": " << optional(f.freeSpinsPerTrigger) << ",\n";
    out << "  \"total_rtp\": " << optional(f.totalRtp) << ",\n";
    for (size_t k = 0; k < kLineChoices.size(); ++k) {
        out << "  \"hit_freq_" << kLineChoices[k] << "lines\": " << jsonNumber(f.hitFreq[k]) << ",\n";
    }
    out << "  \"sd_mult_9lines_base\": " << jsonNumber(f.sdWin9) << ",\n";
    out << "  \"max_win_mult\": " << f.maxWin9 << ",\n";
    out << "  \"sd_total_bet_9lines_game\": " << optional(f.sdGame) << ",\n";
    out << "  \"volatility_index_90\": " << optional(f.volatility90) << ",\n";
    out << "  \"volatility_index_95\": " << optional(f.volatility95) << ",\n";
    // Writes two objects, the low ends and then the high ends, each keyed by the number of spins.
    // The ranges are filled in only together with sdGame, so without it every entry is null.
    for (const bool low : {true, false}) {
        out << "  \"return_range_90_" << (low ? "low" : "high") << "\": {";
        for (size_t k = 0; k < kSessionSpins.size(); ++k) {
            const auto& [lo, hi] = f.sessionRange90[k];
            out << (k ? ", " : "") << '"' << kSessionSpins[k]
                << "\": " << (f.sdGame ? jsonNumber(low ? lo : hi) : std::string("null"));
        }
        out << "},\n";
    }
    // The last entry of kLineChoices is 9, so back() holds the bands at nine lines; a choice added
    // after it would change what this key reports.
    out << "  \"base_win_bands_9lines\": {";
    for (int b = 0; b < kWinBands; ++b) {
        out << (b ? ", " : "") << '"' << winBandLabel(b)
            << "\": " << jsonNumber(f.baseWinBands.back()[static_cast<size_t>(b)]);
    }
    out << "},\n";
    out << "  \"symbol_share\": {";
    for (size_t s = 0; s < r.rules.names.size(); ++s) {
        out << (s == 0 ? "" : ", ") << '"' << s << "\": " << jsonNumber(f.symbolShare[s]);
    }
    out << "}\n}\n";
    return out.str();
}

std::string textReport(const ParResult& r) {
    const ParFigures f = figuresOf(r);
    const GameRules& rules = r.rules;
    const int symbols = static_cast<int>(rules.names.size());
    std::ostringstream out;

    out << "Marroway par sheet, " << r.name << "\n\n";

    out << "Reel strips, from position 1\n";
    for (size_t j = 0; j < 5; ++j) {
        out << "  Reel " << j + 1 << " (" << r.reels.strips[j].size() << "):";
        for (int16_t s : r.reels.strips[j]) out << ' ' << padLeft(std::to_string(s), 2);
        out << '\n';
    }

    out << "\nSymbols per reel, pays (times the bet per line) and share of the line return\n";
    out << "  " << padRight("Symbol", 20);
    for (int j = 1; j <= 5; ++j) out << padLeft("R" + std::to_string(j), 4);
    out << padLeft("2", 6) << padLeft("3", 6) << padLeft("4", 6) << padLeft("5", 6) << padLeft("Share", 12)
        << '\n';
    // Filled while the symbol rows are printed, so the Entries row is the sum of the counts shown
    // above it.
    std::array<size_t, 5> lengths{};
    for (int s = 0; s < symbols; ++s) {
        out << "  " << padRight(symbolLabel(rules, s), 20);
        for (size_t j = 0; j < 5; ++j) {
            size_t count = 0;
            for (int16_t cell : r.reels.strips[j]) count += cell == s;
            lengths[j] += count;
            out << padLeft(std::to_string(count), 4);
        }
        // The scatter has no pay per line, so its text fills the four pay columns, 4 x 6 = 24
        // characters, and the Share column stays aligned.
        if (s == rules.scatter) {
            out << padLeft("pays by count in view", 24) << padLeft("-", 12) << '\n';
            continue;
        }
        for (int n = 2; n <= 5; ++n)
            out << padLeft(rules.pay(s, n) ? std::to_string(rules.pay(s, n)) : "-", 6);
        out << padLeft(pct(f.symbolShare[static_cast<size_t>(s)], 2), 12) << '\n';
    }
    out << "  " << padRight("Entries", 20);
    for (size_t length : lengths) out << padLeft(std::to_string(length), 4);
    out << '\n';
    out << "  A win with the wild standing in counts for the symbol it stands in for.\n";

    out << "\nScatters in view (pay times the total bet; " << rules.freeGamesScatters << " or more award "
        << rules.freeGamesAward << " free games)\n";
    out << "  " << padLeft("Scatters", 8) << padLeft("Stop combinations", 20) << padLeft("Probability", 14)
        << padLeft("Pay", 6) << '\n';
    for (int count = 0; count < 16; ++count) {
        const uint64_t combos = r.scatter.byCount[static_cast<size_t>(count)];
        // Counts that no stop combination can show are left out. The loop ends at 15 because five
        // reels show three rows each.
        if (combos == 0) continue;
        out << "  " << padLeft(std::to_string(count), 8) << padLeft(grouped(combos), 20)
            << padLeft(printed("%.8f", ratio(combos, r.scatter.combos)), 14)
            << padLeft(std::to_string(rules.scatterPayFor(count)), 6) << '\n';
    }
    out << "  " << padLeft("all", 8) << padLeft(grouped(r.scatter.combos), 20) << '\n';

    out << "\nReturn to player (per credit staked on paid spins)\n";
    auto row = [&](const std::string& label, const std::string& value, const std::string& note = "") {
        out << "  " << padRight(label, 30) << padLeft(value, 12) << (note.empty() ? "" : "   " + note)
            << '\n';
    };
    row("One line, own win", pct(f.perLineRtp), "the same on each of the nine lines");
    row("Scatter", pct(f.scatterRtp));
    row("Base game", pct(f.baseRtp));
    if (f.totalRtp) {
        row("Free games (" + multiplied(rules.freeGamesMultiplier) + ")", pct(f.freeGamesRtp));
        row("Total", pct(*f.totalRtp));
    } else {
        row("Free games (" + multiplied(rules.freeGamesMultiplier) + ")", "unbounded",
            "each free game retriggers " + std::to_string(rules.freeGamesAward) + " or more on average");
    }

    out << "\nFree games\n";
    // With no chance of an award the note stays empty instead of dividing by zero. A chance of
    // 0.01 reads "1 in 100.00 spins".
    row("Award chance per paid spin", printed("%.8f", f.triggerProb),
        f.triggerProb > 0 ? "1 in " + printed("%.2f", 1.0 / f.triggerProb) + " spins" : "");
    if (f.freeSpinsPerTrigger) {
        row("Free games per award", printed("%.4f", *f.freeSpinsPerTrigger),
            std::to_string(rules.freeGamesAward) + " plus retriggers");
    }

    out << "\nHit frequency (paid spins with any win, scatter included)\n";
    out << "  " << padRight("Lines played", 16);
    for (int lines : kLineChoices) out << padLeft(std::to_string(lines), 11);
    out << "\n  " << padRight("Hit frequency", 16);
    for (double h : f.hitFreq) out << padLeft(pct(h, 2), 11);
    out << "\n  " << padRight("One in", 16);
    for (double h : f.hitFreq) out << padLeft(h > 0 ? printed("%.3f", 1.0 / h) : "-", 11);
    out << "\n  One line alone pays " << pct(f.lineHitFreq, 2) << " of the time before the scatter.\n";

    out << "\nBase-game win at 9 lines (times the bet per line, scatter pay included)\n";
    // The note holds because the scatter pay is counted once on each of the nine lines.
    row("Mean", printed("%.4f", f.meanWin9), "= 9 x base return");
    row("Standard deviation", printed("%.4f", f.sdWin9),
        printed("%.4f", f.sdWin9 / kLines) + " x the total bet");
    row("Largest win", std::to_string(f.maxWin9));

    out << "\nBase-game wins at 9 lines by band of the total bet (scatter pay included)\n";
    out << "  " << padRight("Win", 16) << padLeft("Screens", 16) << padLeft("Probability", 14)
        << padLeft("One in", 14) << '\n';
    for (int b = 0; b < kWinBands; ++b) {
        const uint64_t count = r.screens.winBands.back()[static_cast<size_t>(b)];
        const double share = f.baseWinBands.back()[static_cast<size_t>(b)];
        out << "  " << padRight(winBandLabel(b), 16) << padLeft(grouped(count), 16)
            << padLeft(printed("%.8f", share), 14)
            << padLeft(share > 0 ? printed("%.2f", 1.0 / share) : "-", 14) << '\n';
    }

    out << "\nVolatility of the whole game at 9 lines (a paid spin with the free games it awards)\n";
    // figuresOf sets the deviation, both indexes and the ranges together, so this one test covers
    // all the values read below.
    if (f.sdGame) {
        row("Standard deviation", printed("%.4f", *f.sdGame), "x the total bet");
        row("Volatility index, 90 %", printed("%.4f", *f.volatility90), "1.645 x the standard deviation");
        row("Volatility index, 95 %", printed("%.4f", *f.volatility95), "1.960 x the standard deviation");
        out << "  Return after N paid spins: 90 % of players end inside the range\n";
        for (size_t k = 0; k < kSessionSpins.size(); ++k) {
            const auto& [lo, hi] = f.sessionRange90[k];
            out << "  " << padLeft(grouped(static_cast<uint64_t>(kSessionSpins[k])), 12) << " spins  "
                << padLeft(pct(lo, 2), 10) << " to " << padLeft(pct(hi, 2), 10) << '\n';
        }
    } else {
        out << "  unbounded: each free game retriggers " << rules.freeGamesAward << " or more on average\n";
    }

    out << "\nEnumerated\n";
    std::string shape;
    for (size_t j = 0; j < 5; ++j) shape += (j ? " x " : "") + std::to_string(r.reels.strips[j].size());
    out << "  " << grouped(r.screens.screens) << " screens: " << shape << " stops under " << kPatterns
        << " stop patterns\n";
    out << "  " << grouped(r.line.combos) << " line combinations for the line return\n";
    // Worked out here as well as in runPar, so that a saved report carries its own verdict apart
    // from the error stream.
    const std::vector<std::string> problems = consistencyProblems(r);
    if (problems.empty()) {
        out << "  Check: every line's return and the scatter figures agree with the screen count.\n";
    } else {
        for (const std::string& p : problems) out << "  CHECK FAILED: " << p << '\n';
    }
    return out.str();
}

}  // namespace marroway::par
