// Auto play's limits in the real engine, checked against the simulator's
// games for the same seed: each limit stops auto play after the game where the
// simulator's sequence first reaches it, with no limit set the games are the
// simulator's own and nothing stops, and under auto play no game starts while
// a big win's banner or the free games' award shows.
#include <gtest/gtest.h>

#include <functional>

#include "Simulator.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway::sim {
namespace {

// A seed whose first 400 paid games hold each limit at a game of its own: a
// fall of 100 credits (game 22), free games won by the 25th paid game and won
// again in them, a win of 20x (game 291) and of 100x (game 321) the total bet.
constexpr uint64_t kSeed = 391;
constexpr int64_t kPaidGames = 400;
constexpr int32_t kTotalBet = 9;  // the simulator's 9 lines at 1 a line

const std::vector<PlayedGame>& simulatorGames() {
    static const std::vector<PlayedGame> games = [] {
        Options o;
        o.seed = kSeed;
        o.paidGames = o.chunkGames = kPaidGames;
        std::vector<PlayedGame> all;
        playChunk(o, 0, nullptr, [&all](const PlayedGame& g) { all.push_back(g); });
        return all;
    }();
    return games;
}

// The game as the simulator's player starts it (lines, 1000 credits, the
// first bet, then auto play), with the limits set in the menu first.
struct Machine {
    explicit Machine(const AutoPlayLimits& limits) : random(kSeed), vp(random) {
        random.jump(0);
        vp.settings.keepSavedGame = false;
        form.onGameStarted = [this] {
            spins.push_back(*view.spin);
            const WinShowView& show = form.winShow().view();
            if (view.AutoPlayOn &&
                (show.banner != BannerTier::None || show.panel == PanelKind::FreeGamesAwarded))
                ++startedOverAShow;
        };
        form.onGameSettled = [this] { bannersShown += form.winShow().view().banner != BannerTier::None; };
        form.Form_Load();
        frmMenu& menu = form.menu();
        menu.cboAutoGames_Change(limits.games);
        menu.cboAutoLoss_Change(limits.loss);
        menu.cboAutoWin_Change(limits.winFactor);
        if (limits.freeGames) menu.chkAutoFreeGames_Click();
        menu.cmdExit_Click();
        form.cmdPlayLines_Click(5);
        form.Command2_Click();
        menu.optInc_Click(2);
        while (menu.amount > 0) menu.picSub_Click();
        while (menu.amount < 1000) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
        form.cmdBet_Click(1);
        form.AutoPlay_Click();
    }
    // Plays until auto play stops or `games` games have started.
    void play(size_t games) {
        vp.time.runUntil([&] { return !view.AutoPlayOn || spins.size() > games; }, 1e9);
    }

    SeededRandom random;
    VirtualPlatform vp;
    Form1 form{vp.ports(vp.nullSurface, vp.silence)};
    const Form1View& view = form.view();
    std::vector<SpinRecord> spins;
    int startedOverAShow = 0;
    int bannersShown = 0;
};

// The first game of the simulator's sequence, after its first (played by a
// bet before auto play starts), that `reaches`, or -1.
int firstReaching(const std::function<bool(const std::vector<PlayedGame>&, size_t)>& reaches) {
    const std::vector<PlayedGame>& games = simulatorGames();
    for (size_t k = 1; k < games.size(); ++k)
        if (reaches(games, k)) return static_cast<int>(k);
    return -1;
}

using Limit = AutoPlayStop::Limit;

TEST(AutoPlayLimitsInTheEngine, EachLimitStopsAfterTheGameThatReachesItInTheSimulatorsSequence) {
    const int32_t startHeld = simulatorGames().front().game.creditsBefore - kTotalBet;
    // The count: the last paid game of auto play, then the free games it won.
    const auto countDone = [](int32_t count) {
        return [count](const std::vector<PlayedGame>& g, size_t k) {
            int32_t paid = 0;
            for (size_t i = 1; i <= k; ++i) paid += !g[i].game.free;
            return paid == count && (k + 1 == g.size() || !g[k + 1].game.free);
        };
    };
    const struct {
        const char* what;
        AutoPlayLimits limits;
        AutoPlayStop stop;
        std::function<bool(const std::vector<PlayedGame>&, size_t)> reaches;
    } cases[] = {
        {"25 games", {25, 0, 0, false}, {Limit::Games, 25}, countDone(25)},
        {"100 games", {100, 0, 0, false}, {Limit::Games, 100}, countDone(100)},
        {"a fall of 100",
         {0, 100, 0, false},
         {Limit::Loss, 100},
         [&](const std::vector<PlayedGame>& g, size_t k) {
             return startHeld - g[k].game.creditsAfter >= 100;
         }},
        {"a win of 20x",
         {0, 0, 20, false},
         {Limit::SingleWin, 20},
         [](const std::vector<PlayedGame>& g, size_t k) { return g[k].game.totalWin() >= 20 * kTotalBet; }},
        {"a win of 100x",
         {0, 0, 100, false},
         {Limit::SingleWin, 100},
         [](const std::vector<PlayedGame>& g, size_t k) { return g[k].game.totalWin() >= 100 * kTotalBet; }},
        {"free games won",
         {0, 0, 0, true},
         {Limit::FreeGames, 0},
         [](const std::vector<PlayedGame>& g, size_t k) { return g[k].game.freeGamesAwarded > 0; }},
    };
    for (const auto& c : cases) {
        const int last = firstReaching(c.reaches);
        ASSERT_GT(last, 0) << c.what << ": the seed's games never reach it";
        Machine m(c.limits);
        m.play(simulatorGames().size());
        EXPECT_FALSE(m.view.AutoPlayOn) << c.what;
        ASSERT_EQ(m.spins.size(), static_cast<size_t>(last) + 1) << c.what;
        for (size_t k = 0; k < m.spins.size(); ++k)
            ASSERT_EQ(m.spins[k], simulatorGames()[k].spin) << c.what << ", game " << k;
        EXPECT_EQ(m.form.autoPlayStopped(), c.stop) << c.what;
        // Nothing more starts by itself; the line goes once the player plays again.
        EXPECT_FALSE(
            m.vp.time.runUntil([&] { return m.spins.size() > static_cast<size_t>(last) + 1; }, 20000))
            << c.what;
        if (m.view.cmdBet(1).visible) {
            m.form.cmdBet_Click(1);
            EXPECT_FALSE(m.form.autoPlayStopped()) << c.what;
        }
    }
}

TEST(AutoPlayLimitsInTheEngine, WithEveryLimitOffAutoPlaysTheSimulatorsGamesAndWaitsForEachShow) {
    Machine m(AutoPlayLimits{});
    const size_t games = simulatorGames().size();
    m.play(games - 1);
    EXPECT_TRUE(m.view.AutoPlayOn);
    EXPECT_FALSE(m.form.autoPlayStopped());
    ASSERT_GE(m.spins.size(), games);
    for (size_t k = 0; k < games; ++k) ASSERT_EQ(m.spins[k], simulatorGames()[k].spin) << "game " << k;
    EXPECT_GT(m.bannersShown, 1);
    EXPECT_EQ(m.startedOverAShow, 0);
}

}  // namespace
}  // namespace marroway::sim
