// Per-reel sums and the screen enumeration behind the par sheet.
#include "ParAnalysis.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>
#include <string>
#include <thread>

#include "math/ReelStrip.h"
#include "math/Scoring.h"
#include "math/Strips.h"
#include "math/Symbols.h"

namespace marroway::par {

namespace {

// Computes the par sheet's sums in two ways. lineSums and scatterSums treat the reels as
// independent and multiply counts per reel, while enumerateScreens goes through each pattern and
// combination of final positions for the figures that need whole screens, such as squares, bands
// and hits. The enumeration first builds read-only tables (Windows, LineWinTable, BandTables),
// then threads claim items of one pattern and one reel 1 position, add to totals of their own, and
// these are merged after the join. checkReelSet must come first, because symbols are used as
// indexes into tables 13 wide.
constexpr int kPrefixes = 13 * 13 * 13 * 13;

// What each reel shows, read through the game's own reel and row rule
// (shownInRow) once per final position and pattern.
struct Windows {
    // The L of the layouts below; F runs from 1 to L. One pattern's positions lie side by side, so
    // Enumeration::run can step through reel 5 with a plain pointer.
    std::array<int, 5> length{};
    // rows[reel][(pattern - 1) * L + (F - 1)][row - 1]
    std::array<std::vector<std::array<int16_t, kRows>>, 5> rows;
    // scatters[reel][F - 1]: scatters among the three visible entries
    std::array<std::vector<int>, 5> scatters;
};

// Expects strips that checkReelSet has accepted.
Windows windowsOf(const ReelSet& reels) {
    Windows w;
    for (size_t j = 0; j < 5; ++j) {
        ReelStrip reel;
        for (int16_t symbol : reels.strips[j]) reel.AddSymbol(symbol);
        const int length = reel.symbolCount();
        w.length[j] = length;
        w.rows[j].resize(static_cast<size_t>(kPatterns * length));
        w.scatters[j].resize(static_cast<size_t>(length));
        for (int16_t f = 1; f <= length; ++f) {
            // Turns the reel to the final position; the shownInRow and GetResult calls below read
            // from there.
            reel.setStartSymbol(f);
            for (int16_t pattern = 1; pattern <= kPatterns; ++pattern) {
                // With 30 entries, pattern 2 and position 3 land at index 1 * 30 + 2 = 32.
                auto& shown = w.rows[j][static_cast<size_t>((pattern - 1) * length + (f - 1))];
                for (int16_t row = 1; row <= kRows; ++row) {
                    shown[static_cast<size_t>(row - 1)] = reel.shownInRow(row, pattern);
                }
            }
            int count = 0;
            // Looks at the three entries themselves, not at rows under a pattern, so one count per
            // final position serves all patterns.
            for (int16_t offset = 1; offset <= 3; ++offset) count += reel.GetResult(offset) == ScatterSymbol;
            w.scatters[j][static_cast<size_t>(f - 1)] = count;
        }
    }
    return w;
}

// Row index 0..2 of each line on each reel.
std::array<std::array<int, 5>, kLines> lineRowIndexes() {
    const LineTable rows = Scoring::makeLineRows();
    std::array<std::array<int, 5>, kLines> out{};
    for (int line = 1; line <= kLines; ++line) {
        for (int reel = 1; reel <= 5; ++reel) {
            // The rules count rows from 1, while the arrays in Windows start at 0.
            out[static_cast<size_t>(line - 1)][static_cast<size_t>(reel - 1)] = rows(line, reel) - 1;
        }
    }
    return out;
}

// 16 entries, as five reels with three visible entries each show 0 to 15 scatters.
std::array<int32_t, 16> scatterPays() {
    std::array<int32_t, 16> pays{};
    for (int count = 0; count < 16; ++count) pays[static_cast<size_t>(count)] = Scoring::scatterPayFor(count);
    return pays;
}

// The win band of every possible win at each number of lines, looked up
// instead of compared on each of the 213 million screens.
struct BandTables {
    std::array<std::vector<uint8_t>, kLineChoices.size()> bandOf;
    BandTables(const LineWinTable& table, const std::array<int32_t, 16>& scatterPay) {
        const int32_t lineMax = *std::max_element(table.data(), table.data() + LineWinTable::kSize);
        const int32_t scatterMax = *std::max_element(scatterPay.begin(), scatterPay.end());
        for (size_t c = 0; c < kLineChoices.size(); ++c) {
            const int lines = kLineChoices[c];
            // One more than the largest win, so that this win has an index too: with a largest
            // line win of 100 and a scatter pay of 20, three lines need 3 * 120 + 1 = 361 entries.
            bandOf[c].resize(static_cast<size_t>(lines * (lineMax + scatterMax) + 1));
            for (size_t win = 0; win < bandOf[c].size(); ++win)
                bandOf[c][win] = static_cast<uint8_t>(winBand(static_cast<int64_t>(win), lines));
        }
    }
};

// The choice of lines (index into kLineChoices) from which line i (0-based) is played.
constexpr std::array<int, kLines> kFirstChoiceWithLine = {0, 1, 1, 2, 2, 3, 3, 4, 4};

struct Enumeration {
    // Held by reference, so the table must outlive the job. Threads share one const Enumeration
    // without locks, since run() writes to its locals and to `t` alone.
    const LineWinTable& table;
    Windows windows;
    std::array<std::array<int, 5>, kLines> lineRows;
    std::array<int32_t, 16> scatterPay;
    BandTables bands;

    // All screens with reel 1 at final position f1 under one pattern.
    void run(int pattern, int f1, ScreenTotals& t) const;
};

// `pattern` and `f1` count from 0 here, unlike the 1-based numbers in windowsOf. Sums gather in
// locals and reach `t` in one add at the end.
void Enumeration::run(int pattern, int f1, ScreenTotals& t) const {
    const std::array<int, 5>& len = windows.length;
    auto shown = [&](int reel, int f) -> const std::array<int16_t, kRows>& {
        return windows.rows[static_cast<size_t>(reel)]
                           [static_cast<size_t>(pattern * len[static_cast<size_t>(reel)] + f)];
    };
    // Start of reel 5's positions under this pattern; reel5[f5] steps through them.
    const std::array<int16_t, kRows>* reel5 = &shown(4, 0);
    const int* scatters5 = windows.scatters[4].data();
    const int len5 = len[4];

    // Line indexes into the win table, built up reel by reel.
    std::array<int, kLines> a{}, b{}, c{}, prefix{};
    std::array<uint64_t, kLines> lineSum{};
    uint64_t scatterSum = 0, triggers = 0, winSum = 0, winSquareSum = 0, triggerWinSum = 0;
    constexpr size_t kChoices = kLineChoices.size();
    std::array<WinBandCounts, kChoices> bandCounts{};
    // Slot i counts screens whose lowest winning line is i; the extra last slot takes screens
    // without a win.
    std::array<uint64_t, kLines + 1> byFirstHit{};
    int32_t maxWin = 0;

    // A line whose win still depends on reel 5, with what the innermost loop needs to look it up.
    struct Open {
        const int16_t* wins;  // the 13 wins by reel 5's symbol
        int row5;
        int line;
        int choice;  // kFirstChoiceWithLine of the line
    };
    // Refilled for each position of reel 4; entries from openCount on are leftovers and must not
    // be read.
    std::array<Open, kLines> open{};

    const auto& s1 = shown(0, f1);
    for (size_t i = 0; i < kLines; ++i) a[i] = s1[static_cast<size_t>(lineRows[i][0])];
    const int sc1 = windows.scatters[0][static_cast<size_t>(f1)];
    for (int f2 = 0; f2 < len[1]; ++f2) {
        const auto& s2 = shown(1, f2);
        // Each reel adds a base-13 digit: symbols 2, 0, 5 give 2, then 26, then 343. The order
        // must match the LineWinTable constructor, with reel 1 as the highest digit.
        for (size_t i = 0; i < kLines; ++i) b[i] = a[i] * 13 + s2[static_cast<size_t>(lineRows[i][1])];
        const int sc2 = sc1 + windows.scatters[1][static_cast<size_t>(f2)];
        for (int f3 = 0; f3 < len[2]; ++f3) {
            const auto& s3 = shown(2, f3);
            for (size_t i = 0; i < kLines; ++i) c[i] = b[i] * 13 + s3[static_cast<size_t>(lineRows[i][2])];
            const int sc3 = sc2 + windows.scatters[2][static_cast<size_t>(f3)];
            for (int f4 = 0; f4 < len[3]; ++f4) {
                const auto& s4 = shown(3, f4);
                const int sc4 = sc3 + windows.scatters[3][static_cast<size_t>(f4)];
                // Lines whose win no longer depends on reel 5 are settled here.
                int32_t settled = 0;
                unsigned settledHits = 0;
                int openCount = 0;
                // Settled line wins added in at each choice of lines (summed up over choices below).
                std::array<int32_t, kChoices> settledAt{};
                for (size_t i = 0; i < kLines; ++i) {
                    prefix[i] = c[i] * 13 + s4[static_cast<size_t>(lineRows[i][3])];
                    // Negative when reel 5 can still change the win, otherwise the win itself,
                    // which may be 0.
                    const int16_t k = table.prefixConstant(prefix[i]);
                    if (k >= 0) {
                        settled += k;
                        settledAt[static_cast<size_t>(kFirstChoiceWithLine[i])] += k;
                        // The same win recurs at each position of reel 5, so it is added for all
                        // of them at once; the innermost loop leaves settled lines out of lineSum.
                        lineSum[i] += static_cast<uint64_t>(k) * static_cast<uint64_t>(len5);
                        if (k > 0) settledHits |= 1u << i;
                    } else {
                        open[static_cast<size_t>(openCount++)] =
                            Open{table.data() + prefix[i] * 13, lineRows[i][4], static_cast<int>(i),
                                 kFirstChoiceWithLine[i]};
                    }
                }
                for (int f5 = 0; f5 < len5; ++f5) {
                    int32_t lineWins = settled;
                    unsigned hits = settledHits;
                    // A fresh copy for each position, or the open lines' wins would carry over to
                    // the next one.
                    std::array<int32_t, kChoices> at = settledAt;
                    for (int o = 0; o < openCount; ++o) {
                        const Open& line = open[static_cast<size_t>(o)];
                        const int16_t win = line.wins[reel5[f5][static_cast<size_t>(line.row5)]];
                        lineWins += win;
                        at[static_cast<size_t>(line.choice)] += win;
                        lineSum[static_cast<size_t>(line.line)] += static_cast<uint64_t>(win);
                        if (win > 0) hits |= 1u << line.line;
                    }
                    const int scatters = sc4 + scatters5[f5];
                    const int32_t scatter = scatterPay[static_cast<size_t>(scatters)];
                    scatterSum += static_cast<uint64_t>(scatter);
                    triggers += scatters >= 3;
                    // A scatter win does not depend on the lines played, so it counts as a hit
                    // from the first line on.
                    if (scatter > 0) hits |= 1u;
                    // In bets per line: the scatter pays times the total bet, which is kLines of
                    // them.
                    const int32_t win = lineWins + kLines * scatter;
                    winSum += static_cast<uint64_t>(win);
                    // Widened before multiplying, as the square of a win above 46340 does not fit
                    // 32 bits.
                    winSquareSum += static_cast<uint64_t>(int64_t{win} * win);
                    if (scatters >= 3) triggerWinSum += static_cast<uint64_t>(win);
                    maxWin = std::max(maxWin, win);
                    ++byFirstHit[static_cast<size_t>(std::countr_zero(hits | (1u << kLines)))];
                    int32_t upTo = 0;  // line wins of the lines played at each choice
                    for (size_t choice = 0; choice < kChoices; ++choice) {
                        // Wins of 5 at choice 0 and 10 at choice 2 add up to 5, 5, 15, 15, 15 over
                        // the five choices.
                        upTo += at[choice];
                        const int32_t won = upTo + kLineChoices[choice] * scatter;
                        ++bandCounts[choice][bands.bandOf[choice][static_cast<size_t>(won)]];
                    }
                }
            }
        }
    }
    ScreenTotals part;
    // Reel 1 and the pattern are fixed in this call, so neither is a factor.
    part.screens = static_cast<uint64_t>(len[1]) * static_cast<uint64_t>(len[2]) *
                   static_cast<uint64_t>(len[3]) * static_cast<uint64_t>(len5);
    part.lineWinSum = lineSum;
    part.scatterPaySum = scatterSum;
    part.triggerScreens = triggers;
    part.byFirstHit = byFirstHit;
    part.winSum9 = winSum;
    part.winSquareSum9 = winSquareSum;
    part.triggerWinSum9 = triggerWinSum;
    part.maxWin9 = maxWin;
    part.winBands = bandCounts;
    t.add(part);
}

}  // namespace

ReelSet reelSetFor(int16_t reelVariant) {
    const StripTableT table = StripTable(reelVariant);
    ReelSet set;
    for (int reel = 1; reel <= 5; ++reel) {
        const auto& strip = table[static_cast<size_t>(reel - 1)];
        set.strips[static_cast<size_t>(reel - 1)].assign(strip.begin(), strip.begin() + stripLength(reel));
    }
    return set;
}

// Throws std::invalid_argument at the first fault, with reels numbered from 1 in the message.
void checkReelSet(const ReelSet& reels) {
    for (size_t j = 0; j < 5; ++j) {
        const auto& strip = reels.strips[j];
        if (strip.empty() || strip.size() > static_cast<size_t>(ReelStrip::kMaxEntries)) {
            throw std::invalid_argument("reel " + std::to_string(j + 1) + " must hold 1 to 44 symbols");
        }
        for (int16_t symbol : strip) {
            if (!isSymbol(symbol)) {
                throw std::invalid_argument("reel " + std::to_string(j + 1) + " holds " +
                                            std::to_string(symbol) + ", not a symbol 0..12");
            }
        }
    }
}

LineWinTable::LineWinTable() : wins_(kSize), prefixConst_(kPrefixes) {
    const PayTableT pays = Scoring::makePayTable();
    for (int index = 0; index < kSize; ++index) {
        std::array<int16_t, 5> s{};
        int rest = index;
        // Takes the index apart from its lowest digit, which is reel 5: 57982 gives 2, 1, 5, 0 and
        // 2 for reels 5 down to 1.
        for (int reel = 4; reel >= 0; --reel) {
            s[static_cast<size_t>(reel)] = static_cast<int16_t>(rest % 13);
            rest /= 13;
        }
        wins_[static_cast<size_t>(index)] = Scoring::LineWin(pays, s);
    }
    for (int prefix = 0; prefix < kPrefixes; ++prefix) {
        const int16_t* row = &wins_[static_cast<size_t>(prefix * 13)];
        const bool constant = std::all_of(row, row + 13, [&](int16_t w) { return w == row[0]; });
        // Needs wins_ complete. Wins are not negative, so -1 is free to mark a prefix whose win
        // varies with reel 5.
        prefixConst_[static_cast<size_t>(prefix)] = constant ? row[0] : int16_t{-1};
    }
}

// Goes through the 13^5 symbol combinations instead of strip positions and weighs each by how
// often it occurs: with 3, 2, 4, 1 and 5 copies on the reels, a combination counts 3 * 2 * 4 * 1 *
// 5 = 120 times.
LineSums lineSums(const ReelSet& reels) {
    checkReelSet(reels);
    const PayTableT pays = Scoring::makePayTable();
    const LineWinTable table;
    std::array<std::array<uint64_t, 13>, 5> counts{};
    for (size_t j = 0; j < 5; ++j) {
        for (int16_t symbol : reels.strips[j]) ++counts[j][static_cast<size_t>(symbol)];
    }
    LineSums sums;
    sums.combos = 1;
    for (const auto& strip : reels.strips) sums.combos *= strip.size();
    std::array<int16_t, 5> s{};
    for (s[0] = 0; s[0] < 13; ++s[0]) {
        for (s[1] = 0; s[1] < 13; ++s[1]) {
            for (s[2] = 0; s[2] < 13; ++s[2]) {
                for (s[3] = 0; s[3] < 13; ++s[3]) {
                    const uint64_t weight4 =
                        counts[0][static_cast<size_t>(s[0])] * counts[1][static_cast<size_t>(s[1])] *
                        counts[2][static_cast<size_t>(s[2])] * counts[3][static_cast<size_t>(s[3])];
                    // A symbol absent from one of the first four reels rules out all 13 choices on
                    // reel 5.
                    if (weight4 == 0) continue;
                    for (s[4] = 0; s[4] < 13; ++s[4]) {
                        const uint64_t weight = weight4 * counts[4][static_cast<size_t>(s[4])];
                        const int16_t win = table.win(s);
                        if (weight == 0 || win == 0) continue;
                        sums.winSum += weight * static_cast<uint64_t>(win);
                        sums.hitCombos += weight;
                        // The table holds wins without their symbol, so the full evaluation runs
                        // again, but just for combinations that occur and pay.
                        sums.winBySymbol[static_cast<size_t>(Scoring::EvaluateLine(pays, s).symbol)] +=
                            weight * static_cast<uint64_t>(win);
                    }
                }
            }
        }
    }
    return sums;
}

uint64_t ScatterSums::paySum() const {
    uint64_t sum = 0;
    for (int count = 0; count < 16; ++count) {
        sum += byCount[static_cast<size_t>(count)] * static_cast<uint64_t>(Scoring::scatterPayFor(count));
    }
    return sum;
}

uint64_t ScatterSums::triggerCombos() const {
    uint64_t sum = 0;
    // Starts at 3, the same threshold at which Enumeration::run counts a trigger, so both must
    // change together.
    for (int count = 3; count < 16; ++count) sum += byCount[static_cast<size_t>(count)];
    return sum;
}

ScatterSums scatterSums(const ReelSet& reels) {
    checkReelSet(reels);
    const Windows w = windowsOf(reels);
    ScatterSums sums;
    // Before the first reel there is one way to have no scatters; with 0 here, all products would
    // stay 0.
    sums.byCount[0] = 1;
    for (size_t j = 0; j < 5; ++j) {
        std::array<uint64_t, 4> reelCounts{};  // final positions by scatters in view
        for (int count : w.scatters[j]) ++reelCounts[static_cast<size_t>(count)];
        std::array<uint64_t, 16> next{};
        for (size_t have = 0; have < 16; ++have) {
            // Combines the counts so far with this reel's. Two reels with 24 positions without a
            // scatter and 6 with one give 576, 288 and 36 combinations for 0, 1 and 2 scatters,
            // 900 in all.
            for (size_t add = 0; add < 4 && have + add < 16; ++add)
                next[have + add] += sums.byCount[have] * reelCounts[add];
        }
        // Replaced after the whole reel is done, as the loop above still reads the old counts.
        sums.byCount = next;
    }
    sums.combos = 1;
    for (int length : w.length) sums.combos *= static_cast<uint64_t>(length);
    return sums;
}

uint64_t ScreenTotals::hitScreens(int lines) const {
    uint64_t sum = 0;
    // Capped at kLines, so the slot of screens without a win is never included.
    for (int first = 0; first < std::min(lines, kLines); ++first)
        sum += byFirstHit[static_cast<size_t>(first)];
    return sum;
}

// Sums and a maximum give the same result in any order, so it does not matter which thread handled
// which item. A new field must be merged here too, or it is lost.
void ScreenTotals::add(const ScreenTotals& other) {
    screens += other.screens;
    for (size_t i = 0; i < kLines; ++i) lineWinSum[i] += other.lineWinSum[i];
    scatterPaySum += other.scatterPaySum;
    triggerScreens += other.triggerScreens;
    for (size_t i = 0; i <= kLines; ++i) byFirstHit[i] += other.byFirstHit[i];
    winSum9 += other.winSum9;
    winSquareSum9 += other.winSquareSum9;
    triggerWinSum9 += other.triggerWinSum9;
    maxWin9 = std::max(maxWin9, other.maxWin9);
    for (size_t c = 0; c < winBands.size(); ++c) {
        for (size_t b = 0; b < winBands[c].size(); ++b) winBands[c][b] += other.winBands[c][b];
    }
}

ScreenTotals enumerateScreens(const ReelSet& reels, const LineWinTable& table, unsigned threads,
                              const Progress& progress) {
    checkReelSet(reels);
    const std::array<int32_t, 16> pays = scatterPays();
    const Enumeration job{table, windowsOf(reels), lineRowIndexes(), pays, BandTables(table, pays)};
    const int len1 = job.windows.length[0];
    const int items = kPatterns * len1;  // one per (pattern, reel 1 position)
    uint64_t total = kPatterns;
    for (int length : job.windows.length) total *= static_cast<uint64_t>(length);
    // Exact, because `items` is itself a factor of `total`.
    const uint64_t perItem = total / static_cast<uint64_t>(items);

    // A request for 0 threads becomes 1, and there are never more threads than items.
    threads = std::clamp(threads, 1u, static_cast<unsigned>(items));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::vector<ScreenTotals> parts(threads);
    auto work = [&](ScreenTotals& part, bool report) {
        // The atomic increment hands each item to one thread, and a faster thread simply takes
        // more of them.
        for (int item = next++; item < items; item = next++) {
            // With 30 positions on reel 1, item 35 is pattern 1 at position 5, both counted from
            // 0.
            job.run(item / len1, item % len1, part);
            const int finished = ++done;
            // Called from the calling thread alone, so the callback needs no locking, yet
            // `finished` includes the helpers' items.
            if (report && progress) progress(static_cast<uint64_t>(finished) * perItem, total);
        }
    };
    std::vector<std::thread> helpers;
    // std::thread copies its arguments, so std::ref is needed for the helper to fill its own entry
    // of `parts`, which is not resized while they run.
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work, std::ref(parts[t]), false);
    work(parts[0], true);
    // The totals may be read only after the join; until then a helper can still be writing.
    for (std::thread& helper : helpers) helper.join();
    // Helpers may finish last without reporting, so this call brings the progress to its end.
    if (progress) progress(total, total);

    ScreenTotals totals;
    for (const ScreenTotals& part : parts) totals.add(part);
    return totals;
}

}  // namespace marroway::par
