// What the main screen shows of a game beyond its lines, win sound and
// count-up: the winning symbols framed, each winning line in turn with its
// amount while the game waits for the next bet, a banner for a big win, the
// free games' award and end panels, and the cues that go with them. It only
// shows: it reads the settled game and never changes a figure, an outcome or
// a timing of the game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "math/GameState.h"
#include "platform/Ports.h"

namespace marroway {

// A cell of the reel window: reel 1..5, row 1 (top) to 3.
struct WinCell {
    int8_t reel = 0;
    int8_t row = 0;
};

// One part of a game's win: a line's own pay, or the scatter pay.
struct WinItem {
    int16_t line = 0;    // 1..9, or 0 for the scatter pay
    int32_t amount = 0;  // credits, tripled in free games
    int cellCount = 0;
    std::array<WinCell, 15> cells{};  // the symbols that make the win
};

enum class BannerTier : uint8_t { None, Big, Huge };
enum class PanelKind : uint8_t { None, FreeGamesAwarded, FeatureEnded };

struct WinShowView {
    std::vector<WinItem> items;  // the winning lines in line order, then the scatter pay
    int current = -1;            // the item shown alone with its amount; -1: all at once
    BannerTier banner = BannerTier::None;
    int32_t bannerAmount = 0;  // the game's win
    int32_t bannerShown = 0;   // the figure the banner has counted up to
    PanelKind panel = PanelKind::None;
    int32_t panelFigure = 0;  // the games awarded, or the feature's total
    uint32_t revision = 0;    // grows with every change of what shows
};

class WinShow : private WinShowView {
  public:
    static constexpr int kStepMs = 50;            // the banner's count and the panels' clock
    static constexpr int kTurnMs = 1500;          // how long each winning line shows alone
    static constexpr int32_t kBigWinFactor = 20;  // a big win: this many times the total bet
    static constexpr int32_t kHugeWinFactor = 100;
    static constexpr int kBigCountSteps = 40;    // 2 s of counting up
    static constexpr int kHugeCountSteps = 70;   // 3.5 s
    static constexpr int kBannerHoldSteps = 40;  // the full amount stays 2 s
    static constexpr int kPanelSteps = 60;       // a panel stays 3 s

    // `waitingForBet` answers whether the game now waits for the player's
    // next bet (settled, counted up, no auto play).
    WinShow(TimerFactory& timers, SoundPlayer& sound, std::function<bool()> waitingForBet);
    WinShow(const WinShow&) = delete;
    WinShow& operator=(const WinShow&) = delete;
    ~WinShow();

    const WinShowView& view() const { return *this; }

    // A game's reels start: whatever showed of the last game goes.
    void gameStarted(bool freeGame);
    // The game has been settled with this total win. `lastFreeGamesLeft` is
    // the free-game count as the settle before this one left it.
    void settled(const GameState& game, int32_t total, int32_t lastFreeGamesLeft);
    // A restart shows the settled game on the reels again: its lines take
    // turns, without its banner, panel or cues.
    void restored(const GameState& game, bool freeGame);
    // The game's win went to the double-up and came back as `result`. The
    // lines' amounts then no longer say what was won: a lost gamble leaves
    // nothing to show, a changed amount leaves the frames without captions.
    void gambled(int32_t stake, int32_t result);
    // A click or a key: a banner or panel that shows ends at once.
    void dismiss();
    // Auto play waits while a big win's banner or the free games' award
    // shows, or the award waits behind the banner.
    bool holdsAutoPlay() const {
        return banner != BannerTier::None || panel == PanelKind::FreeGamesAwarded ||
               pendingPanel_ == PanelKind::FreeGamesAwarded;
    }

    // The newcomer's hint: the "Credits" game type with nothing to play
    // with, and the game at rest.
    static bool showsHint(const GameState& game, bool atRest) {
        return atRest && game.GameType == kCreditsType && game.figures.played == 0 &&
               game.figures.lblWonValue == 0;
    }

    ScreenTimer& stepTimer() { return *step_; }
    ScreenTimer& turnTimer() { return *turn_; }

  private:
    void showItems(const GameState& game);
    void step();
    void turn();
    void showPanel();
    void changed() { ++revision; }

    SoundPlayer& sound_;
    std::function<bool()> waitingForBet_;
    std::unique_ptr<ScreenTimer> step_, turn_;
    bool freeGame_ = false;
    int steps_ = 0;  // steps of the banner or panel that shows
    PanelKind pendingPanel_ = PanelKind::None;
    int32_t pendingFigure_ = 0;
};

}  // namespace marroway
