// The main screen's parts: its construction, the screens it opens over
// itself (menu, double-up, score card, recall, meters, statistics), the reels' tick timer
// and the pay-line markers.
#include <algorithm>

#include "platform/Constants.h"
#include "play/Form1.h"

namespace marroway {

namespace {
// The ports with the game's sounds going through the player's options.
Ports withSound(const Ports& p, SoundPlayer& sound) {
    return Ports{p.counter, p.clock, p.events, p.timers, p.surface, sound, p.settings, p.random, p.boxes};
}
}  // namespace

Form1::Form1(const Ports& ports)
    : Form1View(ports.settings),
      options_(ports.settings, ports.sound),
      ports_(withSound(ports, options_.sound())),
      show_(ports.timers, options_.sound(), [this] { return CanPlay() && !AutoPlayOn; }),
      rollers_{RollClass(game.Reels(1)), RollClass(game.Reels(2)), RollClass(game.Reels(3)),
               RollClass(game.Reels(4)), RollClass(game.Reels(5))},
      panel_(game,
             FreeGamesControls{cmdBet, cmdPlayLines, cmdGoPlayFree, lblFreeInfo, lblFreeInfoText,
                               lblFreeInfoSaid},
             ports.boxes) {
    using namespace Durations;
    LowStressPoll = ports.timers.create(kIdlePollMs, [this] { LowStressPoll_Timer(); });
    LowStressPoll->setIdleWhen([this] { return LowStressPollIdle(); });
    tmrEndOfGame = ports.timers.create(kEndOfGameMs, [this] { tmrEndOfGame_Timer(); });
    tmrCountUpWins = ports.timers.create(kCountUpStepMs, [this] { tmrCountUpWins_Timer(); });
    tmrFreeGames = ports.timers.create(kFreeGameDelayMs, [this] { tmrFreeGames_Timer(); });
    RepaintTimer = ports.timers.create(kRepaintDelayMs, [this] { RepaintTimer_Timer(); });
    attachScreens();
}

namespace {
// Each opening starts afresh in the same object: a window of the last opening
// that has not gone yet never points at a model that is gone.
template <typename Model, typename... Args>
void openAfresh(std::unique_ptr<Model>& model, Args&&... args) {
    if (model)
        *model = Model(std::forward<Args>(args)...);
    else
        model = std::make_unique<Model>(std::forward<Args>(args)...);
}
}  // namespace

void Form1::attachScreens() {
    nav_.attach(Screen::Menu, {[this] { return menuOpen(); }, [this] { menu().show(); },
                               [this] { menu_->cmdExit_Click(); }});
    nav_.attach(Screen::DoubleUp,
                {[this] { return doubleUpOpen(); }, nullptr, [this] { doubleUp_->Form_Unload(); }});
    nav_.attach(Screen::ScoreCard, {[this] { return scoreCardOpen(); }, [this] { openAfresh(scoreCard_); },
                                    [this] { scoreCard_->Command2_Click(); }});
    nav_.attach(Screen::Recall, {[this] { return recallOpen(); }, [this] { openAfresh(recall_, recalled); },
                                 [this] { recall_->cmdExit_Click(); }});
    nav_.attach(Screen::Meters, {[this] { return metersOpen_; }, [this] { metersOpen_ = true; },
                                 [this] { metersOpen_ = false; }});
    nav_.attach(Screen::Statistics, {[this] { return statisticsOpen_; }, [this] { statisticsOpen_ = true; },
                                     [this] { statisticsOpen_ = false; }});
}

Form1::~Form1() = default;

HighResTimer& Form1::TickTimer() {
    if (!tickTimer_) {
        tickTimer_ = std::make_unique<HighResTimer>(ports_.counter, ports_.clock, ports_.events,
                                                    [this] { OnTimer(); });
        // Ticks on which no reel shows anything or stops may run at once
        // where the event loop allows it (virtual time): they then cost
        // nothing per tick, and every stop still comes on its own tick.
        tickTimer_->setQuietTicks(
            [this] {
                int32_t ahead = 0;
                bool any = false;
                for (size_t i = settledReels_; i < rollers_.size(); ++i) {
                    if (rollers_[i].settled()) continue;
                    const int32_t quiet = rollers_[i].quietTicks();
                    ahead = any ? std::min(ahead, quiet) : quiet;
                    any = true;
                }
                return ahead;
            },
            [this](int32_t ticks) {
                for (size_t i = settledReels_; i < rollers_.size(); ++i) {
                    if (!rollers_[i].settled()) rollers_[i].runQuietTicks(ticks);
                }
            });
    }
    return *tickTimer_;
}

clsPayLines& Form1::LineMarkers() {
    if (!lineMarkers_) lineMarkers_ = std::make_unique<clsPayLines>();
    return *lineMarkers_;
}

frmMenu& Form1::menu() {
    if (!menu_) {
        menu_ = std::make_unique<frmMenu>(game, meters, ports_.boxes, static_cast<MenuHost&>(*this));
        menu_->options = &options_;
        menu_->autoPlay = &autoPlaySettings_;
    }
    return *menu_;
}

doubleUp& Form1::doubleUpScreen() {
    if (!doubleUp_) {
        doubleUp_ = std::make_unique<doubleUp>(ports_.timers, ports_.sound, ports_.random,
                                               static_cast<DoubleUpHost&>(*this));
    }
    return *doubleUp_;
}

}  // namespace marroway
