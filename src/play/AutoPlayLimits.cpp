// The rule of when auto play stops by itself.
#include "play/AutoPlayLimits.h"

namespace marroway {

void AutoPlayRun::start(const AutoPlayLimits& limits, int64_t held) {
    limits_ = limits;
    running_ = true;
    inRun_ = false;
    startHeld_ = held;
    paidGames_ = 0;
    stopped_.reset();
}

void AutoPlayRun::gameStarted(bool underAutoPlay, bool paid) {
    stopped_.reset();
    inRun_ = running_ && underAutoPlay;
    if (inRun_ && paid) ++paidGames_;
}

std::optional<AutoPlayStop> AutoPlayRun::gameSettled(const SettledForLimits& game) {
    if (!running_ || !inRun_) return std::nullopt;
    inRun_ = false;
    using Limit = AutoPlayStop::Limit;
    std::optional<AutoPlayStop> stop;
    // One game may reach several limits: the line names the first of these.
    if (limits_.freeGames && game.freeGamesWon)
        stop = AutoPlayStop{Limit::FreeGames, 0};
    else if (limits_.winFactor > 0 && game.totalBet > 0 &&
             int64_t{game.win} >= int64_t{limits_.winFactor} * game.totalBet)
        stop = AutoPlayStop{Limit::SingleWin, limits_.winFactor};
    else if (limits_.loss > 0 && startHeld_ - game.held >= limits_.loss)
        stop = AutoPlayStop{Limit::Loss, limits_.loss};
    // The free games a paid game wins belong to it: the count stops after the last of them.
    else if (limits_.games > 0 && paidGames_ >= limits_.games && game.freeGamesLeft <= 0)
        stop = AutoPlayStop{Limit::Games, paidGames_};
    if (stop) {
        running_ = false;
        stopped_ = stop;
    }
    return stop;
}

}  // namespace marroway
