// The statistics' tallies, their stored form and the figures drawn from them.
#include "play/PlayStatistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "math/ExactFigures.h"

namespace marroway {

namespace {

// Gives the array's size, not an error, for a line count that isn't listed: 9 gives 4, 2 gives 5.
// A caller must check the result before indexing with it.
size_t lineIndex(int16_t lines) {
    const auto it = std::find(kStatisticsLines.begin(), kStatisticsLines.end(), lines);
    return it == kStatisticsLines.end() ? kStatisticsLines.size()
                                        : static_cast<size_t>(it - kStatisticsLines.begin());
}

template <size_t N>
std::string joined(const std::array<uint64_t, N>& numbers) {
    std::string out;
    for (size_t i = 0; i < N; ++i) out += (i ? " " : "") + std::to_string(numbers[i]);
    return out;
}

}  // namespace

// Free games count in the games, the wins and the runs, but add nothing to the stakes, the bands
// or the counts by lines.
void PlayTally::add(const StatisticsGame& g) {
    ++games;
    // A negative win is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const uint64_t win = static_cast<uint64_t>(std::max(0, g.win));
    won += win;
    const size_t at = lineIndex(g.lines);
    // Free games play at the lines of the paid game that awarded them.
    const bool nineLines = g.lines == 9;
    if (g.paid) {
        const uint64_t stake = static_cast<uint64_t>(g.lines) * static_cast<uint64_t>(g.bet);
        staked += stake;
        // The band indexes the array unchecked, so winBand must stay below the array's size.
        ++bands[static_cast<size_t>(winBand(win, static_cast<int64_t>(stake)))];
        if (at < paidByLines.size()) ++paidByLines[at];
        if (nineLines) {
            staked9 += stake;
            // Each stake is squared on its own, since returnInterval needs the sum of squares:
            // stakes of 9 and 18 add 81 + 324 = 405, not 27 * 27.
            stakeSquares9 += stake * stake;
        }
    }
    // Outside the paid branch, so that a free game's win raises the return of the paid game that
    // awarded it.
    if (nineLines) won9 += win;
    biggestWin = std::max(biggestWin, g.win);
    if (win > 0) {
        currentRun = 0;
    } else {
        ++currentRun;
        longestRun = std::max(longestRun, currentRun);
    }
}

// Every paid game enters exactly one band, so the bands' sum is the count and no separate counter
// can drift from it.
uint64_t PlayTally::paidGames() const {
    uint64_t n = 0;
    for (uint64_t c : bands) n += c;
    return n;
}

// Every key is written each time, zeros too, because read refuses a group that has a version but
// lacks another key. Names and the order within the arrays must match read.
std::vector<SettingsStore::KeyWrite> PlayTally::writes() const {
    const std::string section(kSection);
    std::vector<SettingsStore::KeyWrite> w;
    auto put = [&](const char* key, std::string value) { w.push_back({section, key, std::move(value)}); };
    put("Version", std::to_string(kVersion));
    put("Games", std::to_string(games));
    put("Staked", std::to_string(staked));
    put("Won", std::to_string(won));
    put("Bands", joined(bands));
    put("PaidByLines", joined(paidByLines));
    put("Staked9", std::to_string(staked9));
    put("Won9", std::to_string(won9));
    put("StakeSquares9", std::to_string(stakeSquares9));
    put("BiggestWin", std::to_string(biggestWin));
    put("LongestRun", std::to_string(longestRun));
    put("CurrentRun", std::to_string(currentRun));
    return w;
}

StoreResult<PlayTally> PlayTally::read(const SettingsStore::Lookup& current, const std::string& file) {
    PlayTally t;
    if (!current(kSection, "Version")) return t;  // kept from before the game counted: starts now
    std::optional<StoreError> error;
    // The key's blank-separated whole numbers of 0 or more, exactly `out.size()` of them.
    auto numbers = [&](std::string_view key, uint64_t* out, size_t count, uint64_t most) {
        // The first failure stands: later keys are skipped, so the error names the first bad key
        // in reading order.
        if (error) return;
        const auto text = current(kSection, key);
        auto fail = [&](const std::string& why) {
            error = StoreError{StoreError::Kind::Damaged, std::string(key), file, 0,
                               "the statistics' \"" + std::string(key) + "\" " +
                                   (text ? "holds \"" + *text + "\": " : std::string()) + why};
        };
        if (!text) return fail("it is missing");
        std::istringstream words(*text);
        size_t n = 0;
        for (std::string w; words >> w; ++n) {
            uint64_t v = 0;
            const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
            if (ec != std::errc() || end != w.data() + w.size() || v > most)
                return fail("whole numbers from 0 to " + std::to_string(most) + " expected");
            // Surplus words are counted but not stored, so they can't run past the array and the
            // count check below still refuses them.
            if (n < count) out[n] = v;
        }
        if (n != count)
            return fail(std::to_string(count) + " number" + (count == 1 ? "" : "s") + " expected");
    };
    constexpr uint64_t kAny = UINT64_MAX;
    uint64_t version = 0, biggest = 0;
    numbers("Version", &version, 1, kAny);
    numbers("Games", &t.games, 1, kAny);
    numbers("Staked", &t.staked, 1, kAny);
    numbers("Won", &t.won, 1, kAny);
    numbers("Bands", t.bands.data(), t.bands.size(), kAny);
    numbers("PaidByLines", t.paidByLines.data(), t.paidByLines.size(), kAny);
    numbers("Staked9", &t.staked9, 1, kAny);
    numbers("Won9", &t.won9, 1, kAny);
    numbers("StakeSquares9", &t.stakeSquares9, 1, kAny);
    // Read into 64 bits and capped at INT32_MAX, so the later cast to int32_t keeps the value.
    numbers("BiggestWin", &biggest, 1, INT32_MAX);
    numbers("LongestRun", &t.longestRun, 1, kAny);
    numbers("CurrentRun", &t.currentRun, 1, kAny);
    if (error) return *error;
    t.biggestWin = static_cast<int32_t>(biggest);
    return t;
}

// With equal stakes the half width shrinks with the root of the number of games: 100 games at 9
// give squares of 8100, root 90, over 900 staked, so z * sd * 0.1.
std::optional<ReturnInterval> returnInterval(uint64_t won, uint64_t staked, uint64_t stakeSquares, double sd,
                                             double z) {
    if (staked == 0) return std::nullopt;
    ReturnInterval r;
    const double s = static_cast<double>(staked);
    r.observed = static_cast<double>(won) / s;
    const double half = z * sd * std::sqrt(static_cast<double>(stakeSquares)) / s;
    r.low = std::max(0.0, r.observed - half);
    r.high = r.observed + half;
    return r;
}

// With 30 paid games at 1 line and 10 at 9, the rows weigh 0.75 and 0.25. The rows of kBandScreens
// must follow the order of paidByLines.
std::array<double, kWinBands> expectedBandShares(const PlayTally& t) {
    std::array<double, kWinBands> shares{};
    uint64_t paid = 0;
    for (uint64_t n : t.paidByLines) paid += n;
    // Before any paid game: the shares at 9 lines, the par sheet's own.
    std::array<uint64_t, 5> weight = t.paidByLines;
    if (paid == 0) weight = {0, 0, 0, 0, 1}, paid = 1;
    for (size_t c = 0; c < weight.size(); ++c) {
        if (weight[c] == 0) continue;
        const double w = static_cast<double>(weight[c]) / static_cast<double>(paid);
        for (size_t b = 0; b < shares.size(); ++b)
            shares[b] +=
                w * static_cast<double>(Exact::kBandScreens[c][b]) / static_cast<double>(Exact::kScreens);
    }
    return shares;
}

void CreditSeries::start(int32_t credits) {
    points_.clear();
    stride_ = 1;
    // Game 0 divides by every stride, so the starting credits survive each thinning.
    points_.push_back({0, credits});
    latest_ = points_.back();
}

void CreditSeries::add(uint64_t game, int32_t credits) {
    // Set before the stride check, so that plotted can end at a game that isn't kept.
    latest_ = {game, credits};
    if (game % stride_ != 0) return;
    // After a start and games 1 to 2047 the series is full; game 2048 leaves 0, 2, ... 2046,
    // doubles the stride to 2 and joins as point 1025.
    if (points_.size() == kMostPoints) {
        // Keep the points on the doubled stride: the start and every other one after it.
        std::vector<Point> kept;
        kept.reserve(kMostPoints / 2 + 1);
        for (const Point& p : points_)
            if (p.game % (2 * stride_) == 0) kept.push_back(p);
        points_ = std::move(kept);
        stride_ *= 2;
        // The game passed the old stride only, so it is tested again against the doubled one.
        if (game % stride_ != 0) return;
    }
    points_.push_back({game, credits});
}

std::vector<CreditSeries::Point> CreditSeries::plotted() const {
    std::vector<Point> all = points_;
    if (all.empty() || all.back().game != latest_.game) all.push_back(latest_);
    return all;
}

void SessionStatistics::add(const StatisticsGame& game, int32_t creditsAfter) {
    // The tally goes first: its raised count numbers the point, so the first game lands at 1,
    // after the start's 0.
    tally.add(game);
    credits.add(tally.games, creditsAfter);
}

}  // namespace marroway
