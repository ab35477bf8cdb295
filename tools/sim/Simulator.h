// Plays games through the real engine in virtual time, the way a player
// would: lines and bet through the buttons, credits through the menu, and the
// rest under auto play, which also plays the free games. A run is cut into
// fixed chunks of paid games, each with its own engine and its own random
// stream, so that threads and machines can share it and the sums come out the
// same however it is shared.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Gambler.h"
#include "math/WinBands.h"
#include "play/SavedGame.h"

namespace marroway::sim {

// Paid games per chunk unless chosen: a chunk's stakes stay well inside the
// game's 32-bit figures.
constexpr int64_t kChunkGames = 1'000'000;

struct Options {
    int64_t paidGames = 100000;  // paid games; every free-game feature they start is played out
    int16_t lines = 9;
    int16_t bet = 1;
    uint64_t seed = 1;
    bool percentType = false;               // the "Percent" game type instead of "Credits"
    GambleMode gamble = GambleMode::Never;  // what to do with each double-up offered
    int gambleSteps = 1;                    // guesses per double-up before taking the win
    // Paid games per chunk. Part of what defines a run: each chunk has its own
    // random stream, so another size plays other games.
    int64_t chunkGames = kChunkGames;
    // How the run is shared out; none of these changes a figure of the report.
    unsigned threads = 1;
    int64_t shard = 1, shards = 1;  // play part `shard` (1-based) of `shards` equal parts
};

// Chunk indexes [first, end).
struct ChunkRange {
    int64_t first = 0, end = 0;
    int64_t size() const { return end - first; }
    bool operator==(const ChunkRange&) const = default;
};

int64_t chunksInRun(const Options& options);
// Paid games of chunk `index` of the run.
int64_t gamesInChunk(const Options& options, int64_t index);
// The chunks of the options' shard.
ChunkRange shardChunks(const Options& options);

__extension__ typedef unsigned __int128 Wide;  // sums of squared wins outgrow 64 bits

// The double-ups taken, as exact sums, so that the parts of a run add up to
// the whole; each double-up is one sample of the ratio returned / staked.
struct GambleSums {
    int64_t offers = 0;                                      // double-ups taken: every one offered
    int64_t staked = 0;                                      // credits handed to them
    int64_t returned = 0;                                    // credits they handed back
    Wide stakeSquares = 0, returnSquares = 0, products = 0;  // sums of s^2, r^2 and r x s
    void add(const GambleSums& next);
    bool operator==(const GambleSums&) const = default;
};

struct Meters {
    int64_t in = 0, out = 0, played = 0, won = 0;
    bool operator==(const Meters&) const = default;
};

// What a set of chunks played: sums, counts and maxima only, so the tallies of
// disjoint chunks add up exactly to the tally of all of them.
struct Tally {
    ChunkRange chunks;
    int64_t games = 0;
    int64_t paidGames = 0;
    int64_t freeGames = 0;
    int64_t staked = 0;
    int64_t returned = 0;  // the games' wins, each gambled one replaced by what its double-up handed back
    int64_t paidHits = 0;  // paid games whose own spin won
    int64_t awards = 0;    // paid games that awarded free games
    int64_t maxWin = 0;    // largest win of one game, in credits, before any double-up
    // Each paid game with the free games it awarded, and the double-up of its
    // win, is one sample of the return.
    Wide sampleSquares = 0;     // sum of each sample's credits, squared
    WinBandCounts gameBands{};  // samples by band of the total bet
    WinBandCounts spinBands{};  // paid spins alone (the base game, no double-up) by band
    GambleSums gamble;          // when gambling
    // "Credits" type: the meters, the credits left and the win not yet collected.
    Meters meters;
    int64_t credits = 0, pendingWin = 0, creditTopUps = 0;
    // "Percent" type: the game's own Played and Return figures.
    int64_t playedFigure = 0, scoredFigure = 0;
    bool balanceOk = true;  // every engine's figures agreed with its count
    double seconds = 0;     // engine time summed over the chunks

    // Adds the tally of the chunks that follow this one's.
    void add(const Tally& next);
    bool sameFigures(const Tally& other) const;  // everything but the time
};

// Whether the tally's own figures agree: "Credits" type, the credits equal
// what came in and was won less what went out and was played, the played
// meter is the stakes and the won meter with the pending win is the return;
// "Percent" type, the game's Played and Return figures are the stakes and the
// return. The sums of disjoint chunks agree when every chunk's do.
bool balanceHolds(const Tally& tally, bool percentType);

// The report's figures drawn from a tally.
struct Figures {
    double rtp = 0;
    double rtpLow = 0, rtpHigh = 0;  // 95% confidence interval
    double hitFreq = 0;              // share of paid games whose spin wins
    double triggerFreq = 0;          // free-game awards per paid game
    double freeGamesPerTrigger = 0;
    double sdGame = 0;  // spread of a sample, in multiples of the total bet
    // The double-ups: returned / staked and its 95% confidence interval.
    double gambleRtp = 0;
    double gambleRtpLow = 0, gambleRtpHigh = 0;
};
Figures figuresOf(const Tally& tally, int64_t stake);

// An error text when the options cannot be simulated, else empty.
std::optional<std::string> check(const Options& options);

// One game as it was played: the stops drawn for it and the game as the
// recall keeps it (its double-up included).
struct PlayedGame {
    SpinRecord spin;
    RecalledGame game;
};

// Plays one chunk of the run on an engine of its own; `gamePlayed` (may be
// empty) is told each game once it is over, in order.
Tally playChunk(const Options& options, int64_t chunk, const std::function<void(int64_t)>& paidGameDone = {},
                const std::function<void(const PlayedGame&)>& gamePlayed = {});

// Plays the options' shard on `threads` threads; `progress` (may be empty) is
// told the share done now and then, from the calling thread.
struct RunResult {
    Tally tally;
    double wallSeconds = 0;
};
RunResult simulate(const Options& options, const std::function<void(double)>& progress = {});

}  // namespace marroway::sim
