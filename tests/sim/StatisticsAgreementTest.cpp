// The statistics screen's counts for a long seeded session against the
// simulator's for the same seed: the game played by hand (lines, bet, credits
// through the menu, auto play) counts each paid game's band, the return and
// the biggest win exactly as the simulator's report does.
#include <gtest/gtest.h>

#include "Simulator.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

TEST(StatisticsAgreement, ALongSeededSessionCountsAsTheSimulatorDoesForTheSameSeed) {
    constexpr int64_t kPaidGames = 6000;
    constexpr uint64_t kSeed = 5;
    sim::Options o;
    o.paidGames = kPaidGames;
    o.seed = kSeed;
    const sim::Tally simulated = sim::playChunk(o, 0);

    SeededRandom random(kSeed);  // the run's first chunk plays the seed's own stream
    VirtualPlatform vp(random);
    Form1 form(vp.ports(vp.nullSurface, vp.silence));
    const Form1View& view = form.view();
    form.Form_Load();
    (void)form.options().setRealityCheckMinutes(0);  // as the simulator: nobody is there to answer
    frmMenu& menu = form.menu();
    auto addCredits = [&] {
        form.Command2_Click();
        menu.optInc_Click(2);
        while (menu.amount < 1000) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
    };
    menu.cmdExit_Click();
    form.cmdPlayLines_Click(5);  // 9 lines
    addCredits();
    int64_t paid = 0;
    bool stopping = false;
    form.onGameStarted = [&] { paid += view.game.FreeGamesLeft == -1 ? 1 : 0; };
    form.onGameSettled = [&] {
        if (paid >= kPaidGames && view.game.FreeGamesLeft <= 0 && view.AutoPlayOn) {
            stopping = true;
            form.AutoPlay_Click();
        }
    };
    form.cmdBet_Click(1);  // the first game, then auto play
    form.AutoPlay_Click();
    while (
        !(stopping && form.CanPlay() && !form.countUpTimer().isArmed() && !form.endOfGameTimer().isArmed())) {
        if (menu.visible && !stopping) {
            addCredits();  // too few credits stopped auto play
            if (!view.AutoPlayOn) form.AutoPlay_Click();
        }
        vp.time.step();
    }

    const PlayTally& session = form.sessionStatistics().tally;
    EXPECT_EQ(session.bands, simulated.spinBands);
    EXPECT_EQ(static_cast<int64_t>(session.paidGames()), simulated.paidGames);
    EXPECT_EQ(static_cast<int64_t>(session.games), simulated.games);
    EXPECT_EQ(static_cast<int64_t>(session.staked), simulated.staked);
    EXPECT_EQ(static_cast<int64_t>(session.won), simulated.returned);
    EXPECT_EQ(session.biggestWin, simulated.maxWin);
    EXPECT_EQ(session.paidByLines[4], session.paidGames());
    // Kept for the player's lifetime too, from an empty store.
    EXPECT_EQ(form.saved().lifetime, session);
}

}  // namespace
}  // namespace marroway
