// The player's session in virtual time: the reality check after the chosen
// minutes of play, between games, with auto play stopped; its Take Out and
// Quit; the session's figures through a kill and a new session after Quit;
// and what a start after a saved game chooses.
#include <gtest/gtest.h>

#include <memory>

#include "MenuCredits.h"
#include "RestartFixture.h"
#include "Stops.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

class SessionTest : public testplay::RestartFixture {
  protected:
    SessionTest() : RestartFixture(1) {}

    std::string stored(const char* section, const char* key) {
        return vp.settings.read("Marroway", section, key).value().value_or("");
    }
    // Auto play until the reality check shows (false when it has not within `maxMinutes`).
    bool autoPlayUntilChecked(int maxMinutes) {
        const size_t before = vp.boxes.threeWay.size();
        if (!view().AutoPlayOn) f().AutoPlay_Click();
        return vp.time.runUntil([&] { return vp.boxes.threeWay.size() > before; }, maxMinutes * 60'000.0);
    }
};

TEST_F(SessionTest, ARealityCheckComesBetweenGamesAfterTheChosenMinutesAndAutoPlayStaysOff) {
    for (const int minutes : {60, 15, 30}) {
        SCOPED_TRACE(minutes);
        vp.settings.values.clear();
        vp.boxes.threeWay.clear();
        start();
        if (minutes != 60) (void)f().options().setRealityCheckMinutes(minutes);  // 60 is the default
        testmenu::addCredits(f(), 100'000);
        bool betweenGames = false;
        vp.boxes.choose = [&] {
            betweenGames = f().CanPlay() && !f().endOfGameTimer().isArmed() && !view().spin;
            return 0;  // Continue
        };
        ASSERT_TRUE(autoPlayUntilChecked(minutes + 5));
        const Session s = f().session();
        EXPECT_GE(s.playedMs, minutes * 60'000);
        EXPECT_LT(s.playedMs, (minutes + 1) * 60'000);
        EXPECT_TRUE(betweenGames);
        EXPECT_NE(vp.boxes.threeWay.back().find(std::to_string(s.games) + " games"), std::string::npos)
            << vp.boxes.threeWay.back();
        EXPECT_NE(vp.boxes.threeWay.back().find(SessionText::played(s.playedMs)), std::string::npos);

        // Continue: auto play stays off, and no game starts by itself.
        EXPECT_FALSE(view().AutoPlayOn);
        vp.time.advanceMs(60'000);
        EXPECT_EQ(f().session().games, s.games);

        // A press plays on; the next check comes the chosen minutes of play later.
        ASSERT_TRUE(autoPlayUntilChecked(minutes + 5));
        EXPECT_GE(f().session().playedMs, 2 * minutes * 60'000);
        EXPECT_EQ(vp.boxes.threeWay.size(), 2u);
    }
}

TEST_F(SessionTest, OffMeansNoRealityCheckAndTheChoiceIsKeptInAGroupOfItsOwn) {
    (void)f().options().setRealityCheckMinutes(0);
    EXPECT_EQ(stored("realitycheck", "Minutes"), "0");
    start();
    EXPECT_EQ(f().options().realityCheckMinutes(), 0);
    testmenu::addCredits(f(), 100'000);
    EXPECT_FALSE(autoPlayUntilChecked(130));
    EXPECT_TRUE(view().AutoPlayOn);
    EXPECT_GT(f().session().playedMs, 120 * 60'000);
    // A value that is not a choice is told and left as it is; the default holds.
    vp.settings.values[{"Marroway", "realitycheck", "Minutes"}] = "45";
    PlayerOptions options(vp.settings, vp.silence);
    EXPECT_NE(options.load().find("Minutes"), std::string::npos);
    EXPECT_EQ(options.realityCheckMinutes(), 60);
}

TEST_F(SessionTest, TakeOutAndQuitInTheRealityCheckDoWhatTheMenuAndQuitDo) {
    (void)f().options().setRealityCheckMinutes(15);
    testmenu::addCredits(f(), 1000);
    int32_t held = 0;
    vp.boxes.choose = [&] {
        held = view().game.figures.played + view().game.figures.lblWonValue;
        return 1;  // Take Out Credits
    };
    ASSERT_TRUE(autoPlayUntilChecked(20));
    EXPECT_EQ(view().game.figures.played, 0);
    EXPECT_EQ(view().game.figures.lblWonValue, 0);
    EXPECT_EQ(stored("meters", "CredOut"), std::to_string(held));
    EXPECT_EQ(f().session().takenOut, held);
    EXPECT_EQ(f().session().result(0), held - 1000);

    testmenu::addCredits(f(), 1000);
    vp.boxes.choose = [] { return 2; };  // Quit
    ASSERT_TRUE(autoPlayUntilChecked(20));
    EXPECT_TRUE(view().closeRequested);
    EXPECT_EQ(stored("session", "Ended"), "1");
}

TEST_F(SessionTest, TheSessionGoesOnThroughAKillAndANewOneBeginsAfterQuit) {
    testmenu::addCredits(f(), 1000);
    f().cmdPlayLines_Click(5);
    for (int i = 0; i < 20; ++i) {
        f().cmdBet_Click(2);
        ASSERT_TRUE(
            vp.time.runUntil([&] { return f().CanPlay() && !f().endOfGameTimer().isArmed(); }, 60000));
    }
    vp.time.advanceMs(10'000);
    f().Command2_Click();
    f().menu().cmdClear_Click();  // the virtual boxes answer Yes
    f().menu().cmdExit_Click();
    const Session before = f().session();
    EXPECT_EQ(before.games, 20);
    EXPECT_EQ(before.added, 1000);
    EXPECT_GT(before.takenOut, 0);
    EXPECT_GT(before.playedMs, 20 * 2000);

    vp.time.advanceMs(20'000);
    start();  // a kill: the time since the take-out's record is lost, nothing else
    const Session after = f().session();
    EXPECT_EQ(after.games, before.games);
    EXPECT_EQ(after.added, before.added);
    EXPECT_EQ(after.takenOut, before.takenOut);
    EXPECT_EQ(after.playedMs, before.playedMs);
    EXPECT_EQ(after.result(f().sessionHeld()), before.takenOut - 1000);

    testmenu::addCredits(f(), 500);
    f().QuitCommand_Click();
    start();
    EXPECT_EQ(f().session(), Session::begin(500));
    EXPECT_EQ(stored("session", "HeldAtStart"), "500");  // on record before play
}

TEST_F(SessionTest, AFileWithoutASessionOrWithADamagedOneBeginsAFreshSessionAndKeepsTheGame) {
    testmenu::addCredits(f(), 1000);
    for (const char* key : {"PlayedMs", "Games", "Added", "TakenOut", "HeldAtStart", "CheckedAtMs", "Ended"})
        vp.settings.values.erase({"Marroway", "session", key});
    start();
    EXPECT_EQ(f().session(), Session::begin(1000));
    EXPECT_TRUE(vp.boxes.messages.empty());

    vp.settings.values[{"Marroway", "session", "Games"}] = "many";
    start();
    EXPECT_EQ(view().game.figures.played, 1000);
    EXPECT_FALSE(view().stateUnreadable);
    EXPECT_EQ(f().session(), Session::begin(1000));
    ASSERT_EQ(vp.boxes.messages.size(), 1u);
    EXPECT_NE(vp.boxes.messages[0].find("\"Games\" holds \"many\""), std::string::npos)
        << vp.boxes.messages[0];
    EXPECT_EQ(stored("session", "Games"), "0");
}

// What a start after a saved game chooses.
class StartChoices : public testplay::RestartFixture {
  protected:
    static teststops::Screen where(int16_t lines, const std::function<bool(const GameState&)>& wanted) {
        return teststops::firstScreen(lines, -1, wanted).value();
    }
};

TEST_F(StartChoices, CreditsOneLineBetOneUnlessAGameInFlightFreeGamesOrADoubleUpNeedTheSavedOnes) {
    const auto noWin =
        where(9, [](const GameState& g) { return g.DoubUpStake == 0 && g.FreeGamesLeft == -1; });
    const auto win = where(9, [](const GameState& g) { return g.DoubUpStake > 0 && g.FreeGamesLeft == -1; });
    const auto award = where(9, [](const GameState& g) { return g.FreeGamesLeft == 15; });
    testmenu::addCredits(*form, 1000);
    form->cmdPlayLines_Click(5);  // 9 lines

    // A game in flight spins on with its own lines and bet, and settles so.
    play(noWin, 3);  // 5 a line
    ASSERT_TRUE(view().spin.has_value());
    start();
    EXPECT_EQ(view().game.LinesPlayed, 9);
    EXPECT_EQ(view().game.BetPerLine, 5);
    settle();
    EXPECT_EQ(view().recalled.front().lines, 9);
    EXPECT_EQ(view().game.figures.played, 1000 - 45);

    // Between games: "Credits", 1 line, bet 1, and the credits and the recall as they were.
    start();
    EXPECT_EQ(view().game.GameType, kCreditsType);
    EXPECT_EQ(view().game.LinesPlayed, 1);
    EXPECT_EQ(view().game.BetPerLine, 1);
    EXPECT_FALSE(view().cmdPlayLines(1).enabled);
    EXPECT_TRUE(view().cmdPlayLines(5).enabled);
    EXPECT_EQ(view().game.figures.played, 1000 - 45);
    EXPECT_EQ(view().recalled.size(), 1u);
    EXPECT_EQ(form->saved().lines, 1);  // on record

    // A win offered for the double-up keeps the choices it was won with, and the win.
    form->cmdPlayLines_Click(5);
    play(win, 3);
    settle();
    const int32_t won = view().game.figures.lblWonValue;
    ASSERT_GT(won, 0);
    start();
    EXPECT_EQ(view().game.LinesPlayed, 9);
    EXPECT_TRUE(view().cmdDoubleUp.visible);
    EXPECT_EQ(view().game.figures.lblWonValue, won);

    // Free games go on at the lines and bet that won them.
    play(award, 3);
    settle();
    ASSERT_EQ(view().game.FreeGamesLeft, 15);
    start();
    EXPECT_EQ(view().game.LinesPlayed, 9);
    EXPECT_EQ(view().game.BetPerLine, 5);
    EXPECT_EQ(view().game.FreeGamesLeft, 15);
}

TEST_F(StartChoices, PercentComesBackAsCreditsAtZero) {
    form->menu().optGType_Click(1);
    play(where(1, [](const GameState& g) { return g.DoubUpStake == 0 && g.FreeGamesLeft == -1; }), 1);
    settle();
    ASSERT_GT(view().game.figures.played, 0);
    start();
    EXPECT_EQ(view().game.GameType, kCreditsType);
    EXPECT_EQ(form->menu().optGType, 0);
    EXPECT_EQ(view().game.figures.played, 0);
    EXPECT_EQ(view().game.figures.lblWonValue, 0);
    EXPECT_EQ(vp.settings.read("Marroway", "state", "GameType").value().value_or(""), "0");  // on record
}

}  // namespace
}  // namespace marroway
