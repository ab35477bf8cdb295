// Whole games through the main screen's model, in virtual time: the phases of
// a game, both game types, free games, the count-up, repaint, quit, and what
// the store holds afterwards.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "math/GameInit.h"
#include "math/NumberText.h"
#include "math/Scoring.h"
#include "math/Strips.h"
#include "math/Symbols.h"
#include "platform/VirtualPlatform.h"
#include "play/Form1.h"
#include "play/GamesPlayed.h"

namespace marroway {
namespace {

using Finals = std::array<int16_t, 5>;

// The six draws of the stop draw that make the reels stop at `finals`.
std::vector<double> drawsFor(const Finals& finals, int16_t pattern) {
    std::vector<double> u;
    for (int reel = 1; reel <= 5; ++reel) {
        const int length = stripLength(reel);
        const int run = GameInit::kSymbolsToAnimate[static_cast<size_t>(reel - 1)];
        const int start = ((finals[static_cast<size_t>(reel - 1)] - 1 - run) % length + length) % length + 1;
        u.push_back((start - 0.5) / length);
    }
    u.push_back((pattern - 0.5) / 6);
    return u;
}

struct Screen {
    Finals finals;
    int16_t pattern;
};

// The first screen (in a fixed search order) whose evaluation at the given
// lines and free-game state satisfies `wanted`.
Screen findScreen(int16_t lines, int16_t freeGamesLeft, const std::function<bool(const GameState&)>& wanted) {
    GameState g;
    GameInit::InitGame(g);
    for (int16_t pattern = 1; pattern <= 6; ++pattern) {
        for (int i = 0; i < 30 * 30 * 30 * 30 * 44; i += 7919) {  // a prime stride visits varied screens
            Finals f{};
            int rest = i;
            for (int reel = 1; reel <= 5; ++reel) {
                const int length = stripLength(reel);
                f[static_cast<size_t>(reel - 1)] = static_cast<int16_t>(rest % length + 1);
                rest /= length;
                g.Reels(reel).setStartSymbol(f[static_cast<size_t>(reel - 1)]);
            }
            g.StopPattern = pattern;
            g.LinesPlayed = lines;
            g.FreeGamesLeft = freeGamesLeft;
            Scoring::EvaluateGame(g);
            if (wanted(g)) return Screen{f, pattern};
        }
    }
    ADD_FAILURE() << "no such screen";
    return Screen{{1, 1, 1, 1, 1}, 1};
}

int32_t lineTotal(const GameState& g) {
    int32_t total = 0;
    for (int line = 1; line <= g.LinesPlayed; ++line) total += g.LineWins(line);
    return total;
}

bool noWin(const GameState& g) {
    return g.DoubUpStake == 0 && g.FreeGamesLeft == -1;
}

class MainScreen : public ::testing::Test {
  protected:
    MainScreen()
        : ports{vp.time, vp.time, vp.time, vp.time, surface, vp.sound, vp.settings, random, vp.boxes},
          form(ports) {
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
        vp.time.advanceMs(200);  // the count-up's closing tick
    }

    void addCredits(int amount) {
        form.Command2_Click();
        frmMenu& menu = form.menu();
        while (menu.amount > 0) menu.picSub_Click();
        menu.optInc_Click(1);
        for (int i = 0; i < amount / 100; ++i) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
    }

    std::optional<std::string> stored(const char* app, const char* section, const char* key) {
        return vp.settings.read(app, section, key).value();
    }

    VirtualPlatform vp;
    RecordingSurface surface;
    ScriptedRandom random;
    std::deque<Screen> screens;
    Ports ports;
    Form1 form;
};

TEST_F(MainScreen, StartsReadyInTheCreditsTypeWithLineOneChosen) {
    EXPECT_TRUE(form.IsReady);
    EXPECT_EQ(form.game.GameType, kCreditsType);
    EXPECT_STREQ(playedHeading(form.game), "Credits");
    EXPECT_FALSE(percentBlockVisible(form.game));
    EXPECT_EQ(form.game.figures.played, 0);
    EXPECT_EQ(form.game.LinesPlayed, 1);
    EXPECT_EQ(form.game.BetPerLine, 1);
    EXPECT_FALSE(form.cmdPlayLines(1).enabled);
    EXPECT_TRUE(form.cmdPlayLines(2).enabled);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(form.cmdBetSelected(i));
    EXPECT_TRUE(form.LineMarkers().marker(1).enabled());
    EXPECT_FALSE(form.LineMarkers().marker(2).enabled());
    EXPECT_TRUE(form.lowStressPoll().isArmed());
    EXPECT_FALSE(form.TickTimer().Enabled);
}

TEST_F(MainScreen, TooFewCreditsOpensTheMenuAndStopsAutoPlay) {
    form.AutoPlay_Click();
    EXPECT_FALSE(form.AutoPlayOn);
    EXPECT_FALSE(form.AutoPlayShowsStop);
    ASSERT_TRUE(form.menuCreated());
    EXPECT_TRUE(form.menu().visible);
    EXPECT_TRUE(form.IsReady);
    EXPECT_FALSE(form.TickTimer().Enabled);
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), std::nullopt);  // no game was counted
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), "0");              // the (empty) pending win was
}

TEST_F(MainScreen, APaidCreditsGameTakesTheStakeAndPaysTheWinIntoTheNextGame) {
    addCredits(1000);
    const Screen win = findScreen(9, -1, [](const GameState& g) {
        return g.DoubUpStake > 0 && g.FreeGamesLeft == -1 && g.ScatterPay == 0;
    });
    form.cmdPlayLines_Click(5);
    EXPECT_TRUE(form.LineMarkers().marker(9).enabled());
    next(win);
    form.cmdBet_Click(3);  // 5 a line on 9 lines
    EXPECT_TRUE(form.cmdBetSelected(3));
    EXPECT_EQ(form.game.figures.lblBetValue, 45);
    EXPECT_EQ(form.game.figures.played, 955);
    EXPECT_FALSE(form.IsReady);
    EXPECT_TRUE(form.TickTimer().Enabled);
    EXPECT_FALSE(form.lblWonValue.visible);

    form.QuitCommand_Click();  // refused while the game runs
    EXPECT_TRUE(form.IsRunning);
    form.cmdBet_Click(1);  // ignored too
    EXPECT_EQ(form.game.BetPerLine, 5);

    settle();
    const int32_t won = lineTotal(form.game) * 5;
    EXPECT_GT(won, 0);
    EXPECT_EQ(form.game.figures.lblWonValue, won);
    EXPECT_EQ(form.game.DoubUpStake, won);
    EXPECT_TRUE(form.lblWonValue.visible);
    EXPECT_TRUE(form.cmdDoubleUp.visible);
    EXPECT_EQ(form.game.figures.scored, won);  // counted up, invisible in this type
    EXPECT_EQ(vp.sound.played.back(), "Marroway-Win.wav");
    EXPECT_FALSE(surface.lines.empty());

    // The next game collects the pending win once, then takes its stake.
    next(findScreen(9, -1, noWin));
    form.cmdBet_Click(3);
    EXPECT_EQ(form.game.figures.played, 955 + won - 45);
    EXPECT_EQ(form.game.figures.lblWonValue, 0);
    EXPECT_FALSE(form.cmdDoubleUp.visible);
    settle();
    EXPECT_EQ(stored("Marroway", "meters", "CredIn"), "1000");
    EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), "90");
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(won));
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), " 2");
    // A game without a win leaves Won hidden and the next game may start at once.
    EXPECT_FALSE(form.lblWonValue.visible);
    EXPECT_TRUE(form.CanPlay());
    // Credits = in + won - out - played.
    EXPECT_EQ(form.game.figures.played, 1000 + won - 90);
}

TEST_F(MainScreen, PercentTypeCountsStakesAndReturnsAndShowsThePercentageAfterTheCountUp) {
    form.menu().optGType_Click(1);
    EXPECT_TRUE(percentBlockVisible(form.game));
    const Screen win =
        findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) == 10 && g.FreeGamesLeft == -1; });
    next(win);
    form.cmdBet_Click(5);  // 20 on one line: stake 20, win 200
    EXPECT_EQ(form.game.figures.played, 20);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.CountUpRemaining > 0; }, 10000));
    vp.time.advanceMs(550);  // five of the ten steps
    EXPECT_GT(form.game.figures.scored, 0);
    EXPECT_LT(form.game.figures.scored, 200);
    EXPECT_EQ(form.game.figures.percent, 0.0);  // refreshed only when the count-up ends
    settle();
    EXPECT_EQ(form.game.figures.scored, 200);
    EXPECT_EQ(formatGeneral(form.game.figures.percent), "1000");
    // No meter moves in this type.
    EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), std::nullopt);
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
        form.game.figures.scored = 0;
        form.CountUpWins(c.credits);
        std::vector<int32_t> seen;
        int ticks = 0;
        while (form.countUpTimer().isArmed() && ticks < 100) {
            const int32_t before = form.game.figures.scored;
            vp.time.advanceMs(100);
            ++ticks;
            if (form.game.figures.scored != before) seen.push_back(form.game.figures.scored - before);
        }
        EXPECT_EQ(seen, c.steps) << c.credits;
        EXPECT_EQ(ticks, static_cast<int>(c.steps.size()) + 1) << c.credits;
    }
}

TEST_F(MainScreen, BetsWaitForTheCountUpButLinesDoNot) {
    form.menu().optGType_Click(1);
    next(findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) > 0 && g.FreeGamesLeft == -1; }));
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.CountUpRemaining > 0; }, 10000));
    form.cmdBet_Click(2);
    EXPECT_EQ(form.game.BetPerLine, 1);
    EXPECT_FALSE(form.TickTimer().Enabled);
    form.cmdPlayLines_Click(3);
    EXPECT_EQ(form.game.LinesPlayed, 5);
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
    EXPECT_EQ(form.game.FreeGamesLeft, 15);
    EXPECT_TRUE(form.cmdGoPlayFree.visible);
    EXPECT_TRUE(form.lblFreeInfo.visible);
    EXPECT_EQ(form.lblFreeInfoText, "15 free games to go");
    EXPECT_FALSE(form.cmdBet(1).visible);
    EXPECT_FALSE(form.cmdPlayLines(1).visible);
    EXPECT_FALSE(form.cmdDoubleUp.visible);
    const int32_t playedBefore = form.game.figures.played;

    // Nothing starts until the button is pressed.
    vp.time.advanceMs(5000);
    EXPECT_EQ(form.game.FreeGamesLeft, 15);
    EXPECT_FALSE(form.TickTimer().Enabled);

    // The first free game wins; the twelfth retriggers; the others win nothing.
    next(small);
    for (int i = 2; i <= 11; ++i) next(blank);
    next(retrigger);
    for (int i = 13; i <= 30; ++i) next(blank);
    form.cmdGoPlayFree_Click();
    EXPECT_FALSE(form.cmdGoPlayFree.visible);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.TickTimer().Enabled; }, 2000));
    EXPECT_EQ(form.lblFreeInfoText, "14 free games to go");
    settle();
    const int32_t firstWin = form.game.FreeGamesWon;
    EXPECT_GT(firstWin, 0);
    EXPECT_EQ(firstWin % 3, 0);  // tripled
    // The twelfth free game runs with 3 left and adds 15.
    ASSERT_TRUE(vp.time.runUntil([&] { return form.game.FreeGamesLeft == 18; }, 600000));
    ASSERT_TRUE(vp.time.runUntil([&] { return form.IsReady; }, 600000));
    EXPECT_TRUE(form.cmdGoPlayFree.visible);  // shown again, but the games go on by themselves
    EXPECT_EQ(form.lblFreeInfoText,
              "18 free games to go - " + std::to_string(form.game.FreeGamesWon) + " won in free games");
    ASSERT_TRUE(vp.time.runUntil([&] { return form.game.FreeGamesLeft == 17; }, 600000));
    ASSERT_TRUE(vp.time.runUntil([&] { return form.game.FreeGamesLeft == 1 && form.CanPlay(); }, 600000));
    EXPECT_TRUE(form.lblFreeInfoText.starts_with("1 free game to go - "));
    ASSERT_TRUE(
        vp.time.runUntil([&] { return form.game.FreeGamesLeft == 0 && form.TickTimer().Enabled; }, 2000));
    EXPECT_TRUE(form.lblFreeInfoText.starts_with("Playing last free game"));
    settle();
    EXPECT_EQ(form.lblFreeInfoText, std::to_string(form.game.FreeGamesWon) + " won in free games");
    EXPECT_TRUE(form.cmdBet(1).visible);
    EXPECT_FALSE(form.cmdGoPlayFree.visible);
    EXPECT_FALSE(form.cmdDoubleUp.visible);
    EXPECT_EQ(form.game.figures.played, playedBefore);  // free games stake nothing
    vp.time.advanceMs(5000);
    EXPECT_FALSE(form.FreeGamesRequested);
    EXPECT_EQ(form.game.FreeGamesLeft, 0);

    // 1 paid + 15 + 15 free games counted.
    EXPECT_EQ(gamesPlayed(vp.settings).value(), 31);

    // The next bet is paid, hides the text and clears the feature's total.
    next(findScreen(1, -1, noWin));
    form.cmdBet_Click(1);
    EXPECT_EQ(form.game.FreeGamesLeft, -1);
    EXPECT_FALSE(form.lblFreeInfo.visible);
    EXPECT_EQ(form.game.figures.played, playedBefore + 1);
    settle();
    EXPECT_EQ(form.game.FreeGamesWon, 0);
}

TEST_F(MainScreen, FreeGamesPanelTexts) {
    struct Case {
        int16_t left;
        int32_t won;
        const char* text;
    };
    const Case cases[] = {{14, 0, "14 free games to go"},
                          {13, 45, "13 free games to go - 45 won in free games"},
                          {1, 0, "1 free game to go"},
                          {0, 0, "Playing last free game"}};
    for (const Case& c : cases) {
        form.game.FreeGamesLeft = c.left;
        form.game.FreeGamesWon = c.won;
        form.ShowFreeGamesInfo();
        EXPECT_EQ(form.lblFreeInfoText, c.text);
    }
    form.game.FreeGamesWon = 0;
    form.FreeGamesPanel("show");  // nothing won: the text stays
    EXPECT_EQ(form.lblFreeInfoText, "Playing last free game");
    form.game.FreeGamesLeft = -1;
    form.game.FreeGamesWon = 12;
    form.ShowFreeGamesInfo();  // appends to whatever stood there
    EXPECT_EQ(form.lblFreeInfoText, "Playing last free game - 12 won in free games");
    try {
        form.FreeGamesPanel("hide");
        ADD_FAILURE() << "an unknown operation was accepted";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.text, "Unknown operation hide");
        EXPECT_EQ(stop.title, "Problem Encountered");
    }
}

TEST_F(MainScreen, AutoPlayRunsGamesUntilTheCreditsRunOut) {
    addCredits(100);
    form.cmdPlayLines_Click(5);  // stake 9 at 1 a line
    for (int i = 0; i < 40; ++i) next(findScreen(9, -1, noWin));
    form.AutoPlay_Click();
    EXPECT_TRUE(form.AutoPlayShowsStop);
    EXPECT_TRUE(form.TickTimer().Enabled);
    ASSERT_TRUE(vp.time.runUntil([&] { return !form.AutoPlayOn; }, 600000));
    EXPECT_EQ(form.game.figures.played, 100 - 9 * 11);
    EXPECT_TRUE(form.menu().visible);
    EXPECT_FALSE(form.AutoPlayShowsStop);
    EXPECT_EQ(gamesPlayed(vp.settings).value(), 11);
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
    vp.time.advanceMs(10);
    form.Form_Paint();  // within the 20 ms: still one repaint
    vp.time.advanceMs(30);
    EXPECT_FALSE(form.repaintTimer().isArmed());
    EXPECT_EQ(surface.lines.size(), 2 * lines);
    EXPECT_EQ(surface.boxes.size(), 2 * boxes);
    for (int reel = 1; reel <= 5; ++reel) {
        for (int16_t row = 1; row <= 3; ++row) {
            EXPECT_EQ(surface.symbolAt(150 * (reel - 1), 128 * (row - 1)),
                      form.game.Reels(reel).GetResult(Globals::RowOffset(row, form.game.StopPattern)));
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
    EXPECT_EQ(form.game.figures.lblWonValue, 10);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_EQ(surface.boxes.size(), 2u);  // both scatters framed
    EXPECT_TRUE(form.cmdDoubleUp.visible);
}

TEST_F(MainScreen, AutoPlayTurnedOnDuringACountUpCollectsAtOnceAndPlaysWhenItEnds) {
    addCredits(1000);
    next(findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) >= 10 && g.FreeGamesLeft == -1; }));
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.CountUpRemaining > 0; }, 10000));
    const int32_t won = form.game.figures.lblWonValue;
    form.AutoPlay_Click();
    EXPECT_EQ(form.game.figures.played, 999 + won);  // collected, but no game yet
    EXPECT_EQ(form.game.figures.lblWonValue, 0);
    EXPECT_FALSE(form.TickTimer().Enabled);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.TickTimer().Enabled; }, 10000));
    EXPECT_EQ(form.CountUpRemaining, 0);
    EXPECT_EQ(form.game.figures.played, 999 + won - 1);
}

TEST_F(MainScreen, TheFreeGameButtonPressedDuringTheCountUpStartsEightHundredMillisecondsAfterIt) {
    form.menu().optGType_Click(1);
    next(findScreen(1, -1, [](const GameState& g) { return g.FreeGamesLeft == 15 && g.DoubUpStake >= 10; }));
    form.cmdBet_Click(1);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.CountUpRemaining > 0; }, 10000));
    form.cmdGoPlayFree_Click();
    ASSERT_TRUE(vp.time.runUntil([&] { return form.CountUpRemaining == 0; }, 10000));  // the last step added
    const double countUpEnded = vp.time.nowMs();
    ASSERT_TRUE(vp.time.runUntil([&] { return form.TickTimer().Enabled; }, 10000));
    // The poll arms the timer within 50 ms of the end; the timer adds 800.
    EXPECT_GE(vp.time.nowMs() - countUpEnded, 800.0);
    EXPECT_LE(vp.time.nowMs() - countUpEnded, 850.0 + 1.0);
    EXPECT_EQ(form.game.FreeGamesLeft, 14);
}

TEST_F(MainScreen, QuitIsAcceptedOnlyWhenReady) {
    form.menu().optGType_Click(1);
    next(findScreen(1, -1, noWin));
    form.cmdBet_Click(1);
    form.QuitCommand_Click();
    EXPECT_FALSE(form.closeRequested);
    ASSERT_TRUE(vp.time.runUntil([&] { return form.endOfGameTimer().isArmed(); }, 10000));
    form.QuitCommand_Click();  // the settle delay still counts as running
    EXPECT_FALSE(form.closeRequested);
    settle();
    form.QuitCommand_Click();
    EXPECT_TRUE(form.closeRequested);
    EXPECT_FALSE(form.IsRunning);
}

TEST_F(MainScreen, TakingOutCreditsAfterAWinRecordsThePendingWinOnce) {
    addCredits(1000);
    const Screen win =
        findScreen(1, -1, [](const GameState& g) { return g.LineWins(1) > 0 && g.FreeGamesLeft == -1; });
    next(win);
    form.cmdBet_Click(1);
    settle();
    const int32_t won = form.game.figures.lblWonValue;
    ASSERT_GT(won, 0);
    form.menu().cmdClear_Click();
    EXPECT_EQ(vp.boxes.questions.back(), "taking out Credits to the amount of " + std::to_string(999 + won));
    EXPECT_FALSE(form.cmdDoubleUp.visible);
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(won));
    EXPECT_EQ(stored("Marroway", "meters", "CredOut"), std::to_string(999 + won));
    form.cmdBet_Click(1);  // nothing pending any more: the menu opens, no second record
    EXPECT_EQ(stored("Marroway", "meters", "CredWon"), std::to_string(won));
}

TEST_F(MainScreen, AStoreProblemIsToldOncePerKeyAndKindWhileAutoPlayGoesOn) {
    vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = "lots";
    addCredits(1000);
    const Screen none = findScreen(1, -1, noWin);
    next(none);
    form.cmdBet_Click(1);
    settle();
    next(none);
    form.cmdBet_Click(2);  // another amount, the same problem
    settle();
    ASSERT_EQ(vp.boxes.messages.size(), 1u);
    EXPECT_EQ(vp.boxes.messages[0],
              "The Credits Played meter could not record 1: CredPlayed: holds \"lots\", which is not a whole "
              "number; it was left as it is");

    auto playGames = [&](int32_t count) {
        const int32_t until = gamesPlayed(vp.settings).value() + count;
        return vp.time.runUntil([&] { return gamesPlayed(vp.settings).value() >= until && form.CanPlay(); },
                                600000);
    };
    form.AutoPlay_Click();
    ASSERT_TRUE(playGames(4));
    EXPECT_TRUE(form.AutoPlayOn);
    EXPECT_EQ(vp.boxes.messages.size(), 1u);

    // Another kind of problem with the same meter is told, once.
    vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = "99999999999";
    ASSERT_TRUE(playGames(3));
    EXPECT_TRUE(form.AutoPlayOn);
    ASSERT_EQ(vp.boxes.messages.size(), 2u);
    EXPECT_NE(vp.boxes.messages[1].find("99999999999, which is too large"), std::string::npos)
        << vp.boxes.messages[1];
    EXPECT_EQ(stored("Marroway", "meters", "CredPlayed"), "99999999999");
}

}  // namespace
}  // namespace marroway
