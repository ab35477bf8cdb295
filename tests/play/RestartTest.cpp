// The game on record: the main screen rebuilt on the same store (a quit, or a
// kill at any moment) goes on where it stood; a game in flight finishes with
// its own stops and its win counts once; a double-up comes back with its card;
// a store that does not write, or a saved game that does not read, stops play.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "MenuCredits.h"
#include "RestartFixture.h"
#include "Stops.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "screens/GamesPlayed.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

using teststops::drawsFor;
using teststops::Screen;

Screen screenWhere(int16_t lines, int16_t freeGamesLeft,
                   const std::function<bool(const GameState&)>& wanted) {
    const auto s = teststops::firstScreen(lines, freeGamesLeft, wanted);
    EXPECT_TRUE(s.has_value());
    return s.value_or(Screen{{1, 1, 1, 1, 1}, 1});
}

Screen lineWin() {
    return screenWhere(1, -1, [](const GameState& g) {
        return g.LineWins(1) >= 10 && g.ScatterPay == 0 && g.FreeGamesLeft == -1;
    });
}

Screen noWin() {
    return screenWhere(1, -1, [](const GameState& g) { return g.DoubUpStake == 0 && g.FreeGamesLeft == -1; });
}

Screen award() {
    return screenWhere(1, -1, [](const GameState& g) { return g.FreeGamesLeft == 15; });
}

double cardOf(int16_t suit) {
    return (suit + 0.5) / 4;
}

class Restart : public testplay::RestartFixture {
  protected:
    // Until the next game may start and the count-up has shown the win.
    void settle() {
        RestartFixture::settle();
        if (!HasFatalFailure()) vp.time.advanceMs(2 * Durations::kCountUpStepMs);
    }
    void addCredits(int amount) { testmenu::addCredits(f(), amount); }
    std::string meter(const char* key) {
        return vp.settings.read("Marroway", "meters", key).value().value_or("0");
    }
    int64_t accounted() {
        auto m = [&](const char* k) { return std::stoll(meter(k)); };
        return m("CredIn") - m("CredOut") - m("CredPlayed") + m("CredWon");
    }
};

TEST_F(Restart, AFileWithoutAStateGroupStartsAtZeroAndKeepsItsMeters) {
    form.reset();
    vp.settings.values[{"Marroway", "meters", "CredIn"}] = "500";
    vp.settings.values[{"Marroway", "meters", "CredOut"}] = "500";
    vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = "0";
    vp.settings.values[{"Marroway", "meters", "CredWon"}] = "0";
    start();
    EXPECT_EQ(view().game.figures.played, 0);
    EXPECT_FALSE(view().stateUnreadable);
    EXPECT_TRUE(vp.boxes.messages.empty());
    addCredits(100);
    EXPECT_EQ(meter("CredIn"), "600");
}

TEST_F(Restart, QuitKeepsTheBalanceThePendingWinAndTheGameType) {
    addCredits(1000);
    f().cmdPlayLines_Click(1);
    const Screen win = lineWin();
    play(win);
    settle();
    const Figures before = view().game.figures;
    ASSERT_GT(before.lblWonValue, 0);
    f().QuitCommand_Click();
    EXPECT_TRUE(vp.boxes.questions.empty());  // quit asks nothing
    start();
    EXPECT_EQ(view().game.figures.played, before.played);
    EXPECT_EQ(view().game.figures.lblWonValue, before.lblWonValue);
    EXPECT_TRUE(view().wonFigureShown);
    EXPECT_EQ(view().game.GameType, kCreditsType);
    EXPECT_TRUE(view().cmdDoubleUp.visible);  // the offer stands
    ASSERT_EQ(view().recalled.size(), 1u);
    EXPECT_EQ(view().recalled[0].totalWin(), before.lblWonValue);

    // "Percent" keeps its statistics while its win is offered for the double-up (a start keeps what that
    // needs).
    f().menu().cmdClear_Click();
    f().menu().optGType_Click(1);
    play(win);
    settle();
    const Figures percent = view().game.figures;
    start();
    EXPECT_EQ(view().game.GameType, kPercentType);
    EXPECT_EQ(view().game.figures.played, percent.played);
    EXPECT_EQ(view().game.figures.scored, percent.scored);
    EXPECT_DOUBLE_EQ(view().game.figures.percent, percent.percent);
    EXPECT_EQ(f().menu().optGType, 1);
    EXPECT_EQ(accounted(), 0);
}

// A kill at every 100 ms of a winning game: each restart finishes the game
// with its stops, and the end is the same as without a kill.
TEST_F(Restart, AGameKilledAnywhereInFlightFinishesWithItsOwnStopsAndPaysOnce) {
    const Screen win = lineWin();
    int32_t expectedWin = 0;
    std::string expectedWon;
    for (int killAtMs = -1; killAtMs <= 2600; killAtMs += 100) {
        vp.settings.values.clear();
        start();
        addCredits(1000);
        play(win);
        ASSERT_TRUE(view().spin.has_value());
        if (killAtMs >= 0) {
            vp.time.advanceMs(killAtMs);
            const bool inFlight = view().spin.has_value();
            start();
            EXPECT_EQ(view().spin.has_value(), inFlight) << killAtMs;
            // Money is accounted for at every restart: the stake is in Played.
            EXPECT_EQ(accounted(), view().game.figures.played) << killAtMs;
        }
        settle();
        EXPECT_FALSE(view().spin.has_value());
        for (int reel = 1; reel <= 5; ++reel)
            EXPECT_EQ(view().game.Reels(reel).position(), win.finals[static_cast<size_t>(reel - 1)])
                << killAtMs;
        EXPECT_EQ(view().game.StopPattern, win.pattern);
        // Collect the win with a losing game.
        play(noWin());
        settle();
        if (killAtMs < 0) {
            expectedWin = view().recalled[1].totalWin();
            expectedWon = meter("CredWon");
            ASSERT_GT(expectedWin, 0);
        }
        EXPECT_EQ(meter("CredWon"), expectedWon) << killAtMs;
        EXPECT_EQ(meter("CredPlayed"), "2") << killAtMs;
        EXPECT_EQ(view().game.figures.played, 1000 - 2 + expectedWin) << killAtMs;
        EXPECT_EQ(accounted(), view().game.figures.played);
        ASSERT_EQ(view().recalled.size(), 2u) << killAtMs;
        if (HasFailure()) break;
    }
}

TEST_F(Restart, AFeatureGoesOnWhereItStood) {
    addCredits(1000);
    play(award());
    settle();
    ASSERT_EQ(view().game.FreeGamesLeft, 15);
    f().cmdGoPlayFree_Click();
    random.push(drawsFor(noWin().finals, noWin().pattern));
    ASSERT_TRUE(vp.time.runUntil([&] { return view().spin.has_value(); }, 60000));
    start();  // killed during the first free game
    EXPECT_FALSE(view().cmdBet(1).visible);
    EXPECT_EQ(view().game.FreeGamesLeft, 14);
    EXPECT_EQ(view().lblFreeInfoText, "14 free games to go");
    settle();
    const int32_t played = view().game.figures.played;
    start();  // and again between free games, after the button was pressed
    EXPECT_EQ(view().game.FreeGamesLeft, 14);
    EXPECT_TRUE(view().FreeGamesRequested);
    EXPECT_FALSE(view().cmdGoPlayFree.visible);
    EXPECT_TRUE(view().lblFreeInfo.visible);
    random.push(drawsFor(noWin().finals, noWin().pattern));
    ASSERT_TRUE(vp.time.runUntil([&] { return view().game.FreeGamesLeft == 13 && f().CanPlay(); }, 60000));
    EXPECT_EQ(view().game.figures.played, played);  // free games take no stake
    EXPECT_TRUE(view().recalled.front().free);
}

TEST_F(Restart, ADoubleUpComesBackOnItsScreenWithItsStakeStepAndCard) {
    addCredits(1000);
    play(lineWin());
    settle();
    const int32_t stake = view().game.DoubUpStake;
    f().cmdDoubleUp_Click();
    random.push({cardOf(Suits::kHearts)});
    f().doubleUpScreen().red_Click();  // right: twice the stake
    ASSERT_TRUE(vp.time.runUntil([&] { return f().doubleUpScreen().view().back.visible; }, 10000));
    start();  // killed between guesses
    ASSERT_TRUE(f().doubleUpOpen());
    EXPECT_EQ(f().doubleUpScreen().view().amount, 2 * stake);
    EXPECT_EQ(f().doubleUpScreen().view().fiveTimes, 1);
    EXPECT_TRUE(f().doubleUpScreen().view().Icons(0).visible);
    EXPECT_EQ(view().game.figures.lblWonValue, stake);

    random.push({cardOf(Suits::kClubs)});
    f().doubleUpScreen().club_Click();  // the card is drawn and stored before it shows
    start();                            // killed while the card shows, before it is resolved
    ASSERT_TRUE(f().doubleUpOpen());
    EXPECT_EQ(f().doubleUpScreen().view().cardShown(), Suits::kClubs);
    ASSERT_TRUE(vp.time.runUntil([&] { return f().doubleUpScreen().view().back.visible; }, 10000));
    EXPECT_EQ(f().doubleUpScreen().view().amount, 8 * stake);
    f().doubleUpScreen().back_Click();
    EXPECT_EQ(view().game.figures.lblWonValue, 8 * stake);
    const RecalledGame& last = view().recalled.front();
    EXPECT_EQ(last.gambleStake, stake);
    EXPECT_EQ(last.gambleResult, 8 * stake);
    EXPECT_EQ(last.guesses, (std::vector<RecalledGuess>{{'R', Suits::kHearts}, {'C', Suits::kClubs}}));
    start();
    EXPECT_FALSE(f().doubleUpOpen());
    EXPECT_EQ(view().game.figures.lblWonValue, 8 * stake);
    EXPECT_EQ(accounted(), view().game.figures.played);
}

// A double-up killed just after the guess that ends it comes back with that
// guess's result and then goes back to the game: never a further guess, never
// a fresh gamble at 0.
TEST_F(Restart, ADoubleUpKilledAfterItsLastGuessEndsWithThatGuesssResult) {
    struct Case {
        const char* name;
        std::vector<int16_t> cards;  // the cards drawn for guesses of red
        int32_t factor;              // the result as a multiple of the stake
    };
    for (const Case& c :
         {Case{"fifth guess won",
               {Suits::kHearts, Suits::kDiamonds, Suits::kHearts, Suits::kHearts, Suits::kDiamonds},
               32},
          Case{"second guess lost", {Suits::kHearts, Suits::kSpades}, 0}}) {
        vp.settings.values.clear();
        start();
        addCredits(1000);
        play(lineWin());
        settle();
        const int32_t stake = view().game.DoubUpStake;
        f().cmdDoubleUp_Click();
        for (size_t i = 0; i < c.cards.size(); ++i) {
            ASSERT_TRUE(vp.time.runUntil([&] { return f().doubleUpScreen().view().red.enabled; }, 10000));
            random.push({cardOf(c.cards[i])});
            f().doubleUpScreen().red_Click();
        }
        const int32_t guesses = static_cast<int32_t>(c.cards.size());
        ASSERT_TRUE(
            vp.time.runUntil([&] { return f().doubleUpScreen().view().fiveTimes == guesses; }, 10000));
        start();  // killed while the last guess's result shows
        ASSERT_FALSE(view().stateUnreadable) << c.name << ": " << view().stateUnreadable->message();
        ASSERT_TRUE(f().doubleUpOpen()) << c.name;
        const doubleUpView& d = f().doubleUpScreen().view();
        EXPECT_EQ(d.amount, double(c.factor) * stake) << c.name;
        EXPECT_EQ(d.cardShown(), c.cards.back()) << c.name;
        for (const Control* choice : {&d.red, &d.black, &d.heart, &d.diamond, &d.spade, &d.club})
            EXPECT_FALSE(choice->enabled) << c.name;
        EXPECT_FALSE(d.back.visible) << c.name;
        ASSERT_TRUE(vp.time.runUntil([&] { return !f().doubleUpOpen(); }, 10000)) << c.name;
        EXPECT_EQ(view().game.figures.lblWonValue, c.factor * stake) << c.name;
        EXPECT_EQ(view().recalled.front().gambleResult, c.factor * stake) << c.name;
        EXPECT_EQ(view().recalled.front().guesses.size(), c.cards.size()) << c.name;
        start();  // and what that wrote reads back
        EXPECT_FALSE(view().stateUnreadable) << c.name;
        EXPECT_FALSE(f().doubleUpOpen()) << c.name;
        EXPECT_EQ(accounted(), view().game.figures.played) << c.name;
    }
}

// The state group has named keys: a value that does not read names its key,
// and keys the game does not know stay as they were through its writes.
TEST_F(Restart, TheSavedGameHasNamedKeysAndKeepsKeysItDoesNotKnow) {
    addCredits(1000);
    play(lineWin());
    settle();
    auto& values = vp.settings.values;
    const auto key = [](const char* k) {
        return std::tuple<std::string, std::string, std::string>{"Marroway", "state", k};
    };
    EXPECT_EQ(values.at(key("Version")), "2");
    values[key("FromANewerGame")] = "kept as it is";
    play(noWin());
    settle();
    EXPECT_EQ(values.at(key("FromANewerGame")), "kept as it is");
    const auto good = values;
    for (const auto& [name, bad] :
         std::vector<std::pair<const char*, const char*>>{{"Credits", "12x"},
                                                          {"Lines", "4"},
                                                          {"Bet", "3"},
                                                          {"FreeGamesLeft", "-2"},
                                                          {"ReelPositions", "1 2 3"},
                                                          {"StopPattern", "7"},
                                                          {"WonShown", "2"},
                                                          {"DoubleUpOffer", "-1"}}) {
        values = good;
        values[key(name)] = bad;
        vp.boxes.messages.clear();
        start();
        // The game goes on from the books; the key that did not read is named, and kept aside.
        EXPECT_FALSE(view().stateUnreadable) << name;
        EXPECT_EQ(view().game.figures.played, accounted()) << name;
        ASSERT_FALSE(vp.boxes.messages.empty());
        EXPECT_NE(vp.boxes.messages[0].find(std::string("\"") + name + "\""), std::string::npos)
            << vp.boxes.messages[0];
        EXPECT_EQ(values.at({"Marroway", "state-damaged", name}), bad);
        values.erase({"Marroway", "state-damaged", name});
    }
}

TEST_F(Restart, MetersThatCannotRecordStopPlayWithAMessageEveryTimeUntilTheStoreWrites) {
    addCredits(1000);
    play(lineWin());
    settle();
    const auto before = vp.settings.values;
    const Figures figures = view().game.figures;
    vp.settings.failWrites = true;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const size_t told = vp.boxes.messages.size();
        f().cmdBet_Click(1);
        EXPECT_TRUE(view().IsReady);
        EXPECT_FALSE(view().spin.has_value());
        EXPECT_EQ(view().game.figures.played, figures.played);
        EXPECT_EQ(view().game.figures.lblWonValue, figures.lblWonValue);
        ASSERT_EQ(vp.boxes.messages.size(), told + 1) << "every refusal is told";
        EXPECT_NE(vp.boxes.messages.back().find("could not be written"), std::string::npos)
            << vp.boxes.messages.back();
    }
    EXPECT_EQ(vp.settings.values, before);

    // A stored meter that is negative or no number stops play as well.
    vp.settings.failWrites = false;
    for (const char* damaged : {"-1", "12x"}) {
        vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = damaged;
        f().cmdBet_Click(1);
        EXPECT_FALSE(view().spin.has_value()) << damaged;
        EXPECT_NE(vp.boxes.messages.back().find("CredPlayed"), std::string::npos) << vp.boxes.messages.back();
    }
    vp.settings.values[{"Marroway", "meters", "CredPlayed"}] = "1";
    play(noWin());  // the store writes again: so does the game
    EXPECT_TRUE(view().spin.has_value());
    settle();
    EXPECT_EQ(accounted(), view().game.figures.played);
}

// A settle that cannot be recorded never traps the player: a warning names
// the file and what to do, and comes back only after Retry; Quit ends the
// game at once, and the next start settles it from its stops, paid once.
TEST_F(Restart, ASettleThatCannotBeRecordedOffersRetryOrQuitAndLosesNothing) {
    const Screen win = lineWin();
    for (const bool quit : {false, true}) {
        vp.settings.values.clear();
        vp.boxes.warnings.clear();
        vp.boxes.messages.clear();
        start();
        addCredits(1000);
        int asked = 0;
        vp.boxes.retry = [&] {
            ++asked;
            if (asked == 2) vp.settings.failWrites = false;  // the player made room, then chose Retry
            return !quit;
        };
        f().onGameStarted = [&] { vp.settings.failWrites = true; };
        play(win);
        f().onGameStarted = nullptr;
        ASSERT_TRUE(vp.time.runUntil([&] { return f().CanPlay() || view().closeRequested; }, 60000));
        const size_t warned = quit ? 1 : 2;
        ASSERT_EQ(vp.boxes.warnings.size(), warned) << quit;
        for (const std::string& told : vp.boxes.warnings) {
            EXPECT_NE(told.find("memory:Marroway"), std::string::npos) << told;
            EXPECT_NE(told.find("free some space"), std::string::npos) << told;
            EXPECT_NE(told.find("Retry"), std::string::npos) << told;
        }
        vp.time.advanceMs(5000);
        EXPECT_EQ(vp.boxes.warnings.size(), warned) << "no box comes back by itself";
        EXPECT_TRUE(vp.boxes.messages.empty());
        EXPECT_EQ(view().closeRequested, quit);
        EXPECT_EQ(view().IsRunning, !quit);
        if (quit) {
            vp.settings.failWrites = false;
            start();
            ASSERT_TRUE(view().spin.has_value());
            settle();
        }
        EXPECT_FALSE(view().spin.has_value());
        EXPECT_GT(view().game.figures.lblWonValue, 0);
        EXPECT_EQ(view().game.figures.played, 999);
        EXPECT_EQ(accounted(), view().game.figures.played);
        ASSERT_EQ(view().recalled.size(), 1u);
        EXPECT_EQ(view().recalled[0].totalWin(), view().game.figures.lblWonValue);
    }
}

TEST_F(Restart, ASavedGameThatDoesNotReadGoesOnFromTheBooksOnceThePlayerHasSeenWhatWasLost) {
    addCredits(1000);
    play(lineWin());
    settle();
    ASSERT_GT(view().game.figures.lblWonValue, 0);  // a pending win, which the books do not hold
    f().QuitCommand_Click();
    const auto good = vp.settings.values;
    const int64_t books = accounted();
    const std::tuple<std::string, std::string, std::string> figures{"Marroway", "state", "Credits"};
    for (const char* damaged : {"zero", "1000 0", "-5", ""}) {
        vp.settings.values = good;
        if (*damaged)
            vp.settings.values[figures] = damaged;
        else  // no saved game at all while the meters hold credits
            std::erase_if(vp.settings.values,
                          [](const auto& kv) { return std::get<1>(kv.first) == "state"; });
        vp.boxes.messages.clear();
        start();
        ASSERT_EQ(vp.boxes.messages.size(), 1u) << damaged;
        const std::string& told = vp.boxes.messages[0];
        EXPECT_NE(told.find("memory:Marroway"), std::string::npos) << told;  // which file to look at
        EXPECT_NE(told.find("balance of " + std::to_string(books) + " credits was restored"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("a win not yet collected"), std::string::npos) << told;
        EXPECT_FALSE(view().stateUnreadable);
        EXPECT_EQ(view().game.figures.played, books) << damaged;
        EXPECT_EQ(view().game.figures.lblWonValue, 0) << damaged;
        if (*damaged) {
            EXPECT_NE(told.find("\"Credits\""), std::string::npos) << told;
            EXPECT_EQ(vp.settings.values.at({"Marroway", "state-damaged", "Credits"}), damaged);
        }
        // Play goes on, and the books and the balance agree from here.
        play(noWin());
        settle();
        EXPECT_EQ(view().game.figures.played, books - 1);
        EXPECT_EQ(accounted(), books - 1);
    }
}

}  // namespace
}  // namespace marroway
