// Whole games through the main screen's model, in virtual time: the phases of
// a game, both game types, free games, the count-up, repaint, quit, and what
// the store holds afterwards.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <tuple>

#include "MenuCredits.h"
#include "Stops.h"
#include "math/Credits.h"
#include "math/GameInit.h"
#include "math/NumberText.h"
#include "math/Scoring.h"
#include "math/Strips.h"
#include "math/Symbols.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "screens/GamesPlayed.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

using teststops::drawsFor;
using teststops::Finals;

using teststops::Screen;

// The first screen whose evaluation at the given lines and free-game state satisfies `wanted`.
Screen findScreen(int16_t lines, int16_t freeGamesLeft, const std::function<bool(const GameState&)>& wanted) {
    if (const auto screen = teststops::firstScreen(lines, freeGamesLeft, wanted)) return *screen;
    ADD_FAILURE() << "no such screen";
    return Screen{{1, 1, 1, 1, 1}, 1};
}

bool noWin(const GameState& g) {
    return g.DoubUpStake == 0 && g.FreeGamesLeft == -1;
}

class MainScreen : public ::testing::Test {
  protected:
    MainScreen() : vp(random), form(vp.ports(surface)) {
        form.onGameSettled = [this] { feed(); };
        form.Form_Load();
    }

    // Queues the stops of a coming game. A spin draws its blur symbols from
    // the same source, so a game's stops are handed over only once the game
    // before it has settled.
    void next(const Screen& s) {
        screens.push_back(s);
        if (!form.TickTimer().Enabled) feed();
    }
    void feed() {
        if (random.queued() != 0 || screens.empty()) return;
        random.push(drawsFor(screens.front().finals, screens.front().pattern));
        screens.pop_front();
    }

    // Lets time run until the game has settled and its count-up has ended.
    void settle() {
        ASSERT_TRUE(
            vp.time.runUntil([&] { return form.CanPlay() && !form.endOfGameTimer().isArmed(); }, 60000));
        vp.time.advanceMs(2 * Durations::kCountUpStepMs);  // the count-up's closing tick
    }

    void addCredits(int amount) { testmenu::addCredits(form, amount); }

    std::optional<std::string> stored(const char* app, const char* section, const char* key) {
        return vp.settings.read(app, section, key).value();
    }

    RecordingSurface surface;
    ScriptedRandom random;
    VirtualPlatform vp;
    std::deque<Screen> screens;
    Form1 form;
    const Form1View& view = form.view();
};

TEST_F(MainScreen, StartsReadyInTheCreditsTypeWithLineOneChosen) {
    EXPECT_TRUE(view.IsReady);
    EXPECT_EQ(view.game.GameType, kCreditsType);
    EXPECT_STREQ(playedHeading(view.game), "Credits");
    EXPECT_FALSE(percentBlockVisible(view.game));
    EXPECT_EQ(view.game.figures.played, 0);
    EXPECT_EQ(view.game.LinesPlayed, 1);
    EXPECT_EQ(view.game.BetPerLine, 1);
    EXPECT_FALSE(view.cmdPlayLines(1).enabled);
    EXPECT_TRUE(view.cmdPlayLines(2).enabled);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(view.cmdBetSelected(i));
    EXPECT_TRUE(form.LineMarkers().marker(1).enabled());
    EXPECT_FALSE(form.LineMarkers().marker(2).enabled());
    EXPECT_TRUE(form.lowStressPoll().isArmed());
    EXPECT_FALSE(form.TickTimer().Enabled);
}

TEST_F(MainScreen, TooFewCreditsOpensTheMenuAndStopsAutoPlay) {
    form.AutoPlay_Click();
    EXPECT_FALSE(view.AutoPlayOn);
    EXPECT_FALSE(view.AutoPlayShowsStop);
    ASSERT_TRUE(form.menuCreated());
    EXPECT_TRUE(form.menu().visible);
    EXPECT_TRUE(view.IsReady);
    EXPECT_FALSE(form.TickTimer().Enabled);
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), std::nullopt);  // no game was counted
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), "0");              // the (empty) pending win was
}

TEST_F(MainScreen, APaidCreditsGameTakesTheStakeAndPaysTheWinIntoTheNextGame) {
    addCredits(1000);
    // Worked by hand (see the evaluation tests): two scatters pay 2 on every
    // line; lines 1, 3 and 7 also win on their own; 27 x the bet per line.
    const Screen win{{30, 18, 22, 24, 24}, 1};
    form.cmdPlayLines_Click(5);
    EXPECT_TRUE(form.LineMarkers().marker(9).enabled());
    next(win);
    form.cmdBet_Click(3);  // 5 a line on 9 lines
    EXPECT_TRUE(view.cmdBetSelected(3));
    EXPECT_EQ(view.game.figures.lblBetValue, 45);
    EXPECT_EQ(view.game.figures.played, 955);
    EXPECT_FALSE(view.IsReady);
    EXPECT_TRUE(form.TickTimer().Enabled);
    EXPECT_FALSE(view.wonFigureShown);

    form.QuitCommand_Click();  // refused while the game runs
    EXPECT_TRUE(view.IsRunning);
    form.cmdBet_Click(1);  // ignored too
    EXPECT_EQ(view.game.BetPerLine, 5);

    settle();
    const int32_t won = 27 * 5;
    for (int line = 1; line <= 9; ++line) {  // lines paid by the scatter alone are not drawn
        EXPECT_EQ(view.winLines.WinLineShapes[static_cast<size_t>(line - 1)].Drawn,
                  line == 1 || line == 3 || line == 7)
            << line;
    }
    EXPECT_EQ(surface.boxes.size(), 2u);
    EXPECT_EQ(view.game.figures.lblWonValue, won);
    EXPECT_EQ(view.game.DoubUpStake, won);
    EXPECT_TRUE(view.wonFigureShown);
    EXPECT_TRUE(view.cmdDoubleUp.visible);
    EXPECT_EQ(view.game.figures.scored, won);  // counted up, invisible in this type
    EXPECT_EQ(vp.sound.played.back(), Sound::Win);
    EXPECT_FALSE(surface.lines.empty());

    // The next game collects the pending win once, then takes its stake.
    next(findScreen(9, -1, noWin));
    form.cmdBet_Click(3);
    EXPECT_EQ(view.game.figures.played, 955 + won - 45);
    EXPECT_EQ(view.game.figures.lblWonValue, 0);
    EXPECT_FALSE(view.cmdDoubleUp.visible);
    settle();
    EXPECT_EQ(stored("Marroway", "meters", "CredIn"), "1000");
    EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), "90");
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(won));
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), " 2");
    // A game without a win leaves Won hidden and the next game may start at once.
    EXPECT_FALSE(view.wonFigureShown);
    EXPECT_TRUE(form.CanPlay());
    // Credits = in + won - out - played.
    EXPECT_EQ(view.game.figures.played, 1000 + won - 90);
}

TEST_F(MainScreen, PercentTypeCountsStakesAndReturnsAndShowsThePercentageAfterTheCountUp) {
    form.menu().optGType_Click(1);
    EXPECT_TRUE(percentBlockVisible(view.game));
    const Screen win =
        findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) == 10 && g.FreeGamesLeft == -1; });
    next(win);
    form.cmdBet_Click(5);  // 20 on one line: stake 20, win 200
    EXPECT_EQ(view.game.figures.played, 20);
    ASSERT_TRUE(vp.time.runUntil([&] { return view.countUp.remaining() > 0; }, 10000));
    vp.time.advanceMs(5.5 * Durations::kCountUpStepMs);  // five of the ten steps
    EXPECT_GT(view.game.figures.scored, 0);
    EXPECT_LT(view.game.figures.scored, 200);
    EXPECT_EQ(view.game.figures.percent, 0.0);  // refreshed only when the count-up ends
    settle();
    EXPECT_EQ(view.game.figures.scored, 200);
    EXPECT_EQ(formatGeneral(view.game.figures.percent), "1000");
    // No meter moves in this type.
    EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), "0");
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), " 1");
}

TEST_F(MainScreen, CountUpStepsRoundHalfToEvenAndEndWithAClosingTick) {
    struct Case {
        int32_t credits;
        std::vector<int32_t> steps;
    };
    const Case cases[] = {
        {100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {15, {2, 2, 2, 2, 2, 2, 2, 1}},
        {3, {1, 1, 1}},
        {0, {}},
    };
    for (const Case& c : cases) {
        form.CountUpWins(c.credits);
        std::vector<int32_t> seen;
        int ticks = 0;
        while (form.countUpTimer().isArmed() && ticks < 100) {
            const int32_t before = view.game.figures.scored;
            vp.time.advanceMs(Durations::kCountUpStepMs);
            ++ticks;
            if (view.game.figures.scored != before) seen.push_back(view.game.figures.scored - before);
        }
        EXPECT_EQ(seen, c.steps) << c.credits;
        EXPECT_EQ(ticks, static_cast<int>(c.steps.size()) + 1) << c.credits;
    }
}

TEST_F(MainScreen, BetsWaitForTheCountUpButLinesDoNot) {
    form.menu().optGType_Click(1);
    next(findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) > 0 && g.FreeGamesLeft == -1; }));
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return view.countUp.remaining() > 0; }, 10000));
    form.cmdBet_Click(2);
    EXPECT_EQ(view.game.BetPerLine, 1);
    EXPECT_FALSE(form.TickTimer().Enabled);
    form.cmdPlayLines_Click(3);
    EXPECT_EQ(view.game.LinesPlayed, 5);
    EXPECT_TRUE(form.LineMarkers().marker(5).enabled());
}

TEST_F(MainScreen, AFreeGameFeatureRunsFromTheAwardThroughTheButtonToItsClosingText) {
    form.menu().optGType_Click(1);
    const Screen award = findScreen(1, -1, [](const GameState& g) { return g.FreeGamesLeft == 15; });
    const Screen retrigger = findScreen(1, 3, [](const GameState& g) { return g.FreeGamesLeft == 18; });
    const Screen blank =
        findScreen(1, 5, [](const GameState& g) { return g.DoubUpStake == 0 && g.FreeGamesLeft == 5; });
    const Screen small = findScreen(1, 5, [](const GameState& g) {
        return g.DoubUpStake > 0 && g.FreeGamesLeft == 5 && g.ScatterPay == 0;
    });

    next(award);
    form.cmdBet_Click(1);
    settle();
    EXPECT_EQ(view.game.FreeGamesLeft, 15);
    EXPECT_TRUE(view.cmdGoPlayFree.visible);
    EXPECT_TRUE(view.lblFreeInfo.visible);
    EXPECT_EQ(view.lblFreeInfoText, "15 free games to go");
    EXPECT_FALSE(view.cmdBet(1).visible);
    EXPECT_FALSE(view.cmdPlayLines(1).visible);
    EXPECT_FALSE(view.cmdDoubleUp.visible);
    const int32_t playedBefore = view.game.figures.played;

    // Nothing starts until the button is pressed.
    vp.time.advanceMs(5000);
    EXPECT_EQ(view.game.FreeGamesLeft, 15);
    EXPECT_FALSE(form.TickTimer().Enabled);

    // The first free game wins; the twelfth retriggers; the others win nothing.
    next(small);
    for (int i = 2; i <= 11; ++i) next(blank);
    next(retrigger);
    for (int i = 13; i <= 30; ++i) next(blank);
    form.cmdGoPlayFree_Click();
    EXPECT_FALSE(view.cmdGoPlayFree.visible);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.TickTimer().Enabled; }, 2000));
    EXPECT_EQ(view.lblFreeInfoText, "14 free games to go");
    settle();
    const int32_t firstWin = view.game.FreeGamesWon;
    EXPECT_GT(firstWin, 0);
    EXPECT_EQ(firstWin % 3, 0);  // tripled
    // The twelfth free game runs with 3 left and adds 15.
    ASSERT_TRUE(vp.time.runUntil([&] { return view.game.FreeGamesLeft == 18; }, 600000));
    ASSERT_TRUE(vp.time.runUntil([&] { return view.IsReady; }, 600000));
    EXPECT_TRUE(view.cmdGoPlayFree.visible);  // shown again, but the games go on by themselves
    EXPECT_EQ(view.lblFreeInfoText,
              "18 free games to go - " + std::to_string(view.game.FreeGamesWon) + " won in free games");
    ASSERT_TRUE(vp.time.runUntil([&] { return view.game.FreeGamesLeft == 17; }, 600000));
    ASSERT_TRUE(vp.time.runUntil([&] { return view.game.FreeGamesLeft == 1 && form.CanPlay(); }, 600000));
    EXPECT_TRUE(view.lblFreeInfoText.starts_with("1 free game to go - "));
    ASSERT_TRUE(
        vp.time.runUntil([&] { return view.game.FreeGamesLeft == 0 && form.TickTimer().Enabled; }, 2000));
    EXPECT_TRUE(view.lblFreeInfoText.starts_with("Playing last free game"));
    settle();
    EXPECT_EQ(view.lblFreeInfoText, std::to_string(view.game.FreeGamesWon) + " won in free games");
    EXPECT_TRUE(view.cmdBet(1).visible);
    EXPECT_FALSE(view.cmdGoPlayFree.visible);
    EXPECT_FALSE(view.cmdDoubleUp.visible);
    EXPECT_EQ(view.game.figures.played, playedBefore);  // free games stake nothing
    vp.time.advanceMs(5000);
    EXPECT_FALSE(view.FreeGamesRequested);
    EXPECT_EQ(view.game.FreeGamesLeft, 0);

    // 1 paid + 15 + 15 free games counted.
    EXPECT_EQ(gamesPlayed(vp.settings).value(), 31);

    // The next bet is paid, hides the text and clears the feature's total.
    next(findScreen(1, -1, noWin));
    form.cmdBet_Click(1);
    EXPECT_EQ(view.game.FreeGamesLeft, -1);
    EXPECT_FALSE(view.lblFreeInfo.visible);
    EXPECT_EQ(view.game.figures.played, playedBefore + 1);
    settle();
    EXPECT_EQ(view.game.FreeGamesWon, 0);
}

TEST_F(MainScreen, AutoPlayRunsGamesUntilTheCreditsRunOut) {
    addCredits(100);
    form.cmdPlayLines_Click(5);  // stake 9 at 1 a line
    for (int i = 0; i < 40; ++i) next(findScreen(9, -1, noWin));
    form.AutoPlay_Click();
    EXPECT_TRUE(view.AutoPlayShowsStop);
    EXPECT_TRUE(form.TickTimer().Enabled);
    ASSERT_TRUE(vp.time.runUntil([&] { return !view.AutoPlayOn; }, 600000));
    EXPECT_EQ(view.game.figures.played, 100 - 9 * 11);
    EXPECT_TRUE(form.menu().visible);
    EXPECT_FALSE(view.AutoPlayShowsStop);
    EXPECT_EQ(gamesPlayed(vp.settings).value(), 11);
}

// The shell lets the idle poll sleep while it says a firing would change
// nothing: through auto play, a free-games feature and idle stretches, a poll
// run whenever it says so must indeed change nothing.
TEST_F(MainScreen, AnIdlePollChangesNothing) {
    const auto state = [&] {
        const GameState& g = view.game;
        return std::make_tuple(view.FreeGamesRequested, g.FreeGamesWon, g.FreeGamesLeft, g.figures.played,
                               form.TickTimer().Enabled, form.freeGamesTimer().isArmed(), view.IsReady,
                               view.AutoPlayOn, form.menuCreated() && form.menu().visible);
    };
    int idleProbes = 0, busyProbes = 0;
    std::unique_ptr<ScreenTimer> probe = vp.time.create(7, [&] {
        if (!form.LowStressPollIdle()) {
            ++busyProbes;
            return;
        }
        ++idleProbes;
        const auto before = state();
        form.LowStressPoll_Timer();
        EXPECT_EQ(state(), before) << "at " << vp.time.nowMs() << " ms";
    });
    probe->arm();

    addCredits(100);
    form.cmdPlayLines_Click(5);
    for (int i = 0; i < 11; ++i) next(findScreen(9, -1, noWin));
    form.AutoPlay_Click();
    ASSERT_TRUE(vp.time.runUntil([&] { return !view.AutoPlayOn; }, 600000));
    vp.time.advanceMs(1000);

    form.menu().optGType_Click(1);
    form.menu().cmdExit_Click();
    form.cmdPlayLines_Click(1);
    next(findScreen(1, -1, [](const GameState& g) { return g.FreeGamesLeft == 15; }));
    form.cmdBet_Click(1);
    settle();
    vp.time.advanceMs(1000);
    const Screen blank =
        findScreen(1, 5, [](const GameState& g) { return g.DoubUpStake == 0 && g.FreeGamesLeft == 5; });
    for (int i = 0; i < 15; ++i) next(blank);
    form.cmdGoPlayFree_Click();
    ASSERT_TRUE(vp.time.runUntil([&] { return view.game.FreeGamesLeft == 0 && form.CanPlay(); }, 600000));
    vp.time.advanceMs(3000);
    EXPECT_GT(idleProbes, 100);
    EXPECT_GT(busyProbes, 100);
}

TEST_F(MainScreen, APaintRepaintsOnceAfterTwentyMilliseconds) {
    form.menu().optGType_Click(1);
    const Screen scatters = findScreen(
        1, -1, [](const GameState& g) { return g.LineWins(1) > g.ScatterPay && g.ScatterPay == 2; });
    next(scatters);
    form.cmdBet_Click(1);
    settle();
    const size_t lines = surface.lines.size();
    const size_t boxes = surface.boxes.size();
    ASSERT_GT(lines, 0u);
    ASSERT_EQ(boxes, 2u);

    surface.clearPicture();
    form.Form_Paint();
    vp.time.advanceMs(Durations::kRepaintDelayMs / 2);
    form.Form_Paint();  // within the delay: still one repaint
    vp.time.advanceMs(Durations::kRepaintDelayMs * 1.5);
    EXPECT_FALSE(form.repaintTimer().isArmed());
    EXPECT_EQ(surface.lines.size(), 2 * lines);
    EXPECT_EQ(surface.boxes.size(), 2 * boxes);
    for (int reel = 1; reel <= 5; ++reel) {
        for (int16_t row = 1; row <= 3; ++row) {
            EXPECT_EQ(surface.symbolAt(ReelGeometry::columnLeft(reel), ReelGeometry::rowTop(row)),
                      Scoring::SymbolAt(view.game, reel, row));
        }
    }
}

TEST_F(MainScreen, AScatterPaidLineIsCountedButNotDrawn) {
    addCredits(1000);
    const Screen twoScatters = findScreen(1, -1, [](const GameState& g) {
        return g.ScatterPay == 2 && g.LineWins(1) == 2 && g.LineBelowScatter(1);
    });
    next(twoScatters);
    form.cmdBet_Click(3);  // 5 a line
    settle();
    EXPECT_EQ(view.game.figures.lblWonValue, 10);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_EQ(surface.boxes.size(), 2u);  // both scatters framed
    EXPECT_TRUE(view.cmdDoubleUp.visible);
}

TEST_F(MainScreen, AutoPlayTurnedOnDuringACountUpCollectsAtOnceAndPlaysWhenItEnds) {
    addCredits(1000);
    next(findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) >= 10 && g.FreeGamesLeft == -1; }));
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return view.countUp.remaining() > 0; }, 10000));
    const int32_t won = view.game.figures.lblWonValue;
    form.AutoPlay_Click();
    EXPECT_EQ(view.game.figures.played, 999 + won);  // collected, but no game yet
    EXPECT_EQ(view.game.figures.lblWonValue, 0);
    EXPECT_FALSE(form.TickTimer().Enabled);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.TickTimer().Enabled; }, 10000));
    EXPECT_EQ(view.countUp.remaining(), 0);
    EXPECT_EQ(view.game.figures.played, 999 + won - 1);
}

TEST_F(MainScreen, TheFreeGameButtonPressedDuringTheCountUpStartsEightHundredMillisecondsAfterIt) {
    form.menu().optGType_Click(1);
    next(findScreen(1, -1, [](const GameState& g) { return g.FreeGamesLeft == 15 && g.DoubUpStake >= 10; }));
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return view.countUp.remaining() > 0; }, 10000));
    form.cmdGoPlayFree_Click();
    ASSERT_TRUE(
        vp.time.runUntil([&] { return view.countUp.remaining() == 0; }, 10000));  // the last step added
    const double countUpEnded = vp.time.nowMs();
    ASSERT_TRUE(vp.time.runUntil([&] { return form.TickTimer().Enabled; }, 10000));
    // The poll arms the timer within 50 ms of the end; the timer adds 800.
    EXPECT_GE(vp.time.nowMs() - countUpEnded, Durations::kFreeGameDelayMs);
    EXPECT_LE(vp.time.nowMs() - countUpEnded, Durations::kFreeGameDelayMs + Durations::kIdlePollMs + 1.0);
    EXPECT_EQ(view.game.FreeGamesLeft, 14);
}

TEST_F(MainScreen, QuitIsAcceptedOnlyWhenReady) {
    form.menu().optGType_Click(1);
    next(findScreen(1, -1, noWin));
    form.cmdBet_Click(1);
    form.QuitCommand_Click();
    EXPECT_FALSE(view.closeRequested);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.endOfGameTimer().isArmed(); }, 10000));
    form.QuitCommand_Click();  // the settle delay still counts as running
    EXPECT_FALSE(view.closeRequested);
    settle();
    form.QuitCommand_Click();
    EXPECT_TRUE(view.closeRequested);
    EXPECT_FALSE(view.IsRunning);
}

TEST_F(MainScreen, TakingOutCreditsAfterAWinRecordsThePendingWinOnce) {
    addCredits(1000);
    const Screen win =
        findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) > 0 && g.FreeGamesLeft == -1; });
    next(win);
    form.cmdBet_Click(1);
    settle();
    const int32_t won = view.game.figures.lblWonValue;
    ASSERT_GT(won, 0);
    form.menu().cmdClear_Click();
    EXPECT_EQ(vp.boxes.questions.back(), "taking out Credits to the amount of " + std::to_string(999 + won));
    EXPECT_FALSE(view.cmdDoubleUp.visible);
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(won));
    EXPECT_EQ(stored("Marroway", "meters", "CredOut"), std::to_string(999 + won));
    form.cmdBet_Click(1);  // nothing pending any more: the menu opens, no second record
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(won));
}

TEST_F(MainScreen, HiddenAndDisabledButtonsTakeNoClicks) {
    form.menu().optGType_Click(1);
    form.cmdGoPlayFree_Click();  // hidden: no free games are asked for
    EXPECT_FALSE(view.FreeGamesRequested);

    next(findScreen(1, -1, [](const GameState& g) { return g.FreeGamesLeft == 15; }));
    form.cmdBet_Click(1);
    settle();
    ASSERT_FALSE(view.cmdBet(2).visible);
    form.cmdBet_Click(2);  // hidden while the free games wait: no game at another bet
    EXPECT_FALSE(form.TickTimer().Enabled);
    EXPECT_EQ(view.game.BetPerLine, 1);
    EXPECT_EQ(view.game.FreeGamesLeft, 15);
    form.cmdPlayLines_Click(3);  // hidden too
    EXPECT_EQ(view.game.LinesPlayed, 1);
    EXPECT_TRUE(view.cmdPlayLines(3).enabled);
}

TEST_F(MainScreen, APendingWinTheCreditsCannotTakeRefusesTheNextGame) {
    frmMenu& menu = form.menu();
    menu.amount = static_cast<double>(kMaxCredits - 20);
    menu.cmdSet_Click();
    menu.cmdExit_Click();
    next(Screen{{30, 18, 22, 24, 24}, 1});  // line 1 wins 7 x the bet per line
    form.cmdBet_Click(3);                   // 5 a line
    settle();
    ASSERT_EQ(view.game.figures.lblWonValue, 35);
    ASSERT_EQ(view.game.figures.played, kMaxCredits - 25);

    form.AutoPlay_Click();  // the win cannot join the credits: no game, and the win stays pending
    EXPECT_FALSE(form.TickTimer().Enabled);
    EXPECT_FALSE(view.AutoPlayOn);
    EXPECT_EQ(view.game.figures.lblWonValue, 35);
    EXPECT_EQ(view.game.figures.played, kMaxCredits - 25);
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), "0");
    ASSERT_FALSE(vp.boxes.messages.empty());
    EXPECT_EQ(vp.boxes.messages.back(),
              "The win of 35 cannot be collected: the credits would go beyond 2147483647.");
}

TEST_F(MainScreen, AMeterThatCannotRecordStopsPlayAndEveryRefusalIsTold) {
    addCredits(1000);
    const Screen none = findScreen(1, -1, noWin);
    form.AutoPlay_Click();
    ASSERT_TRUE(vp.time.runUntil([&] { return gamesPlayed(vp.settings).value() >= 2; }, 60000))
        << (vp.boxes.messages.empty() ? std::string() : vp.boxes.messages.back());
    for (const char* damaged : {"lots", "99999999999", "-4"}) {
        vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = damaged;
        ASSERT_TRUE(vp.time.runUntil([&] { return !view.AutoPlayOn; }, 60000)) << damaged;
        const size_t told = vp.boxes.messages.size();
        ASSERT_GE(told, 1u);
        EXPECT_NE(vp.boxes.messages.back().find("CredPlayed"), std::string::npos) << vp.boxes.messages.back();
        const Figures before = view.game.figures;
        const int32_t games = gamesPlayed(vp.settings).value();
        form.cmdBet_Click(1);
        form.cmdBet_Click(2);
        EXPECT_EQ(vp.boxes.messages.size(), told + 2) << "every refusal is told";
        EXPECT_EQ(view.game.figures.played, before.played);
        EXPECT_EQ(gamesPlayed(vp.settings).value(), games);  // no game was counted
        EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), damaged);
        vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = "2";
        next(none);
        form.AutoPlay_Click();  // the store reads and writes again: so does the game
        ASSERT_TRUE(vp.time.runUntil([&] { return gamesPlayed(vp.settings).value() >= games + 2; }, 60000));
    }
}

// ---- The double-up and the score card on the main screen ----

// A paid screen whose line 1 wins at least 10 on its own, without scatters.
Screen lineWin() {
    return findScreen(1, -1, [](const GameState& g) {
        return g.LineWins(1) >= 10 && g.ScatterPay == 0 && g.FreeGamesLeft == -1;
    });
}

// The draw that turns up a card of this suit.
double cardOf(int16_t suit) {
    return (suit + 0.5) / 4;
}

TEST_F(MainScreen, UnderAutoPlayAGambleReachesTheBalanceOnceAndALostOneAddsNothing) {
    addCredits(1000);
    const Screen win = lineWin();
    const Screen blank = findScreen(1, -1, noWin);
    std::vector<int32_t> wins;
    int started = 0;
    form.onGameStarted = [&] { ++started; };
    auto nextOffer = [&] {
        EXPECT_TRUE(vp.time.runUntil([&] { return view.cmdDoubleUp.visible; }, 60000));
        wins.push_back(view.game.DoubUpStake);
    };
    // Takes the offer while the win still counts up, guesses red against a card
    // of `suit`, takes a win at once, and checks that no game started meanwhile.
    auto gamble = [&](int16_t suit) {
        const int before = started;
        form.cmdDoubleUp_Click();
        ASSERT_TRUE(form.doubleUpOpen());
        EXPECT_FALSE(view.cmdDoubleUp.visible);
        EXPECT_EQ(view.game.DoubUpStake, 0);
        EXPECT_EQ(view.game.figures.lblWonValue, wins.back());  // Won shows the stake
        EXPECT_FALSE(form.CanPlay());
        random.push({cardOf(suit)});
        form.doubleUpScreen().red_Click();
        ASSERT_TRUE(vp.time.runUntil(
            [&] { return !form.doubleUpOpen() || form.doubleUpScreen().view().back.visible; }, 10000));
        if (form.doubleUpOpen()) vp.time.advanceMs(3000);  // the player thinks; auto play waits
        EXPECT_EQ(started, before);
        EXPECT_TRUE(view.AutoPlayOn);
        form.doubleUpScreen().back_Click();  // a no-op once a loss has ended it
        EXPECT_FALSE(form.doubleUpOpen());
    };

    next(win);
    form.AutoPlay_Click();
    nextOffer();
    gamble(Suits::kHearts);  // won: twice the stake
    EXPECT_EQ(view.game.figures.lblWonValue, 2 * wins[0]);
    next(win);  // auto play collects the result and plays on
    nextOffer();
    gamble(Suits::kSpades);  // lost
    EXPECT_EQ(view.game.figures.lblWonValue, 0);
    next(win);  // this win is not gambled
    nextOffer();
    next(blank);
    ASSERT_TRUE(vp.time.runUntil([&] { return started == 4 && form.CanPlay(); }, 60000));
    form.AutoPlay_Click();
    settle();

    const int32_t wonMeter = 2 * wins[0] + 0 + wins[2];
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(wonMeter));
    EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), "4");
    EXPECT_EQ(view.game.figures.lblWonValue, 0);
    // Credits = in - out - played + won.
    EXPECT_EQ(view.game.figures.played, 1000 - 4 + wonMeter);
}

TEST_F(MainScreen, TakingOutCreditsDuringAGambleTakesTheBalanceAndTheResultComesBackPendingOnce) {
    addCredits(1000);
    next(lineWin());
    form.cmdBet_Click(1);
    settle();
    const int32_t stake = view.game.DoubUpStake;
    form.cmdDoubleUp_Click();
    form.menu().cmdClear_Click();  // the menu, left open beside the gamble
    EXPECT_EQ(vp.boxes.questions.back(), "taking out Credits to the amount of 999");
    EXPECT_EQ(view.game.figures.played, 0);
    form.menu().optGType_Click(1);  // refused: the gamble needs its game type
    EXPECT_EQ(view.game.GameType, kCreditsType);
    random.push({cardOf(Suits::kDiamonds)});
    form.doubleUpScreen().diamond_Click();
    ASSERT_TRUE(vp.time.runUntil([&] { return form.doubleUpScreen().view().back.visible; }, 10000));
    form.doubleUpScreen().back_Click();
    EXPECT_EQ(view.game.figures.lblWonValue, 4 * stake);
    settle();
    // The next bet collects it, once; the menu then opens for want of credits.
    form.cmdBet_Click(1);
    EXPECT_EQ(view.game.figures.played, 4 * stake - 1);
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(4 * stake));
    EXPECT_EQ(stored("Marroway", "meters", "CredOut"), "999");
}

TEST_F(MainScreen, InThePercentTypeWonKeepsTheStakeAndReturnCountsTheResult) {
    form.menu().optGType_Click(1);
    const Screen win = lineWin();
    next(win);
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return view.cmdDoubleUp.visible; }, 10000));
    const int32_t stake = view.game.DoubUpStake;
    vp.time.advanceMs(3.5 * Durations::kCountUpStepMs);  // part of the win counted up
    ASSERT_GT(view.game.figures.scored, 0);
    form.cmdDoubleUp_Click();
    random.push({cardOf(Suits::kClubs)});
    form.doubleUpScreen().black_Click();
    ASSERT_TRUE(vp.time.runUntil([&] { return form.doubleUpScreen().view().back.visible; }, 10000));
    form.doubleUpScreen().back_Click();
    settle();
    EXPECT_EQ(view.game.figures.lblWonValue, stake);
    EXPECT_EQ(view.game.figures.scored, 2 * stake);
    EXPECT_EQ(formatGeneral(view.game.figures.percent), formatGeneral(200.0 * stake));

    // Taken straight back while its count-up runs: Return still gets it exactly once.
    next(win);
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return view.cmdDoubleUp.visible; }, 10000));
    vp.time.advanceMs(2.5 * Durations::kCountUpStepMs);
    form.cmdDoubleUp_Click();
    form.doubleUpScreen().back_Click();
    settle();
    EXPECT_EQ(view.game.figures.scored, 3 * stake);
}

TEST_F(MainScreen, ChoosingAGameTypeWithdrawsTheDoubleUpOffer) {
    // In "Credits" a win waiting to be collected refuses the choice, so the offer stays with its win.
    addCredits(1000);
    next(lineWin());
    form.cmdBet_Click(1);
    settle();
    ASSERT_TRUE(view.cmdDoubleUp.visible);
    form.menu().optGType_Click(1);
    EXPECT_EQ(view.game.GameType, kCreditsType);
    EXPECT_TRUE(view.cmdDoubleUp.visible);

    // In "Percent" the choice goes through: the cleared win can no longer be gambled.
    form.menu().cmdClear_Click();  // take everything out
    form.menu().optGType_Click(1);
    ASSERT_EQ(view.game.GameType, kPercentType);
    for (int16_t type : {1, 0}) {
        next(lineWin());
        form.cmdBet_Click(1);
        settle();
        ASSERT_TRUE(view.cmdDoubleUp.visible);
        form.menu().optGType_Click(type);
        EXPECT_FALSE(view.cmdDoubleUp.visible) << type;
        EXPECT_EQ(view.game.DoubUpStake, 0) << type;
        form.cmdDoubleUp_Click();  // hidden: nothing to gamble
        EXPECT_FALSE(form.doubleUpCreated());
        EXPECT_EQ(view.game.figures.lblWonValue, 0);
        form.menu().optGType_Click(1);
    }
}

TEST_F(MainScreen, TheScoreCardOpensWhenReadyCoversTheButtonsAndTheGameRunsOnBehindIt) {
    addCredits(1000);
    next(lineWin());
    form.cmdBet_Click(1);
    form.cmdScoreCard_Click();  // a game is running
    EXPECT_FALSE(form.scoreCardOpen());
    ASSERT_TRUE(vp.time.runUntil([&] { return view.countUp.remaining() > 0; }, 10000));

    form.cmdScoreCard_Click();  // ready, while the win counts up
    ASSERT_TRUE(form.scoreCardOpen());
    frmScoreCard* card = form.scoreCard();
    card->Form_Activate(1024, 768);
    EXPECT_EQ(card->view().pictureLeft, 112);
    form.cmdPlayLines_Click(2);
    form.Command2_Click();
    form.QuitCommand_Click();
    EXPECT_EQ(view.game.LinesPlayed, 1);
    EXPECT_FALSE(form.menu().visible);
    EXPECT_FALSE(view.closeRequested);
    // Auto play was switched on before; it plays on behind the card.
    form.onGameStarted = nullptr;
    for (int i = 0; i < 3; ++i) next(findScreen(1, -1, noWin));
    form.scoreCard()->Command2_Click();
    EXPECT_FALSE(form.scoreCardOpen());
    EXPECT_EQ(form.scoreCard(), nullptr);
    form.AutoPlay_Click();
    form.cmdScoreCard_Click();
    ASSERT_TRUE(form.scoreCardOpen());
    EXPECT_FALSE(form.scoreCard()->view().pictureVisible);  // a new card each opening
    ASSERT_TRUE(vp.time.runUntil([&] { return gamesPlayed(vp.settings).value() == 4; }, 60000));
    EXPECT_TRUE(form.scoreCardOpen());
}

}  // namespace
}  // namespace marroway
