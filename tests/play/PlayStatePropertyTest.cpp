// Long seeded runs of random play in virtual time: bets of each size, lines,
// free games, double-ups with guesses and Take Win, credits in and out, game
// types, writes that fail, quits and kills at random points. At every state
// reached, the record reads back as the game holds it, and a main screen
// started afresh from it shows the same and can go on.
//
// Beside that, a kill at every write of every run: a kill leaves nothing but
// the store, so a kill just before a write leaves the store as it was, and a
// kill after it (whether or not the game had taken the new state in yet)
// leaves the store as written. Every such store, each distinct one once, is
// read back by the game's own reader, its books hold (in - out - played + won
// is the balance), and a game started on a copy of it goes on without a word:
// a game in flight settles once with its stops, a drawn card resolves as it
// was drawn (a lost guess stays lost), a double-up offers a guess only while
// fewer than five are won, free games go on free, and the pending win joins
// the balance and Credits Won once, at the next stake.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "MenuCredits.h"
#include "math/Credits.h"
#include "math/GambleGuess.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "screens/GamesPlayed.h"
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
    int writes = 0;            // writes that landed in the runs
    int kills = 0;             // distinct stores a kill was tried on
    int killsInFlight = 0;     // with a game in flight
    int killsInDoubleUp = 0;   // with a double-up in progress
    int killsWithCard = 0;     // of those, with a card drawn and not yet shown
    int killsInFree = 0;       // with free games left to play
    int pendingCollected = 0;  // pending wins collected at the next stake after the kill
    int nextGames = 0;         // games started after the kill
};

// The four meters, CredIn to CredWon (0 when absent), or why one does not read.
std::optional<std::array<int64_t, 4>> readMeters(SettingsStore& store, std::string& why) {
    std::array<int64_t, 4> m{};
    for (size_t i = 0; i < m.size(); ++i) {
        const auto text = store.read(frmMeter::kApp, frmMeter::kSection, frmMeter::kKeys[i]);
        if (!text) {
            why = text.error().message();
            return std::nullopt;
        }
        if (!*text) continue;
        const std::string& t = **text;
        if (std::from_chars(t.data(), t.data() + t.size(), m[i]).ptr != t.data() + t.size()) {
            why = std::string(frmMeter::kKeys[i]) + " is '" + t + "'";
            return std::nullopt;
        }
    }
    return m;
}

// The book rule on a store: in - out - played + won is the "Credits" balance
// (a pending win reaches Credits Won when it is collected; the stake of a game
// in flight is in Credits Played already). "Percent" moves no money: its books
// hold nothing. Empty when it holds.
std::string booksBroken(SettingsStore& store) {
    std::string why;
    const auto m = readMeters(store, why);
    if (!m) return "a meter does not read: " + why;
    const auto saved = SavedGame::read(store);
    if (!saved) return "the saved game does not read: " + saved.error().message();
    const int64_t held = (*m)[0] - (*m)[1] - (*m)[2] + (*m)[3];
    const int64_t balance = *saved && (*saved)->gameType == kCreditsType ? (*saved)->credits : 0;
    if (held == balance) return {};
    return "in - out - played + won is " + std::to_string(held) + ", the balance " + std::to_string(balance);
}

class Player {
  public:
    Player(uint64_t seed, Stats& stats) : vp(seed), pick_(seed * 7919 + 1), stats_(stats) {
        start();
        killed_ = vp.settings.values;
        // The store at both moments of every write, for the kills after the step.
        vp.settings.watchWrites = [this](MemorySettings::WriteMoment moment) {
            if (moment == MemorySettings::WriteMoment::After) ++stats_.writes;
            const auto& now = vp.settings.values;
            if (now != (toKill_.empty() ? killed_ : toKill_.back())) toKill_.push_back(now);
        };
    }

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
            if (const auto settledBefore = settles_.find(last.number);
                settledBefore != settles_.end() && !f.view().spin) {
                EXPECT_EQ(settledAs(last), settledBefore->second)
                    << "a restart settled game " << last.number << " otherwise";
                settles_.erase(settledBefore);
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

    // A kill at each moment of each write of the last step: every store those
    // moments left, not yet tried, is read back and played on from.
    void killAtEveryWrite() {
        for (const auto& values : toKill_) {
            killAt(values);
            if (::testing::Test::HasFatalFailure()) break;
        }
        if (!toKill_.empty()) killed_ = toKill_.back();
        toKill_.clear();
    }

    VirtualPlatform vp;

  private:
    using Values = decltype(MemorySettings::values);

    // The store as sorted lines, for a failure to show.
    static std::string dump(const Values& values) {
        std::map<std::string, std::string> sorted;
        for (const auto& [k, v] : values)
            sorted[std::get<0>(k) + "/" + std::get<1>(k) + "/" + std::get<2>(k)] = v;
        std::string out;
        for (const auto& [k, v] : sorted) out += "\n" + k + "=" + v;
        return out;
    }
    void killAt(const Values& values) {
        ++stats_.kills;
        VirtualPlatform k(static_cast<uint64_t>(1000 + stats_.kills));  // its own cards and stops
        k.settings.values = values;
        const auto read = SavedGame::read(k.settings);
        ASSERT_TRUE(read) << "a store a kill left does not read: " << read.error().message();
        ASSERT_EQ(booksBroken(k.settings), "") << "on a store a kill left" << dump(values);
        // The books hold at every write of the game that goes on, too.
        k.settings.watchWrites = [&](MemorySettings::WriteMoment moment) {
            if (moment == MemorySettings::WriteMoment::After) {
                EXPECT_EQ(booksBroken(k.settings), "") << "after a restart" << dump(k.settings.values);
            }
        };
        Form1 again(k.ports(k.nullSurface, k.silence));
        again.Form_Load();
        ASSERT_FALSE(again.view().stateUnreadable);
        ASSERT_TRUE(k.boxes.warnings.empty()) << "a restart after a kill said: " << k.boxes.warnings.front();
        if (!*read) return;
        // A start comes back with the start's choices, and goes on with a session that a kill left open.
        SavedGame saved = PlayCycle::startChoices(**read);
        if (!saved.session || saved.session->ended) saved.session = again.saved().session;
        ASSERT_TRUE(again.saved() == saved) << "a restart holds another game than the store";
        // Games.ini follows the count that went with the game.
        if (saved.gamesPlayed) {
            EXPECT_EQ(gamesPlayed(k.settings).value_or(-1), *saved.gamesPlayed);
        }
        goOnAfterKill(k, again, saved);
    }

    void goOnAfterKill(VirtualPlatform& k, Form1& again, const SavedGame& saved) {
        const bool credits = saved.gameType == kCreditsType;
        ASSERT_TRUE(k.time.runUntil([&] { return again.CanPlay() || again.doubleUpOpen(); }, 60000));
        if (saved.spin) {
            // The game in flight settled once, as every other restart settles it
            // and as the run itself settles it (compared there).
            ++stats_.killsInFlight;
            ASSERT_FALSE(again.saved().recall.empty());
            EXPECT_EQ(again.saved().recall.front().number, saved.spin->number);
            const std::string settled = settledAs(again.saved().recall.front());
            const auto known = settles_.emplace(saved.spin->number, settled).first;
            EXPECT_EQ(settled, known->second)
                << "a restart after a kill settled game " << known->first << " otherwise";
            EXPECT_EQ(std::count_if(again.saved().recall.begin(), again.saved().recall.end(),
                                    [&](const RecalledGame& g) { return g.number == saved.spin->number; }),
                      1)
                << "game " << saved.spin->number << " was settled more than once";
            ASSERT_TRUE(k.time.runUntil([&] { return again.CanPlay() || again.doubleUpOpen(); }, 60000));
        }
        if (saved.gamble) {
            ++stats_.killsInDoubleUp;
            const DoubleUpRecord& g = *saved.gamble;
            // What the double-up stands at once a drawn card is shown.
            int64_t amount = g.amount;
            int guesses = g.guesses;
            if (g.pendingGuess >= 0 && g.drawn >= 0) {
                ++stats_.killsWithCard;
                amount = Gamble::guessWins(g.pendingGuess, g.pendingOnSuit, g.drawn)
                             ? amount * Gamble::multiplier(g.pendingOnSuit)
                             : 0;
                ++guesses;
            }
            ASSERT_TRUE(again.doubleUpOpen()) << "the double-up did not come back";
            k.time.runUntil(
                [&] {
                    return !again.doubleUpOpen() || (!again.doubleUpScreen().revealing() &&
                                                     again.doubleUpScreen().view().back.visible);
                },
                20000);
            if (amount == 0 || guesses >= doubleUp::kMostGuesses) {
                EXPECT_FALSE(again.doubleUpOpen()) << "an ended double-up offers another guess";
            } else {
                ASSERT_TRUE(again.doubleUpOpen()) << "a double-up still on ended";
                const doubleUpView& d = again.doubleUpScreen().view();
                EXPECT_EQ(d.amount, static_cast<double>(amount));
                EXPECT_EQ(d.fiveTimes, guesses);
                EXPECT_EQ(d.red.enabled, d.fiveTimes < doubleUp::kMostGuesses) << "guesses " << d.fiveTimes;
                again.doubleUpScreen().back_Click();  // Take Win
            }
            ASSERT_TRUE(k.time.runUntil([&] { return again.CanPlay(); }, 60000));
            EXPECT_FALSE(again.saved().gamble);
            // A lost guess came back lost; a win stands as the pending win.
            if (credits) {
                EXPECT_EQ(again.saved().won, amount) << "the double-up paid otherwise";
            }
            EXPECT_EQ(again.saved().returned, cappedSum(saved.returned, amount));
        }

        // The next game: free while free games are left, and the pending win
        // joins the balance and Credits Won once, before its stake.
        const SavedGame before = again.saved();
        std::string why;
        const auto metersBefore = readMeters(k.settings, why);
        ASSERT_TRUE(metersBefore) << why;
        const bool free = before.freeGamesLeft > 0;
        if (free) ++stats_.killsInFree;
        int16_t button = 0;
        for (int16_t i = 1; i <= 5 && button == 0; ++i)
            if (again.view().cmdBet(i).visible && again.view().cmdBet(i).enabled) button = i;
        if (button == 0) return;
        const int64_t stake =
            free ? 0 : int64_t{before.lines} * Form1::kBets[static_cast<size_t>(button - 1)];
        if (credits && int64_t{before.credits} + before.won < stake) return;  // nothing to play with
        if (!credits && !fitsCredits(int64_t{before.credits} + stake)) return;
        again.cmdBet_Click(button);
        ASSERT_TRUE(again.saved().spin) << "no game started after the kill";
        ++stats_.nextGames;
        const auto metersAfter = readMeters(k.settings, why);
        ASSERT_TRUE(metersAfter) << why;
        EXPECT_EQ(again.saved().spin->paid, !free) << "free games did not go on free";
        EXPECT_EQ((*metersAfter)[2] - (*metersBefore)[2], credits ? stake : 0);
        if (free) {
            EXPECT_EQ(again.saved().freeGamesLeft, before.freeGamesLeft - 1);
        }
        if (credits) {
            if (before.won > 0) ++stats_.pendingCollected;
            EXPECT_EQ((*metersAfter)[3] - (*metersBefore)[3], before.won)
                << "the pending win was collected otherwise";
            EXPECT_EQ(again.saved().won, 0);
            EXPECT_EQ(int64_t{again.saved().credits}, int64_t{before.credits} + before.won - stake);
        }
        // It settles, its writes keeping the books.
        EXPECT_TRUE(k.time.runUntil([&] { return again.CanPlay() || again.doubleUpOpen(); }, 60000));
    }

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
    std::vector<Values> toKill_;              // stores the last step's writes left, in order
    Values killed_;                           // the last store a kill was tried on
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
            player.killAtEveryWrite();
            if (::testing::Test::HasFatalFailure()) break;
            player.check();
        }
    }
    std::cout << stats.states << " states, " << stats.restoredInFlight << " with a game in flight, "
              << stats.restoredInDoubleUp << " in a double-up, " << stats.settlesCompared
              << " games settled after a restart in flight as without it\n"
              << stats.writes << " writes; a kill on each of the " << stats.kills
              << " stores they left: " << stats.killsInFlight << " with a game in flight, "
              << stats.killsInDoubleUp << " in a double-up (" << stats.killsWithCard
              << " with a card drawn), " << stats.killsInFree << " with free games left; " << stats.nextGames
              << " next games started, " << stats.pendingCollected << " collecting a pending win\n";
}

}  // namespace
}  // namespace marroway
