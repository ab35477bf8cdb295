// The show of a game's win: frames, the turn of the lines, banner, panels.
#include "play/WinShow.h"

#include <algorithm>
#include <cmath>

#include "math/Scoring.h"
#include "math/Symbols.h"

namespace marroway {

WinShow::WinShow(TimerFactory& timers, SoundPlayer& sound, std::function<bool()> waitingForBet)
    : sound_(sound), waitingForBet_(std::move(waitingForBet)) {
    // Both callbacks hold this object's address, so a WinShow must stay where it was built.
    step_ = timers.create(kStepMs, [this] { step(); });
    turn_ = timers.create(kTurnMs, [this] { turn(); });
}

WinShow::~WinShow() = default;

// Comes before settled: the free-game flag kept here decides the multiplier that showItems applies
// later.
void WinShow::gameStarted(bool freeGame) {
    freeGame_ = freeGame;
    step_->disarm();
    // Stopped before the items go, because turn() divides by their number.
    turn_->disarm();
    items.clear();
    current = -1;
    banner = BannerTier::None;
    // Clearing the waiting panel too keeps last game's award from appearing in this one and from
    // holding auto play.
    panel = pendingPanel_ = PanelKind::None;
    changed();
    sound_.play(Sound::SpinStart);
}

// Takes the free-game flag itself, as no gameStarted precedes it after a restart.
void WinShow::restored(const GameState& game, bool freeGame) {
    freeGame_ = freeGame;
    showItems(game);
    changed();
}

void WinShow::showItems(const GameState& game) {
    const int mult = freeGame_ ? Scoring::kFreeGameMultiplier : 1;
    items.clear();
    current = -1;
    for (int16_t line = 1; line <= game.LinesPlayed; ++line) {
        std::array<int16_t, 5> symbols{};
        for (int reel = 1; reel <= 5; ++reel)
            symbols[static_cast<size_t>(reel - 1)] = game.LineSymbols(line, reel);
        const Scoring::LineEvaluation own = Scoring::EvaluateLine(game.PayTable, symbols);
        // No run means the line won nothing, so it gets no item and no turn.
        if (own.run == 0) continue;
        WinItem item;
        item.line = line;
        // A line pays on the bet per line: a pay of 5 at 2 a line gives 10, or 30 when free games
        // triple it.
        item.amount = int32_t{own.win} * mult * game.BetPerLine;
        for (int reel = 1; reel <= own.run; ++reel)
            item.cells[static_cast<size_t>(item.cellCount++)] = {
                static_cast<int8_t>(reel), static_cast<int8_t>(game.LineRows(line, reel))};
        items.push_back(item);
    }
    if (game.ScatterPay > 0) {
        WinItem item;
        item.amount = int32_t{game.ScatterPay} * mult * game.stake();
        for (int reel = 1; reel <= 5; ++reel)
            for (int16_t row = 1; row <= 3; ++row)
                if (Scoring::SymbolAt(game, reel, row) == ScatterSymbol)
                    item.cells[static_cast<size_t>(item.cellCount++)] = {static_cast<int8_t>(reel),
                                                                         static_cast<int8_t>(row)};
        items.push_back(item);
    }
    // Armed only with something to show, so turn() never takes a remainder by zero.
    if (!items.empty()) turn_->arm();
}

void WinShow::settled(const GameState& game, int32_t total, int32_t lastFreeGamesLeft) {
    showItems(game);

    const int32_t stake = game.stake();
    banner = BannerTier::None;
    // At a stake of 9 the banner is Big from 180 and Huge from 900. Without the stake > 0 test, a
    // stake of 0 would make a total of 0 a Huge win. The 64-bit product cannot overflow.
    if (stake > 0 && total >= int64_t{kBigWinFactor} * stake) {
        banner = total >= int64_t{kHugeWinFactor} * stake ? BannerTier::Huge : BannerTier::Big;
        bannerAmount = total;
        bannerShown = 0;
        steps_ = 0;
        sound_.play(banner == BannerTier::Huge ? Sound::HugeWin : Sound::BigWin);
        step_->arm();
    }
    pendingPanel_ = PanelKind::None;
    // A count above the one the last settle left means games were awarded; a fall from above 0 to
    // exactly 0 means the feature has just ended.
    if (lastFreeGamesLeft < game.FreeGamesLeft) {
        pendingPanel_ = PanelKind::FreeGamesAwarded;
        pendingFigure_ = Scoring::kFreeGamesAward;
    } else if (game.FreeGamesLeft == 0 && lastFreeGamesLeft > 0) {
        pendingPanel_ = PanelKind::FeatureEnded;
        pendingFigure_ = game.FreeGamesWon;
    }
    // With a banner up, the panel stays pending until step() or dismiss() ends the banner.
    if (banner == BannerTier::None) showPanel();
    changed();
}

// A panel waits for the banner to end.
void WinShow::showPanel() {
    panel = pendingPanel_;
    panelFigure = pendingFigure_;
    pendingPanel_ = PanelKind::None;
    if (panel == PanelKind::None) return;
    // Banner and panel share this counter, so the panel must start it afresh.
    steps_ = 0;
    sound_.play(panel == PanelKind::FreeGamesAwarded ? Sound::FreeGamesAwarded : Sound::FeatureEnded);
    step_->arm();
}

// A Big banner counts up through step 40, holds through step 80 and goes at step 81; a Huge one
// goes at step 111.
void WinShow::step() {
    ++steps_;
    if (banner != BannerTier::None) {
        const int counting = banner == BannerTier::Huge ? kHugeCountSteps : kBigCountSteps;
        if (steps_ <= counting) {
            // Fast at first, slowing towards the amount.
            const double x = static_cast<double>(steps_) / counting;
            // Halfway, x = 0.5 gives 0.875, so a win of 200 already shows 175. The last counting
            // step has x = 1 and lands on the exact amount.
            const double eased = 1.0 - (1.0 - x) * (1.0 - x) * (1.0 - x);
            bannerShown = static_cast<int32_t>(std::llround(eased * bannerAmount));
        } else if (steps_ > counting + kBannerHoldSteps) {
            banner = BannerTier::None;
            showPanel();
        }
    } else if (panel != PanelKind::None && steps_ > kPanelSteps) {
        panel = PanelKind::None;
    }
    // Tested after showPanel has had its chance, so the clock runs on when a panel follows the
    // banner.
    if (banner == BannerTier::None && panel == PanelKind::None) step_->disarm();
    changed();
}

void WinShow::turn() {
    // While the game waits, the lines take turns; otherwise all show at once.
    const int before = current;
    if (waitingForBet_ && waitingForBet_()) {
        // From -1 the first turn gives item 0; three items then go 0, 1, 2, 0. A single item stays
        // at 0 and causes no further change.
        current = (current + 1) % static_cast<int>(items.size());
    } else {
        current = -1;
    }
    if (current != before) changed();
}

void WinShow::gambled(int32_t stake, int32_t result) {
    if (result == stake || items.empty()) return;
    // Stopped for good, or the next turn would single out an item again and show its outdated
    // amount.
    turn_->disarm();
    current = -1;
    if (result == 0) items.clear();
    changed();
}

// Ends one thing per call: with a panel waiting behind the banner, it takes a second call to close
// that panel.
void WinShow::dismiss() {
    if (banner != BannerTier::None) {
        // A panel waiting behind the banner comes now.
        banner = BannerTier::None;
        // Must come before showPanel, which arms the timer again for a waiting panel; the other
        // way round that panel would never time out.
        step_->disarm();
        showPanel();
    } else if (panel != PanelKind::None) {
        panel = PanelKind::None;
        step_->disarm();
    } else {
        return;
    }
    changed();
}

}  // namespace marroway
