// Long seeded runs of random play in virtual time: bets of each size, lines,
// free games, double-ups with guesses and Take Win, credits in and out, game
// types, writes that fail, quits and kills at random points. At every state
// reached, the record reads back as the game holds it, and a main screen
// started afresh from it shows the same and can go on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "MenuCredits.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Everything a player sees of the main screen (and the double-up over it).
// `counting` is added to the Return figure: a count-up still running is
// already the player's, and a restart shows it counted.
// `choices` false leaves out what a start chooses afresh (the lines, the bet
// and, where the game type changes, the figures).
std::string shown(Form1& form, int32_t counting, bool withPicture, const RecordingSurface& surface,
                  bool choices = true, bool figures = true) {
    const Form1View& v = form.view();
    const Figures& f = v.game.figures;
    std::ostringstream o;
    if (figures)
        o << "type " << v.game.GameType << " played " << f.played << " scored "
          << int64_t{f.scored} + counting << " bet " << f.lblBetValue << " won " << f.lblWonValue
          << (v.wonFigureShown ? "" : " (hidden)");
    o << "\nlines ";
    if (choices) o << v.game.LinesPlayed << " x " << v.game.BetPerLine;
    o << " free " << v.game.FreeGamesLeft << " won in free " << v.game.FreeGamesWon << " requested "
      << v.FreeGamesRequested << " last " << v.LastFreeGamesLeft << " ready " << v.IsReady << "\nbuttons";
    for (int i = 1; i <= 5; ++i) {
        o << " " << v.cmdBet(i).visible << v.cmdBet(i).enabled;
        if (choices) o << v.cmdBetSelected(i) << v.cmdPlayLines(i).enabled;
        o << v.cmdPlayLines(i).visible;
    }
    o << " free " << v.cmdGoPlayFree.visible << " double " << v.cmdDoubleUp.visible << "\ninfo "
      << v.lblFreeInfo.visible;
    // Between free games the panel's text is the one their start showed: it
    // gives the win in free games before that game, which the record does not
    // keep. A hidden panel's text is not seen.
    if (v.lblFreeInfo.visible && v.game.FreeGamesLeft <= 0) o << " '" << v.lblFreeInfoText << "'";
    o << "\nrecall";
    for (const RecalledGame& g : v.recalled) o << " [" << g.text() << "]";
    if (form.doubleUpOpen()) {
        const doubleUpView& d = form.doubleUpScreen().view();
        o << "\ndouble-up " << d.amountBetText() << " guesses " << d.fiveTimes << " choices " << d.red.visible
          << d.red.enabled << d.heart.visible << d.heart.enabled << " back " << d.back.visible
          << d.back.enabled << " card " << d.cardShown() << " row";
        for (int i = 0; i < 10; ++i) o << " " << (d.Icons(i).visible ? d.Icons(i).suit : -1);
    }
    if (withPicture) {
        o << "\npicture";
        for (const auto& [at, band] : surface.picture()) o << " " << band.first << "/" << band.second;
    }
    return o.str();
}

struct Stats {
    int states = 0;
    int restoredInFlight = 0;
    int restoredInDoubleUp = 0;
    int settlesCompared = 0;
};

class Player {
  public:
    Player(uint64_t seed, Stats& stats) : vp(seed), pick_(seed * 7919 + 1), stats_(stats) { start(); }

    // A new main screen on the same store: a kill leaves the old one without a word.
    void start() {
        form_.reset();
        surface_ = std::make_unique<RecordingSurface>();
        form_ = std::make_unique<Form1>(vp.ports(*surface_, vp.silence));
        form_->Form_Load();
        form_->Form_Paint();  // the window shows
        vp.time.advanceMs(Durations::kRepaintDelayMs + 1);
    }

    void step() {
        const int action = roll(100);
        Form1& f = *form_;
        if (action < 22) {
            f.cmdBet_Click(static_cast<int16_t>(1 + roll(5)));
        } else if (action < 30) {
            f.cmdPlayLines_Click(static_cast<int16_t>(1 + roll(5)));
        } else if (action < 34) {
            f.cmdGoPlayFree_Click();
        } else if (action < 40) {
            f.cmdDoubleUp_Click();
        } else if (action < 52) {
            if (f.doubleUpOpen()) guess(f.doubleUpScreen());
        } else if (action < 57) {
            if (f.doubleUpOpen()) f.doubleUpScreen().back_Click();
        } else if (action < 62) {
            menu([&](frmMenu&) { testmenu::addCredits(f, 100 * (1 + roll(20))); });
        } else if (action < 64) {
            menu([&](frmMenu& m) { m.cmdClear_Click(); });
        } else if (action < 66) {
            menu([&](frmMenu& m) { m.optGType_Click(static_cast<int16_t>(roll(5) == 0 ? 1 : 0)); });
        } else if (action < 68) {
            f.AutoPlay_Click();
        } else if (action < 70) {
            // A store that refuses one step: whatever it refused did not happen.
            vp.settings.failWrites = true;
            f.cmdBet_Click(static_cast<int16_t>(1 + roll(5)));
            vp.time.advanceMs(roll(3000));
            vp.settings.failWrites = false;
        } else if (action < 73) {
            start();  // a kill
        } else if (action < 74) {
            f.QuitCommand_Click();
        } else {
            vp.time.advanceMs(1 + roll(action < 90 ? 400 : 3000));
        }
        if (form_->view().closeRequested) start();
    }

    // The record reads back as the game holds it, and a main screen started
    // from it shows what this one shows (once both have come to rest) and can go on.
    void check() {
        ++stats_.states;
        Form1& f = *form_;
        const auto read = SavedGame::read(vp.settings);
        ASSERT_TRUE(read) << read.error().message();
        if (*read) {
            // The player's choices are kept with the next record.
            SavedGame expected = **read;
            const SavedGame& live = f.saved();
            expected.lines = live.lines;
            expected.bet = live.bet;
            expected.betChosen = live.betChosen;
            expected.freeGamesRequested = live.freeGamesRequested;
            expected.freeGamesWon = live.freeGamesWon;
            expected.playFreeShown = live.playFreeShown;
            ASSERT_TRUE(expected == live) << "the record and the game differ";
        }

        // The game as a quit would store it, on a copy of the store.
        VirtualPlatform copy(99);
        copy.settings.values = vp.settings.values;
        ASSERT_TRUE(copy.settings.updateMany(frmMeter::kApp, [&](const SettingsStore::Lookup& current) {
            return StoreResult<std::vector<SettingsStore::KeyWrite>>(f.saved().writes(&current));
        }));
        RecordingSurface surface;
        Form1 again(copy.ports(surface, copy.silence));
        again.Form_Load();
        ASSERT_FALSE(again.view().stateUnreadable);
        // A start comes back in "Credits", 1 line and bet 1 unless what the player holds needs the saved
        // ones.
        const SavedGame restarted = PlayCycle::startChoices(f.saved());
        const bool chosenAfresh = !(restarted == f.saved());
        const bool typeChanged = restarted.gameType != f.saved().gameType;
        ASSERT_TRUE(again.saved() == restarted) << "a restart reads another game";
        if (chosenAfresh) {
            EXPECT_EQ(again.view().game.LinesPlayed, 1);
            EXPECT_EQ(again.view().game.BetPerLine, 1);
            EXPECT_EQ(again.view().game.GameType, kCreditsType);
        }

        const bool inFlight = f.view().spin.has_value() || f.endOfGameTimer().isArmed();
        const bool revealing = f.doubleUpOpen() && f.doubleUpScreen().revealing();
        // A gamble that has ended (its last card still shows, or its result
        // waits for a store that refused it) comes back at its last card.
        const doubleUpView& d = f.doubleUpScreen().view();
        const bool gambleEnding = f.doubleUpOpen() && !revealing && (!d.back.visible || !d.red.enabled);
        if (inFlight) {
            ++stats_.restoredInFlight;
            const int32_t number = f.saved().spin ? f.saved().spin->number : -1;
            if (number >= 0 && !settles_.count(number)) {
                // The restart finishes the game with its own stops: it settles as this one will.
                copy.time.runUntil([&] { return !again.view().spin && !again.endOfGameTimer().isArmed(); },
                                   60000);
                if (!again.view().recalled.empty())
                    settles_[number] = settledAs(again.view().recalled.front());
            }
        } else if (!revealing && !gambleEnding) {
            if (f.doubleUpOpen()) ++stats_.restoredInDoubleUp;
            copy.time.advanceMs(Durations::kRepaintDelayMs + 1);  // its first paint
            EXPECT_EQ(shown(again, 0, true, surface, !chosenAfresh, !typeChanged),
                      shown(f, f.view().countUp.remaining(), true, *surface_, !chosenAfresh, !typeChanged));
        }

        if (!f.view().recalled.empty()) {
            const RecalledGame& last = f.view().recalled.front();
            if (const auto restarted = settles_.find(last.number);
                restarted != settles_.end() && !f.view().spin) {
                EXPECT_EQ(settledAs(last), restarted->second)
                    << "a restart settled game " << last.number << " otherwise";
                settles_.erase(restarted);
                ++stats_.settlesCompared;
            }
        }

        // The restored game goes on: a game in flight settles, a double-up
        // offers a guess only while fewer than five are won, a lost one ends.
        const auto gamble = f.saved().gamble;
        ASSERT_TRUE(copy.time.runUntil([&] { return again.CanPlay() || again.doubleUpOpen(); }, 60000));
        if (again.doubleUpOpen()) {
            ASSERT_TRUE(gamble.has_value());
            copy.time.runUntil(
                [&] { return !again.doubleUpOpen() || again.doubleUpScreen().view().back.visible; }, 10000);
            if (again.doubleUpOpen()) {
                const doubleUpView& shown = again.doubleUpScreen().view();
                EXPECT_NE(shown.amount, 0) << "a lost guess came back as a win";
                EXPECT_EQ(shown.red.enabled, shown.fiveTimes < doubleUp::kMostGuesses)
                    << "guesses " << shown.fiveTimes;
            }
        }
    }

    VirtualPlatform vp;

  private:
    int roll(int n) { return static_cast<int>(pick_() % static_cast<uint64_t>(n)); }
    void guess(doubleUp& d) {
        switch (roll(6)) {
            case 0:
                d.red_Click();
                break;
            case 1:
                d.black_Click();
                break;
            case 2:
                d.heart_Click();
                break;
            case 3:
                d.diamond_Click();
                break;
            case 4:
                d.spade_Click();
                break;
            default:
                d.club_Click();
                break;
        }
    }
    // The player menu, when it opens (the game is ready and uncovered).
    template <typename Act>
    void menu(Act act) {
        form_->Command2_Click();
        if (!form_->menuOpen()) return;
        act(form_->menu());
        form_->menu().cmdExit_Click();
    }

    // A settled game without the double-up that may follow it.
    static std::string settledAs(RecalledGame g) {
        g.gambleStake = g.gambleResult = 0;
        g.guesses.clear();
        return g.text();
    }

    std::map<int32_t, std::string> settles_;  // by game number: how a restart in flight settled it
    std::mt19937_64 pick_;
    Stats& stats_;
    std::unique_ptr<RecordingSurface> surface_;
    std::unique_ptr<Form1> form_;
};

TEST(PlayStateProperty, EveryStateReachedRestoresAsItShowsAndGoesOn) {
    Stats stats;
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Player player(seed, stats);
        for (int i = 0; i < 2600 && !::testing::Test::HasFatalFailure(); ++i) {
            player.step();
            player.check();
        }
    }
    std::cout << stats.states << " states, " << stats.restoredInFlight << " with a game in flight, "
              << stats.restoredInDoubleUp << " in a double-up, " << stats.settlesCompared
              << " games settled after a restart in flight as without it\n";
}

}  // namespace
}  // namespace marroway
