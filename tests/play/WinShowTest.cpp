// Quick stop and the show of a win, in virtual time: neither changes a game.
// Whole sessions of auto play with and without quick stop draw the same
// stops and end with the same figures; the show's amounts add up to the win
// paid; its banner, panels and turn of lines follow their clocks.
#include <gtest/gtest.h>

#include "MenuCredits.h"
#include "Stops.h"
#include "math/Scoring.h"
#include "math/Symbols.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "screens/GamesPlayed.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// A game as it was settled: the reels' stops and pattern, and the win.
struct Played {
    std::array<int16_t, 5> finals{};
    int16_t pattern = 0;
    int32_t won = 0;
    bool operator==(const Played&) const = default;
};

// Auto play at 9 lines x 1 from 100000 credits, with a press every 137 ms
// (on the reels, or the bet button) whatever the game is doing.
struct Session {
    Session(uint64_t seed, bool quickStop, ReelSurface& surface) : vp(seed), form(vp.ports(surface)) {
        EXPECT_TRUE(form.options().setQuickStop(quickStop));
        form.onGameSettled = [this] { record(); };
        form.Form_Load();
        form.menu().amount = 100000;
        form.menu().cmdSet_Click();
        form.cmdPlayLines_Click(5);
        presser = vp.time.create(137, [this] {
            if (++presses % 2 == 0)
                form.Target_Click();
            else
                form.cmdBet_Click(1);
        });
    }
    void play(size_t games) {
        presser->arm();
        form.cmdBet_Click(1);
        form.AutoPlay_Click();
        ASSERT_TRUE(vp.time.runUntil(
            [&] { return played.size() >= games && form.view().game.FreeGamesLeft <= 0; }, 3'600'000));
        form.AutoPlay_Click();
        ASSERT_TRUE(vp.time.runUntil([&] { return form.CanPlay(); }, 60000));
        presser->disarm();
    }
    void record() {
        const GameState& g = form.view().game;
        Played p;
        for (int reel = 1; reel <= 5; ++reel)
            p.finals[static_cast<size_t>(reel - 1)] = g.Reels(reel).position();
        p.pattern = g.StopPattern;
        p.won = g.DoubUpStake;
        played.push_back(p);
        // The show's amounts are the win paid, part by part.
        const WinShowView& show = form.winShow().view();
        int32_t shown = 0;
        for (const WinItem& item : show.items) {
            shown += item.amount;
            for (int i = 0; i < item.cellCount; ++i) {
                const WinCell c = item.cells[static_cast<size_t>(i)];
                const int16_t symbol = Scoring::SymbolAt(g, c.reel, c.row);
                if (item.line == 0)
                    EXPECT_EQ(symbol, ScatterSymbol);
                else
                    EXPECT_EQ(c.row, g.LineRows(item.line, c.reel));
            }
        }
        EXPECT_EQ(shown, p.won) << "game " << played.size();
    }
    std::vector<std::string> figures() {
        const Figures& f = form.view().game.figures;
        std::vector<std::string> all{std::to_string(f.played), std::to_string(f.lblWonValue),
                                     std::to_string(gamesPlayed(vp.settings).value())};
        for (auto key : frmMeter::kKeys) all.push_back(std::to_string(form.view().meters.value(key).value()));
        return all;
    }

    VirtualPlatform vp;
    Form1 form;
    std::unique_ptr<ScreenTimer> presser;
    int presses = 0;
    std::vector<Played> played;
};

TEST(QuickStop, PlaysTheSameGamesWithTheSameFiguresAsFullSpins) {
    for (uint64_t seed : {1, 2, 3, 157}) {
        NullSurface surfaceA, surfaceB;
        Session full(seed, false, surfaceA), quick(seed, true, surfaceB);
        full.play(60);
        quick.play(60);
        EXPECT_EQ(full.played, quick.played) << "seed " << seed;
        EXPECT_EQ(full.figures(), quick.figures()) << "seed " << seed;
        // The quick session was really cut short.
        EXPECT_LT(quick.vp.time.nowMs(), 0.75 * full.vp.time.nowMs()) << "seed " << seed;
    }
}

TEST(QuickStop, APressStopsTheReelsAtOnceWithTheirSoundsAndTheGameSettlesHalfASecondLater) {
    for (const bool quick : {true, false}) {
        RecordingSurface surface;
        VirtualPlatform vp(7);
        Form1 form(vp.ports(surface));
        ASSERT_TRUE(form.options().setQuickStop(quick));
        form.Form_Load();
        form.menu().cmdSet_Click();
        double started = 0, pressed = 0, settled = 0;
        size_t soundsBefore = 0;
        std::unique_ptr<ScreenTimer> press;
        press = vp.time.create(300, [&] {
            press->disarm();
            soundsBefore = vp.sound.played.size();
            pressed = vp.time.nowMs();
            form.cmdBet_Click(1);
            EXPECT_EQ(form.spinning(), !quick);
        });
        form.onGameStarted = [&] {
            started = vp.time.nowMs();
            press->arm();
        };
        form.onGameSettled = [&] { settled = vp.time.nowMs(); };
        form.cmdBet_Click(1);
        ASSERT_TRUE(vp.time.runUntil([&] { return settled > 0; }, 10000));
        ASSERT_GT(pressed, started);
        if (quick) {
            EXPECT_LE(settled - pressed, Durations::kEndOfGameMs + 1.0);
            const std::vector<Sound> after(vp.sound.played.begin() + static_cast<long>(soundsBefore),
                                           vp.sound.played.end());
            EXPECT_EQ(std::count(after.begin(), after.end(), Sound::ReelStop), 5);
        } else {
            EXPECT_GE(settled - started, 2000 + Durations::kEndOfGameMs);
        }
        // The reels show what was evaluated.
        const GameState& g = form.view().game;
        for (int reel = 1; reel <= 5; ++reel)
            for (int16_t row = 1; row <= 3; ++row)
                EXPECT_EQ(surface.symbolAt(ReelGeometry::columnLeft(reel), ReelGeometry::rowTop(row)),
                          Scoring::SymbolAt(g, reel, row))
                    << "reel " << reel << " row " << row << (quick ? " quick" : "");
    }
}

TEST(GameSounds, AGameSoundsItsCuesAndAMutedGameReachesNoPlayer) {
    for (const bool muted : {false, true}) {
        VirtualPlatform vp(157);  // the first game at 9 lines x 1 awards free games
        Form1 form(vp.ports());
        ASSERT_TRUE(form.options().setMuted(muted));
        form.Form_Load();
        form.menu().cmdSet_Click();
        form.cmdPlayLines_Click(5);
        form.cmdBet_Click(1);
        ASSERT_TRUE(vp.time.runUntil([&] { return form.CanPlay(); }, 10000));
        ASSERT_GT(form.view().game.FreeGamesLeft, 0);
        if (muted) {
            EXPECT_TRUE(vp.sound.played.empty());
            continue;
        }
        std::vector<Sound> expected{Sound::ButtonPress, Sound::SpinStart};
        expected.insert(expected.end(), 5, Sound::ReelStop);
        expected.push_back(Sound::Win);
        const std::vector<Sound> first(vp.sound.played.begin(), vp.sound.played.begin() + 8);
        EXPECT_EQ(first, expected);
        EXPECT_NE(std::find(vp.sound.played.begin(), vp.sound.played.end(), Sound::FreeGamesAwarded),
                  vp.sound.played.end());
    }
}

TEST(GameSounds, AReelStopWhoseFileCannotPlaySoundsTheDefaultAlertInItsPlace) {
    const struct {
        bool missing, muted;
        int alerts;
    } cases[] = {{false, false, 0}, {true, false, 5}, {true, true, 0}};
    for (const auto& c : cases) {
        VirtualPlatform vp(1);
        if (c.missing) vp.sound.missing = {Sound::ReelStop};
        Form1 form(vp.ports());
        ASSERT_TRUE(form.options().setMuted(c.muted));
        form.Form_Load();
        form.menu().cmdSet_Click();
        form.cmdBet_Click(1);
        ASSERT_TRUE(vp.time.runUntil([&] { return form.CanPlay(); }, 10000));
        EXPECT_EQ(vp.sound.alerts, c.alerts) << c.missing << c.muted;
        // Asked for either way: a player that can play it plays it.
        const auto stops = std::count(vp.sound.played.begin(), vp.sound.played.end(), Sound::ReelStop);
        EXPECT_EQ(stops, c.muted ? 0 : 5) << c.missing << c.muted;
    }
}

// The show on its own, given settled games.
class WinShowClock : public ::testing::Test {
  protected:
    WinShowClock() : show(time, sound, [this] { return waiting; }) {
        game.LinesPlayed = 9;
        game.BetPerLine = 1;
    }
    VirtualTime time;
    RecordingSound sound;
    GameState game;  // no line wins: the show's banner and panels only
    bool waiting = false;
    WinShow show;
    const WinShowView& v = show.view();
};

TEST_F(WinShowClock, ABigWinGetsABannerOfItsTierThatCountsUpHoldsAndEnds) {
    const struct {
        int32_t total;
        BannerTier tier;
        int countSteps;
    } cases[] = {
        {179, BannerTier::None, 0},
        {180, BannerTier::Big, WinShow::kBigCountSteps},
        {899, BannerTier::Big, WinShow::kBigCountSteps},
        {900, BannerTier::Huge, WinShow::kHugeCountSteps},
    };
    for (const auto& c : cases) {
        sound.played.clear();
        show.gameStarted(false);
        show.settled(game, c.total, -1);
        EXPECT_EQ(v.banner, c.tier) << c.total;
        if (c.tier == BannerTier::None) {
            EXPECT_EQ(sound.played, std::vector<Sound>{Sound::SpinStart});
            continue;
        }
        EXPECT_EQ(sound.played.back(), c.tier == BannerTier::Huge ? Sound::HugeWin : Sound::BigWin);
        EXPECT_EQ(v.bannerShown, 0);
        time.advanceMs(WinShow::kStepMs * c.countSteps / 2.0);
        EXPECT_GT(v.bannerShown, c.total / 2);  // fast at first
        EXPECT_LT(v.bannerShown, c.total);
        time.advanceMs(WinShow::kStepMs * c.countSteps / 2.0);
        EXPECT_EQ(v.bannerShown, c.total);
        time.advanceMs(WinShow::kStepMs * (WinShow::kBannerHoldSteps + 1.0));
        EXPECT_EQ(v.banner, BannerTier::None);
        EXPECT_FALSE(show.stepTimer().isArmed());
    }
}

TEST_F(WinShowClock, FreeGamesPanelsFollowTheBannerAndAClickEndsEachEarly) {
    // Awarded with a huge win: the banner first, then the award panel with its cue.
    game.FreeGamesLeft = 15;
    show.gameStarted(false);
    show.settled(game, 2000, -1);
    EXPECT_EQ(v.banner, BannerTier::Huge);
    EXPECT_EQ(v.panel, PanelKind::None);
    show.dismiss();
    EXPECT_EQ(v.banner, BannerTier::None);
    EXPECT_EQ(v.panel, PanelKind::FreeGamesAwarded);
    EXPECT_EQ(v.panelFigure, 15);
    EXPECT_EQ(sound.played.back(), Sound::FreeGamesAwarded);
    show.dismiss();
    EXPECT_EQ(v.panel, PanelKind::None);

    // The feature's last game: the end panel with the feature's total, for its time.
    game.FreeGamesLeft = 0;
    game.FreeGamesWon = 345;
    show.gameStarted(true);
    show.settled(game, 12, 1);
    EXPECT_EQ(v.panel, PanelKind::FeatureEnded);
    EXPECT_EQ(v.panelFigure, 345);
    EXPECT_EQ(sound.played.back(), Sound::FeatureEnded);
    time.advanceMs(WinShow::kStepMs * (WinShow::kPanelSteps + 1.0));
    EXPECT_EQ(v.panel, PanelKind::None);

    // The next game ends whatever shows.
    game.FreeGamesLeft = 15;
    show.settled(game, 0, -1);
    EXPECT_EQ(v.panel, PanelKind::FreeGamesAwarded);
    show.gameStarted(true);
    EXPECT_EQ(v.panel, PanelKind::None);
    EXPECT_FALSE(show.stepTimer().isArmed());
}

TEST_F(WinShowClock, WhileTheGameWaitsTheWinningLinesTakeTurns) {
    // Wins on lines 1 and 2 of the nine; the other lines alternate two symbols.
    Scoring::FillPayTable(game);
    Scoring::FillLineRows(game);
    for (int reel = 1; reel <= 5; ++reel) {
        game.LineSymbols(1, reel) = reel <= 3 ? 2 : 4;  // parrots x3 on line 1
        game.LineSymbols(2, reel) = reel <= 4 ? 0 : 3;  // kookaburra x4 on line 2
        for (int line = 3; line <= 9; ++line) game.LineSymbols(line, reel) = static_cast<int16_t>(reel % 2);
    }
    game.BetPerLine = 2;
    show.gameStarted(false);
    show.settled(game, 150, -1);
    ASSERT_EQ(v.items.size(), 2u);
    EXPECT_EQ(v.items[0].line, 1);
    EXPECT_EQ(v.items[0].amount, 25 * 2);
    EXPECT_EQ(v.items[0].cellCount, 3);
    EXPECT_EQ(v.items[1].amount, 50 * 2);
    EXPECT_EQ(v.current, -1);  // all at once while the game is not waiting

    time.advanceMs(WinShow::kTurnMs);
    EXPECT_EQ(v.current, -1);
    waiting = true;
    std::vector<int> turns;
    for (int i = 0; i < 3; ++i) {
        time.advanceMs(WinShow::kTurnMs);
        turns.push_back(v.current);
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 0}));
    waiting = false;
    time.advanceMs(WinShow::kTurnMs);
    EXPECT_EQ(v.current, -1);
}

// After a double-up the captions say what the Won figure says: a line's
// amount shows only while the lines' amounts are the win that Won holds.
TEST(WinShowAfterDoubleUp, TheCaptionsFollowTheGamblesResult) {
    const auto screen = teststops::firstScreen(1, -1, [](const GameState& g) {
        return g.LineWins(1) >= 10 && g.ScatterPay == 0 && g.FreeGamesLeft == -1;
    });
    ASSERT_TRUE(screen);
    const struct {
        const char* what;
        double card;  // -1: the win is taken at once
        int multiplier;
    } cases[] = {
        {"taken", -1, 1}, {"won", (Suits::kHearts + 0.5) / 4, 2}, {"lost", (Suits::kSpades + 0.5) / 4, 0}};
    for (const auto& c : cases) {
        ScriptedRandom random;
        VirtualPlatform vp(random);
        Form1 form(vp.ports());
        form.Form_Load();
        testmenu::addCredits(form, 1000);
        random.push(teststops::drawsFor(screen->finals, screen->pattern));
        form.cmdBet_Click(1);
        ASSERT_TRUE(vp.time.runUntil([&] { return form.view().cmdDoubleUp.visible; }, 10000));
        const int32_t stake = form.view().game.DoubUpStake;
        form.cmdDoubleUp_Click();
        if (c.card >= 0) {
            random.push({c.card});
            form.doubleUpScreen().red_Click();
            ASSERT_TRUE(vp.time.runUntil(
                [&] { return !form.doubleUpOpen() || form.doubleUpScreen().view().back.visible; }, 10000));
        }
        form.doubleUpScreen().back_Click();
        ASSERT_FALSE(form.doubleUpOpen());
        const int32_t won = form.view().game.figures.lblWonValue;
        EXPECT_EQ(won, c.multiplier * stake) << c.what;
        const auto check = [&](Form1& shown, const std::string& when) {
            const WinShowView& show = shown.winShow().view();
            EXPECT_EQ(show.items.empty(), won == 0) << when;
            bool captioned = false;
            for (int turn = 0; turn < 4; ++turn) {
                vp.time.advanceMs(WinShow::kTurnMs);
                int32_t lines = 0;
                for (const WinItem& item : show.items) lines += item.amount;
                if (show.current >= 0) {
                    captioned = true;
                    EXPECT_EQ(lines, won) << when << ": a caption stands beside another Won figure";
                }
            }
            EXPECT_EQ(captioned, won == stake) << when;
        };
        check(form, c.what);
        // The same after a quit and a restart, which shows the last game again.
        vp.time.advanceMs(5000);  // the count-up is over
        form.QuitCommand_Click();
        ASSERT_TRUE(form.view().closeRequested);
        form.Form_Unload();
        Form1 restarted(vp.ports());
        restarted.Form_Load();
        check(restarted, std::string(c.what) + ", restarted");
    }
}

}  // namespace
}  // namespace marroway
