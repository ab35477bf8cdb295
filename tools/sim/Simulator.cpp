// The simulator: whole games through the main screen's model in virtual time,
// one engine per chunk of paid games, chunks shared out among threads.
#include "Simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway::sim {

namespace {

constexpr int16_t indexOf(const std::array<int16_t, 5>& values, int16_t value) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) return static_cast<int16_t>(i + 1);
    }
    return 0;
}

// The in-memory store always reads; a meter it could not read would fail the balance check.
int64_t meterValue(const frmMeter& meters, const char* key) {
    const auto value = meters.value(key);
    return value ? *value : 0;
}

// The player at the machine. The engine runs on its own under auto play;
// between its events the player looks at the screen and acts (act()): taking
// the double-up when it shows and playing it through, and topping up credits
// when the menu opens. Another choice a player makes between games goes into
// act() the same way.
class Player {
  public:
    Player(Form1& form, const Options& options, Tally& tally,
           std::function<void(const DoubleUpOutcome&)> doubleUpEnded)
        : form_(form),
          view_(form.view()),
          menu_(form.menu()),
          options_(options),
          tally_(tally),
          gambler_(form, options.gamble, options.gambleSteps),
          doubleUpEnded_(std::move(doubleUpEnded)) {}

    // Lines, game type and credits through the controls, then the first bet
    // and auto play, which plays the rest.
    void start() {
        if (options_.percentType) menu_.optGType_Click(1);
        menu_.cmdExit_Click();
        form_.cmdPlayLines_Click(indexOf(Form1::kLines, options_.lines));
        if (!options_.percentType) addCredits();
        form_.cmdBet_Click(indexOf(Form1::kBets, options_.bet));
        form_.AutoPlay_Click();
    }

    void act(bool stopping) {
        // The last game's win is gambled too: stopping only ends auto play.
        if (const auto ended = gambler_.act()) doubleUpEnded_(*ended);
        if (menu_.visible && !stopping) {
            // Too few credits stopped auto play and opened the menu.
            addCredits();
            if (!view_.AutoPlayOn) form_.AutoPlay_Click();
        }
    }

    // A double-up was taken and its result is not counted yet.
    bool gambling() const { return gambler_.busy(); }

  private:
    // Credits as a player adds them: with the arrows, in thousands.
    void addCredits() {
        const int64_t stake = int64_t{options_.lines} * options_.bet;
        const int64_t topUp = std::max<int64_t>(1000, (stake * 100 + 999) / 1000 * 1000);
        form_.Command2_Click();
        menu_.optInc_Click(2);
        while (menu_.amount > 0) menu_.picSub_Click();
        while (menu_.amount < static_cast<double>(topUp)) menu_.picAdd_Click();
        menu_.cmdSet_Click();
        menu_.cmdExit_Click();
        ++tally_.creditTopUps;
    }

    Form1& form_;
    const Form1View& view_;
    frmMenu& menu_;
    const Options& options_;
    Tally& tally_;
    Gambler gambler_;
    std::function<void(const DoubleUpOutcome&)> doubleUpEnded_;
};

// The random stream of a chunk: the seed's own stream for chunk 0 (so a run of
// one chunk plays as it always has), moved on 2^128 numbers per chunk index,
// in a time that does not grow with the index.
SeededRandom streamOf(uint64_t seed, int64_t chunk) {
    SeededRandom random(seed);
    random.jump(static_cast<uint64_t>(chunk));
    return random;
}

}  // namespace

int64_t chunksInRun(const Options& o) {
    return o.paidGames <= 0 || o.chunkGames <= 0 ? 0 : (o.paidGames + o.chunkGames - 1) / o.chunkGames;
}

int64_t gamesInChunk(const Options& o, int64_t index) {
    return std::clamp<int64_t>(o.paidGames - index * o.chunkGames, 0, o.chunkGames);
}

ChunkRange shardChunks(const Options& o) {
    const int64_t chunks = chunksInRun(o);
    // Equal parts, the remainder spread one chunk each over the first shards.
    const int64_t base = chunks / o.shards, extra = chunks % o.shards;
    const int64_t k = o.shard - 1;
    const int64_t first = k * base + std::min(k, extra);
    return {first, first + base + (k < extra ? 1 : 0)};
}

void GambleSums::add(const GambleSums& next) {
    offers += next.offers;
    staked += next.staked;
    returned += next.returned;
    stakeSquares += next.stakeSquares;
    returnSquares += next.returnSquares;
    products += next.products;
}

void Tally::add(const Tally& next) {
    chunks.end = next.chunks.end;
    games += next.games;
    paidGames += next.paidGames;
    freeGames += next.freeGames;
    staked += next.staked;
    returned += next.returned;
    paidHits += next.paidHits;
    awards += next.awards;
    maxWin = std::max(maxWin, next.maxWin);
    sampleSquares += next.sampleSquares;
    for (size_t b = 0; b < gameBands.size(); ++b) {
        gameBands[b] += next.gameBands[b];
        spinBands[b] += next.spinBands[b];
    }
    gamble.add(next.gamble);
    meters.in += next.meters.in;
    meters.out += next.meters.out;
    meters.played += next.meters.played;
    meters.won += next.meters.won;
    credits += next.credits;
    pendingWin += next.pendingWin;
    creditTopUps += next.creditTopUps;
    playedFigure += next.playedFigure;
    scoredFigure += next.scoredFigure;
    balanceOk = balanceOk && next.balanceOk;
    seconds += next.seconds;
}

bool Tally::sameFigures(const Tally& o) const {
    Tally a = *this, b = o;
    a.seconds = b.seconds = 0;
    return a.chunks == b.chunks && a.games == b.games && a.paidGames == b.paidGames &&
           a.freeGames == b.freeGames && a.staked == b.staked && a.returned == b.returned &&
           a.paidHits == b.paidHits && a.awards == b.awards && a.maxWin == b.maxWin &&
           a.sampleSquares == b.sampleSquares && a.gameBands == b.gameBands && a.spinBands == b.spinBands &&
           a.gamble == b.gamble && a.meters == b.meters && a.credits == b.credits &&
           a.pendingWin == b.pendingWin && a.creditTopUps == b.creditTopUps &&
           a.playedFigure == b.playedFigure && a.scoredFigure == b.scoredFigure && a.balanceOk == b.balanceOk;
}

Figures figuresOf(const Tally& t, int64_t stake) {
    Figures f;
    if (t.paidGames <= 0 || stake <= 0) return f;
    const Wide n = static_cast<Wide>(t.paidGames);
    const Wide sum = static_cast<Wide>(t.returned);
    f.rtp = static_cast<double>(t.returned) / static_cast<double>(t.staked);
    // The samples' variance from exact sums: (n S2 - S1^2) / (n (n - 1)), in
    // multiples of the total bet squared.
    long double variance = 0;
    if (t.paidGames > 1) {
        const Wide spread = n * t.sampleSquares - sum * sum;
        variance = static_cast<long double>(spread) / static_cast<long double>(n) /
                   static_cast<long double>(n - 1) / (static_cast<long double>(stake) * stake);
    }
    const double half =
        1.959963984540054 * std::sqrt(static_cast<double>(variance / static_cast<long double>(n)));
    f.rtpLow = f.rtp - half;
    f.rtpHigh = f.rtp + half;
    f.sdGame = std::sqrt(static_cast<double>(variance));
    const double paid = static_cast<double>(t.paidGames);
    f.hitFreq = static_cast<double>(t.paidHits) / paid;
    f.triggerFreq = static_cast<double>(t.awards) / paid;
    f.freeGamesPerTrigger = t.awards ? static_cast<double>(t.freeGames) / static_cast<double>(t.awards) : 0.0;

    const GambleSums& g = t.gamble;
    if (g.staked > 0) {
        // Ratio of two sums: the delta method gives its spread from the
        // residuals of each double-up's return about ratio x stake.
        using Real = long double;
        const Real count = static_cast<Real>(g.offers);
        const Real ratio = static_cast<Real>(g.returned) / static_cast<Real>(g.staked);
        const Real residuals = static_cast<Real>(g.returnSquares) -
                               2 * ratio * static_cast<Real>(g.products) +
                               ratio * ratio * static_cast<Real>(g.stakeSquares);
        const Real gambleVariance = g.offers > 1 ? std::max<Real>(0, residuals) / (count - 1) : 0;
        const Real meanStake = static_cast<Real>(g.staked) / count;
        const double gambleHalf = 1.959963984540054 * std::sqrt(static_cast<double>(gambleVariance / count)) /
                                  static_cast<double>(meanStake);
        f.gambleRtp = static_cast<double>(ratio);
        f.gambleRtpLow = f.gambleRtp - gambleHalf;
        f.gambleRtpHigh = f.gambleRtp + gambleHalf;
    }
    return f;
}

std::optional<std::string> check(const Options& o) {
    if (o.paidGames < 1) return "--games must be at least 1";
    if (!indexOf(Form1::kLines, o.lines)) return "--lines must be 1, 3, 5, 7 or 9";
    if (!indexOf(Form1::kBets, o.bet)) return "--bet must be 1, 2, 5, 10 or 20";
    if (o.threads < 1) return "--threads must be at least 1";
    if (o.gambleSteps < 1 || o.gambleSteps > 5) return "--gamble-steps must be 1 to 5";
    // The game keeps its figures and meters in 32 bits: a chunk's stakes must fit.
    const int64_t stake = int64_t{o.lines} * o.bet;
    const int64_t limit = std::numeric_limits<int32_t>::max() / 2 / stake;
    if (o.chunkGames < 1 || o.chunkGames > limit) {
        return "--chunk-games must be from 1 to " + std::to_string(limit) + " at a stake of " +
               std::to_string(stake) + ": one engine's 32-bit figures must hold a chunk's stakes";
    }
    if (o.shards < 1 || o.shard < 1 || o.shard > o.shards) return "--shard K/N needs 1 <= K <= N";
    const int64_t chunks = chunksInRun(o);
    if (o.shards > chunks) {
        return "--shard: a run of " + std::to_string(o.paidGames) + " paid games has " +
               std::to_string(chunks) + " chunk" + (chunks == 1 ? "" : "s") + " of " +
               std::to_string(o.chunkGames) + " games; it cannot be cut into " + std::to_string(o.shards) +
               " parts";
    }
    return std::nullopt;
}

Tally playChunk(const Options& o, int64_t chunk, const std::function<void(int64_t)>& paidGameDone,
                const std::function<void(const PlayedGame&)>& gamePlayed) {
    SeededRandom random = streamOf(o.seed, chunk);
    VirtualPlatform vp(random);
    vp.settings.keepSavedGame = false;  // nothing restores a run: only the meters are kept
    // Nothing is recorded: memory stays flat however many games are played.
    Form1 form(vp.ports(vp.nullSurface, vp.silence));
    const Form1View& view = form.view();
    form.Form_Load();
    (void)form.options().setRealityCheckMinutes(0);  // a run has no player to ask

    Tally t;
    t.chunks = {chunk, chunk + 1};
    const int64_t paidTarget = gamesInChunk(o, chunk);
    const int32_t stake = int32_t{o.lines} * o.bet;

    int64_t sample = 0;  // credits won by the current paid game and its free games
    bool haveSample = false;
    int16_t freeLeftAtStart = -1;
    bool startedPaid = false;
    bool stopping = false;

    // A game is told once the next one starts, or the run ends: by then its double-up is over too.
    std::optional<SpinRecord> playing;
    auto tellGamePlayed = [&] {
        if (gamePlayed && playing && !view.recalled.empty()) gamePlayed({*playing, view.recalled.front()});
        playing = view.spin;
    };
    auto closeSample = [&] {
        if (!haveSample) return;
        t.sampleSquares += static_cast<Wide>(sample) * static_cast<Wide>(sample);
        ++t.gameBands[static_cast<size_t>(winBand(sample, stake))];
        sample = 0;
    };
    form.onGameStarted = [&] {
        tellGamePlayed();
        ++t.games;
        startedPaid = view.game.FreeGamesLeft == -1;
        freeLeftAtStart = view.game.FreeGamesLeft;
        if (startedPaid) {
            closeSample();
            haveSample = true;
            ++t.paidGames;
            t.staked += stake;
            if (paidGameDone) paidGameDone(t.paidGames);
        } else {
            ++t.freeGames;
        }
    };
    form.onGameSettled = [&] {
        const int64_t won = view.game.DoubUpStake;
        t.returned += won;
        sample += won;
        t.maxWin = std::max(t.maxWin, won);
        if (startedPaid) {
            ++t.spinBands[static_cast<size_t>(winBand(won, stake))];
            if (won > 0) ++t.paidHits;
            if (view.game.FreeGamesLeft > freeLeftAtStart) ++t.awards;
        }
        if (t.paidGames >= paidTarget && view.game.FreeGamesLeft <= 0 && view.AutoPlayOn) {
            stopping = true;
            form.AutoPlay_Click();  // off: the game that just ended is the last
        }
    };

    // A double-up's result replaces its stake among the game's wins: it counts
    // in the sample and the return, and so in the bands and the balance, but
    // not in the paid spin's own band.
    auto doubleUpEnded = [&](const DoubleUpOutcome& d) {
        GambleSums& g = t.gamble;
        ++g.offers;
        g.staked += d.stake;
        g.returned += d.returned;
        g.stakeSquares += static_cast<Wide>(d.stake) * static_cast<Wide>(d.stake);
        g.returnSquares += static_cast<Wide>(d.returned) * static_cast<Wide>(d.returned);
        g.products += static_cast<Wide>(d.returned) * static_cast<Wide>(d.stake);
        t.returned += d.returned - d.stake;
        sample += d.returned - d.stake;
    };

    Player player(form, o, t, doubleUpEnded);
    const auto wallStart = std::chrono::steady_clock::now();
    player.start();
    for (;;) {
        player.act(stopping);
        // The run ends once the last game is settled and its double-up, if
        // taken, has closed and been counted.
        if (stopping && !player.gambling() && form.CanPlay() && !form.countUpTimer().isArmed() &&
            !form.endOfGameTimer().isArmed())
            break;
        vp.time.step();
    }
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    closeSample();
    tellGamePlayed();

    const marroway::Figures& f = view.game.figures;
    if (o.percentType) {
        t.playedFigure = f.played;
        t.scoredFigure = f.scored;
    } else {
        t.meters = {meterValue(view.meters, "CredIn"), meterValue(view.meters, "CredOut"),
                    meterValue(view.meters, "CredPlayed"), meterValue(view.meters, "CredWon")};
        t.credits = f.played;
        t.pendingWin = f.lblWonValue;
    }
    t.balanceOk = balanceHolds(t, o.percentType);
    return t;
}

bool balanceHolds(const Tally& t, bool percentType) {
    if (percentType) return t.playedFigure == t.staked && t.scoredFigure == t.returned;
    // Credits equal what came in and was won, less what went out and was
    // played; the last win, not yet collected, is on its way to both. Sums
    // are taken in 128 bits: figures read from a report may be near 2^63.
    const Meters& m = t.meters;
    return Wide(t.credits) + Wide(m.out) + Wide(m.played) == Wide(m.in) + Wide(m.won) &&
           m.played == t.staked && Wide(m.won) + Wide(t.pendingWin) == Wide(t.returned);
}

RunResult simulate(const Options& o, const std::function<void(double)>& progress) {
    const ChunkRange range = shardChunks(o);
    int64_t shardGames = 0;
    for (int64_t c = range.first; c < range.end; ++c) shardGames += gamesInChunk(o, c);

    std::vector<Tally> tallies(static_cast<size_t>(range.size()));
    std::atomic<int64_t> next{range.first};
    std::atomic<int64_t> paidDone{0};
    const auto start = std::chrono::steady_clock::now();

    auto work = [&](bool reports) {
        int64_t reported = 0;
        auto done = [&](int64_t paidInChunk) {
            if ((paidInChunk & 0x3FFF) != 0) return;
            paidDone += 0x4000;
            if (reports && progress) {
                const int64_t now = paidDone.load();
                if (now != reported) progress(static_cast<double>(now) / static_cast<double>(shardGames));
                reported = now;
            }
        };
        for (int64_t c = next++; c < range.end; c = next++) {
            tallies[static_cast<size_t>(c - range.first)] = playChunk(o, c, done);
        }
    };
    const unsigned threads = static_cast<unsigned>(std::clamp<int64_t>(o.threads, 1, range.size()));
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < threads; ++k) helpers.emplace_back(work, false);
    work(true);
    for (std::thread& helper : helpers) helper.join();

    RunResult run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.tally = tallies.front();
    for (size_t k = 1; k < tallies.size(); ++k) run.tally.add(tallies[k]);
    return run;
}

}  // namespace marroway::sim
