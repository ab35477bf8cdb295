// What the statistics screen shows, counted from each settled game: wins by
// band of the total bet beside the game's exact shares, the return against
// the exact return with its 95 % interval, the biggest win and the longest run
// of games without a win, and the session's credits over its games.
//
// A tally is kept twice: for the session (in memory, from the start of the
// program) and for the player's lifetime (in the saved game's "statistics"
// group, written with each game in the one commit).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "math/WinBands.h"
#include "platform/Ports.h"

namespace marroway {

// One settled game as the statistics count it.
struct StatisticsGame {
    int16_t lines = 1;
    int16_t bet = 1;
    bool paid = true;
    int32_t win = 0;  // the game's own win, before any double-up
};

// The line counts a player can play, in the order of the tally's per-line counts.
constexpr std::array<int16_t, 5> kStatisticsLines = {1, 3, 5, 7, 9};

struct PlayTally {
    uint64_t games = 0;     // settled games, paid and free
    uint64_t staked = 0;    // credits staked on paid games
    uint64_t won = 0;       // credits won by every game, before any double-up
    WinBandCounts bands{};  // paid games by the band of their win in multiples of their total bet
    std::array<uint64_t, 5> paidByLines{};  // paid games at 1, 3, 5, 7 and 9 lines
    // Paid games at 9 lines with the free games they award: the games whose exact spread is known.
    uint64_t staked9 = 0, won9 = 0, stakeSquares9 = 0;
    int32_t biggestWin = 0;
    uint64_t longestRun = 0;  // the most games one after the other without a win
    uint64_t currentRun = 0;  // games without a win since the last win

    void add(const StatisticsGame& game);
    uint64_t paidGames() const;
    friend bool operator==(const PlayTally&, const PlayTally&) = default;

    // The "statistics" group of Marroway.ini.
    static constexpr std::string_view kSection = "statistics";
    static constexpr int kVersion = 1;
    std::vector<SettingsStore::KeyWrite> writes() const;
    // The tally in the group; a file without the group holds an empty tally.
    // A value that does not read is refused with the key and the reason.
    static StoreResult<PlayTally> read(const SettingsStore::Lookup& current, const std::string& file);
};

// A return and its 95 % interval, as fractions of the stake.
struct ReturnInterval {
    double observed = 0;
    double low = 0, high = 0;
};
// The observed return won / staked of games staked with amounts whose squares
// add up to `stakeSquares`, each paid game (with its free games) a sample of
// spread `sd` in multiples of its stake: observed +- z * sd * sqrt(stakeSquares) / staked.
// Nothing when nothing was staked.
std::optional<ReturnInterval> returnInterval(uint64_t won, uint64_t staked, uint64_t stakeSquares, double sd,
                                             double z = 1.959963984540054);

// The exact share of each band for the tally's paid games: the game's exact
// shares at each line count, weighted by the paid games played at it.
std::array<double, kWinBands> expectedBandShares(const PlayTally& tally);

// The credits the player held after each game of the session, thinned so that
// it never holds more than kMostPoints: when full, every other point goes and
// each point stands for twice as many games as before.
class CreditSeries {
  public:
    static constexpr size_t kMostPoints = 2048;
    struct Point {
        uint64_t game = 0;  // games of the session settled (0: its start)
        int32_t credits = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };
    void start(int32_t credits);
    void add(uint64_t game, int32_t credits);
    const std::vector<Point>& points() const { return points_; }
    // The kept points and the latest game's, for a plot that ends where the session stands.
    std::vector<Point> plotted() const;
    // Games between two kept points.
    uint64_t stride() const { return stride_; }

  private:
    std::vector<Point> points_;
    Point latest_;
    uint64_t stride_ = 1;
};

// The session: its tally and its credits over its games.
struct SessionStatistics {
    PlayTally tally;
    CreditSeries credits;
    void add(const StatisticsGame& game, int32_t creditsAfter);
};

}  // namespace marroway
