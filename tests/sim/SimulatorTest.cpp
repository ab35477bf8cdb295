// The simulator plays the real engine: its figures must agree with the exact
// analysis, the game's own figures and meters must balance, and a run must
// come out the same however it is shared among threads and shards.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "ParReport.h"
#include "SimReport.h"
#include "Simulator.h"

namespace marroway::sim {
namespace {

// Within `sigmas` standard deviations of a binomial share p over n trials.
bool nearShare(double seen, double p, double n, double sigmas) {
    return std::abs(seen - p) <= sigmas * std::sqrt(p * (1 - p) / n) + 1e-12;
}

// 300 sessions of 1000 paid spins each (the chunks of one run), played on two
// threads, checked against every exact figure of the par sheet that the
// simulator can see.
TEST(Simulator, AgreesWithEveryExactFigure) {
    const par::ParFigures exact = par::figuresOf(par::analyse(2, 2));
    ASSERT_TRUE(exact.totalRtp && exact.sdGame);
    Options o;
    o.paidGames = 300'000;
    o.chunkGames = 1'000;
    o.seed = 2024;
    o.percentType = true;
    const int64_t chunks = chunksInRun(o);
    std::vector<Tally> sessions(static_cast<size_t>(chunks));
    auto play = [&](int64_t first) {
        for (int64_t c = first; c < chunks; c += 2) sessions[static_cast<size_t>(c)] = playChunk(o, c);
    };
    std::thread helper(play, 1);
    play(0);
    helper.join();
    Tally all = sessions.front();
    for (size_t k = 1; k < sessions.size(); ++k) all.add(sessions[k]);

    const Figures f = figuresOf(all, 9);
    EXPECT_EQ(all.paidGames, o.paidGames);
    EXPECT_TRUE(all.balanceOk) << "the game's Played/Return figures disagree with the count";
    EXPECT_LE(f.rtpLow, *exact.totalRtp);
    EXPECT_GE(f.rtpHigh, *exact.totalRtp);
    const double n = static_cast<double>(all.paidGames);
    EXPECT_TRUE(nearShare(f.hitFreq, exact.hitFreq[4], n, 3.3)) << f.hitFreq << " vs " << exact.hitFreq[4];
    EXPECT_TRUE(nearShare(f.triggerFreq, exact.triggerProb, n, 3.3)) << f.triggerFreq;
    EXPECT_LE(all.maxWin, exact.maxWin9 * 3);  // a free game can triple the largest paid win

    // The paid spins alone are the base game: band by band, within 4 sigma.
    for (size_t b = 0; b < kWinBands; ++b) {
        const double seen = static_cast<double>(all.spinBands[b]) / n;
        EXPECT_TRUE(nearShare(seen, exact.baseWinBands[4][b], n, 4.0))
            << winBandLabel(static_cast<int>(b)) << ": " << seen << " vs " << exact.baseWinBands[4][b];
    }
    // The whole game's spread: its sample estimate is itself spread out by the
    // rare large wins, so within 15 %.
    EXPECT_NEAR(f.sdGame, *exact.sdGame, 0.15 * *exact.sdGame);
    EXPECT_NEAR(*exact.volatility90, 1.6448536 * *exact.sdGame, 1e-6);

    // The 90 % range after 1000 spins holds about 90 % of the sessions.
    const auto [low, high] = exact.sessionRange90[0];
    int inside = 0;
    for (const Tally& s : sessions) {
        const double rtp = static_cast<double>(s.returned) / static_cast<double>(s.staked);
        inside += rtp >= low && rtp <= high;
    }
    const double share = inside / static_cast<double>(sessions.size());
    EXPECT_NEAR(share, 0.90, 0.06) << inside << " of " << sessions.size() << " sessions in " << low << ".."
                                   << high;
}

TEST(Simulator, CreditsTypeMetersBalance) {
    Options o;
    o.paidGames = 3000;
    o.lines = 5;
    o.bet = 10;
    o.seed = 5;
    const Tally t = simulate(o).tally;
    EXPECT_TRUE(t.balanceOk);
    EXPECT_EQ(t.meters.played, t.staked);
    EXPECT_EQ(t.meters.out, 0);
    EXPECT_EQ(t.meters.won + t.pendingWin, t.returned);
    EXPECT_GT(t.creditTopUps, 1);  // the credits ran out and were topped up through the menu
    EXPECT_EQ(t.credits, t.meters.in + t.meters.won - t.meters.played);
}

// A run of six chunks: the same report on 1 and 4 threads, and from its four
// shards merged in any order, with and without the double-up; another seed
// plays other games.
TEST(Simulator, ThreadsAndShardsPlayTheSameRun) {
    auto withoutSpeed = [](std::string json) {
        for (size_t at; (at = json.find("\"games_per_sec")) != std::string::npos;)
            json.erase(at, json.find('\n', at) - at + 1);
        return json;
    };
    for (const GambleMode gamble : {GambleMode::Never, GambleMode::Suit}) {
        SCOPED_TRACE(gambleModeName(gamble));
        Options o;
        o.paidGames = 3000;
        o.chunkGames = 500;
        o.seed = 77;
        o.gamble = gamble;
        o.gambleSteps = 2;
        o.threads = 1;
        const RunResult one = simulate(o);
        o.threads = 4;
        const RunResult four = simulate(o);
        EXPECT_TRUE(one.tally.sameFigures(four.tally));
        EXPECT_EQ(one.tally.chunks, (ChunkRange{0, 6}));
        EXPECT_EQ(one.tally.gamble.offers > 0, gamble != GambleMode::Never);

        const std::string whole = withoutSpeed(jsonReport(reportOf(o, one)));
        std::vector<Report> parts;
        for (int64_t k : {3, 1, 4, 2}) {
            Options shard = o;
            shard.shard = k;
            shard.shards = 4;
            Report read;
            ASSERT_FALSE(readJsonReport(jsonReport(reportOf(shard, simulate(shard))), read));
            parts.push_back(read);
        }
        EXPECT_EQ(parts[0].tally.chunks.size() + parts[1].tally.chunks.size(),
                  3);  // 6 chunks in 4 parts: 2, 2, 1, 1
        Report merged;
        ASSERT_FALSE(mergeReports(parts, merged));
        EXPECT_EQ(withoutSpeed(jsonReport(merged)), whole);

        o.seed = 78;
        EXPECT_NE(simulate(o).tally.returned, one.tally.returned);
    }
}

// Every double-up taken through its buttons: a fair card gives back what was
// staked, and its result joins the games' wins, the bands and the balance.
TEST(Simulator, GamblingEveryDoubleUpReturnsWhatWasStakedAndTheFiguresStillBalance) {
    const struct {
        GambleMode mode;
        int steps;
        bool percentType;
    } cases[] = {{GambleMode::Colour, 1, false}, {GambleMode::Suit, 2, true}, {GambleMode::Colour, 5, false}};
    for (const auto& c : cases) {
        Options o;
        o.paidGames = 60000;
        o.seed = 11;
        o.gamble = c.mode;
        o.gambleSteps = c.steps;
        o.percentType = c.percentType;
        const Tally t = simulate(o).tally;
        const GambleSums& g = t.gamble;
        const Figures f = figuresOf(t, 9);
        const std::string what = std::string(gambleModeName(c.mode)) + " x" + std::to_string(c.steps);
        EXPECT_TRUE(t.balanceOk) << what;
        EXPECT_GT(g.offers, t.paidGames / 5) << what;  // a third of the paid games win
        // A fair card: what is gambled comes back, within the interval.
        EXPECT_LE(f.gambleRtpLow, 1.0) << what << ": " << f.gambleRtp;
        EXPECT_GE(f.gambleRtpHigh, 1.0) << what << ": " << f.gambleRtp;
        EXPECT_LT(f.gambleRtpHigh - f.gambleRtpLow, 1.0) << what;  // an interval that says something
        if (c.percentType) {
            EXPECT_EQ(t.scoredFigure, t.returned) << what;
        } else {
            EXPECT_EQ(t.meters.won + t.pendingWin, t.returned) << what;
        }
        // A lost double-up leaves its paid game with nothing, though its spin won.
        EXPECT_GT(t.gameBands[0], t.spinBands[0]) << what;
        EXPECT_EQ(t.paidHits, t.paidGames - static_cast<int64_t>(t.spinBands[0])) << what;
        uint64_t samples = 0;
        for (const uint64_t count : t.gameBands) samples += count;
        EXPECT_EQ(samples, static_cast<uint64_t>(t.paidGames)) << what;
    }
}

TEST(Simulator, MergeRefusesPartsThatDoNotMakeOneRun) {
    Options o;
    o.paidGames = 400;
    o.chunkGames = 100;
    auto part = [&](int64_t k, int64_t n, uint64_t seed = 1) {
        Options shard = o;
        shard.shard = k;
        shard.shards = n;
        shard.seed = seed;
        Report r;
        EXPECT_FALSE(readJsonReport(jsonReport(reportOf(shard, simulate(shard))), r));
        return r;
    };
    const Report a = part(1, 4), b = part(2, 4), d = part(4, 4), other = part(2, 4, 9),
                 firstHalf = part(1, 2);
    o.gamble = GambleMode::Colour;
    const Report gambled = part(2, 4);
    o.gambleSteps = 3;
    const Report gambledLonger = part(3, 4);
    const std::pair<std::vector<Report>, const char*> cases[] = {
        {{a, d}, "chunks 2 to 3 are missing"}, {{a, b, a}, "appear twice"},
        {{firstHalf, b}, "appear twice"},      {{a, other}, "different runs"},
        {{a, gambled}, "different runs"},      {{gambled, gambledLonger}, "different runs"},
    };
    for (const auto& [parts, words] : cases) {
        Report merged;
        const auto problem = mergeReports(parts, merged);
        ASSERT_TRUE(problem.has_value()) << words;
        EXPECT_NE(problem->find(words), std::string::npos) << *problem;
    }

    std::string good = jsonReport(a.tally.chunks.size() ? a : b);
    const std::pair<std::string, const char*> bad[] = {
        {"", "not JSON"},
        {"[1, 2]", "not a marroway-sim report"},
        {"{\"games\": 1", "not JSON"},
        {good.substr(0, good.find("\"returned\"")) + good.substr(good.find("\"rtp\"")),
         "\"returned\" is missing"},
        {std::string(good).replace(good.find("\"seed\": 1"), 9, "\"seed\": -1"), "\"seed\""},
        {std::string(good).replace(good.find("\"chunks\": [0, 1]"), 16, "\"chunks\": [3, 9]"),
         "do not belong"},
        {std::string(good).replace(good.find("\"balance_check\""), 0, "\"gamble\": \"always\",\n"),
         "\"gamble\""},
        {std::string(good).replace(good.find("\"balance_check\""), 0, "\"gamble\": \"suit\",\n"),
         "\"gamble_steps\" is missing"},
    };
    for (const auto& [text, words] : bad) {
        Report r;
        const auto problem = readJsonReport(text, r);
        ASSERT_TRUE(problem.has_value()) << words;
        EXPECT_NE(problem->find(words), std::string::npos) << *problem;
    }
}

TEST(Simulator, RejectsWhatTheGameCannotPlay) {
    auto options = [](int64_t games, int16_t lines, int16_t bet, int64_t chunk = kChunkGames,
                      int64_t shards = 1) {
        Options o;
        o.paidGames = games;
        o.lines = lines;
        o.bet = bet;
        o.chunkGames = chunk;
        o.shards = shards;
        return o;
    };
    auto gambling = [](GambleMode mode, int steps) {
        Options o;
        o.gamble = mode;
        o.gambleSteps = steps;
        return o;
    };
    const std::pair<Options, const char*> cases[] = {
        {options(0, 9, 1), "--games"},
        {options(10, 4, 1), "--lines"},
        {options(10, 9, 3), "--bet"},
        {options(10, 9, 20, 6'000'000), "32-bit"},  // a chunk's stakes must fit one engine
        {options(2'500'000, 9, 1, kChunkGames, 4), "cannot be cut into 4 parts"},
        {gambling(GambleMode::Colour, 6), "--gamble-steps"},
        {gambling(GambleMode::Suit, 0), "--gamble-steps"},
    };
    for (const auto& [o, word] : cases) {
        const auto problem = check(o);
        ASSERT_TRUE(problem.has_value()) << word;
        EXPECT_NE(problem->find(word), std::string::npos) << *problem;
    }
    EXPECT_FALSE(check(Options{}).has_value());
    EXPECT_FALSE(
        check(options(int64_t{1} << 40, 9, 20)).has_value());  // beyond 32 bits in all: chunks make it fit
}

}  // namespace
}  // namespace marroway::sim
