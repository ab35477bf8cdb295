// The play cycle's transitions.
#include "play/PlayCycle.h"

#include <utility>

#include "math/Credits.h"

namespace marroway::PlayCycle {

SavedGame chooseLines(SavedGame s, int16_t lines) {
    s.lines = lines;
    return s;
}

SavedGame chooseBet(SavedGame s, int16_t bet) {
    s.bet = bet;
    s.betChosen = true;
    return s;
}

SavedGame requestFreeGames(SavedGame s) {
    s.freeGamesRequested = true;
    s.playFreeShown = false;
    return s;
}

bool needsTidy(const SavedGame& s) {
    return (s.freeGamesLeft <= 0 && s.freeGamesRequested) || (s.freeGamesLeft == -1 && s.freeGamesWon != 0);
}

SavedGame tidyFreeGames(SavedGame s) {
    if (s.freeGamesLeft <= 0) s.freeGamesRequested = false;
    if (s.freeGamesLeft == -1) s.freeGamesWon = 0;
    return s;
}

SavedGame collect(SavedGame s) {
    s.credits += s.won;
    s.won = 0;
    return s;
}

int32_t creditsHeld(const SavedGame& s) {
    return s.gameType == kPercentType ? s.returned : cappedSum(s.credits, s.won);
}

SavedGame stake(SavedGame s, const GameInit::Stops& stops, int32_t number) {
    const int32_t stake = int32_t{s.lines} * s.bet;
    const bool paid = s.freeGamesLeft < 1;
    SpinRecord spin;
    spin.paid = paid;
    spin.stake = paid ? stake : 0;
    spin.creditsBefore = creditsHeld(s);
    spin.number = number;
    spin.starts = stops.starts;
    spin.pattern = stops.pattern;
    s.spin = spin;
    s.stakeShown = stake;  // the Bet figure shows the stake of a free game too
    s.wonShown = false;
    s.doubleUpOffer = 0;
    if (paid && s.gameType == kCreditsType) s.credits -= stake;
    if (paid && s.gameType == kPercentType) s.credits += stake;
    if (s.freeGamesLeft == 0) s.freeGamesLeft = -1;
    if (s.freeGamesLeft != -1) --s.freeGamesLeft;
    if (paid) s.playFreeShown = false;
    if (number >= 0) s.gamesPlayed = number;
    if (s.session) ++s.session->games;
    return s;
}

StatisticsGame statisticsOf(const Settle& r) {
    return {r.game.lines, r.game.bet, !r.game.free, r.total};
}

SavedGame settle(SavedGame s, const Settle& r) {
    s.spin.reset();
    // The lifetime statistics count on with the game they count, in its record.
    if (!s.lifetimeProblem) s.lifetime.add(statisticsOf(r));
    if (r.total > 0) {
        s.won = r.total;  // as the Won figure shows it, in either game type
        s.returned = cappedSum(s.returned, r.total);
        s.wonShown = true;
    }
    if (r.freeGamesLeft >= 0 && s.lastFreeGamesLeft > 0) s.freeGamesWon += r.total;
    // Free games won show the button (again); the feature's end hides it.
    if (s.lastFreeGamesLeft < r.freeGamesLeft) s.playFreeShown = true;
    if (r.freeGamesLeft <= 0) s.playFreeShown = false;
    s.freeGamesLeft = r.freeGamesLeft;
    s.lastFreeGamesLeft = r.freeGamesLeft;
    s.doubleUpOffer = r.lineWinsStake > 0 && r.freeGamesLeft == -1 ? r.lineWinsStake : 0;
    s.reels = r.reels;
    s.pattern = r.pattern;
    s.drawn = r.drawn;
    RecalledGame settled = r.game;
    // Credits with the win to collect, as the recall shows them: never past the credit range.
    settled.creditsAfter = s.gameType == kCreditsType ? cappedSum(s.credits, s.won) : s.returned;
    s.recall.insert(s.recall.begin(), std::move(settled));
    if (s.recall.size() > RecalledGame::kKept) s.recall.resize(RecalledGame::kKept);
    return s;
}

SavedGame enterDoubleUp(SavedGame s, DoubleUpRecord gamble) {
    const int32_t stake = s.doubleUpOffer;
    gamble.stake = stake;
    gamble.amount = stake;
    gamble.guesses = 0;
    gamble.cards.clear();
    gamble.pendingGuess = gamble.drawn = -1;
    s.gamble = std::move(gamble);
    s.doubleUpOffer = 0;
    // The win counted so far goes back out of Return; the Won figure shows the stake in either game type.
    s.returned -= stake;
    s.won = stake;
    return s;
}

SavedGame gambleStep(SavedGame s, DoubleUpRecord gamble) {
    s.gamble = std::move(gamble);
    return s;
}

SavedGame returnFromDoubleUp(SavedGame s, int32_t credits, const DoubleUpRecord& gamble) {
    s.gamble.reset();
    if (s.gameType == kCreditsType) s.won = credits;
    s.returned = cappedSum(s.returned, credits);
    if (!s.recall.empty()) {
        // The double-up belongs to the last game: it shows what was risked and handed back.
        RecalledGame& last = s.recall.front();
        last.gambleStake = gamble.stake;
        last.gambleResult = credits;
        last.guesses = gamble.cards;
        last.creditsAfter = s.gameType == kCreditsType ? cappedSum(s.credits, credits) : s.returned;
    }
    return s;
}

SavedGame money(SavedGame s, const Figures& after, int64_t added, int64_t takenOut) {
    if (s.session) {
        s.session->added += added;
        s.session->takenOut += takenOut;
    }
    s.credits = after.played;
    s.won = after.lblWonValue;
    // Money in or out ends the double-up offer.
    s.doubleUpOffer = 0;
    return s;
}

SavedGame chooseGameType(SavedGame s, int16_t gameType) {
    s.gameType = gameType;
    s.credits = s.returned = s.stakeShown = s.won = 0;
    s.doubleUpOffer = 0;
    return s;
}

int64_t heldForSession(const SavedGame& s) {
    return s.gameType == kCreditsType ? int64_t{s.credits} + s.won : 0;
}

SavedGame startChoices(SavedGame s) {
    if (s.spin || s.gamble || s.doubleUpOffer > 0 || s.freeGamesLeft > 0) return s;
    // "Percent" holds no money: its figures start again at 0 in "Credits".
    if (s.gameType != kCreditsType) s = chooseGameType(std::move(s), kCreditsType);
    s.lines = 1;
    s.bet = 1;
    s.betChosen = false;
    return s;
}

}  // namespace marroway::PlayCycle
