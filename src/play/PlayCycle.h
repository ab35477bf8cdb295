// The play cycle's transitions: each takes the game as it stands (the one
// value that is shown and stored) and what happened, and answers the game as
// it stands after. They change nothing else: Form1 records the answer with the
// meters in one update and only then shows it.
#pragma once

#include <array>
#include <cstdint>

#include "gamble/doubleUp.h"
#include "math/GameInit.h"
#include "math/GameState.h"
#include "play/SavedGame.h"
#include "screens/GameRecall.h"

namespace marroway::PlayCycle {

// The player's choices: kept with the next record (a kill before it costs nothing).
SavedGame chooseLines(SavedGame s, int16_t lines);
SavedGame chooseBet(SavedGame s, int16_t bet);
SavedGame requestFreeGames(SavedGame s);
// Between games: a request ends with its feature, and the feature's win is
// forgotten once no feature runs.
bool needsTidy(const SavedGame& s);
SavedGame tidyFreeGames(SavedGame s);

// "Credits": the pending win joins the balance before the next stake.
SavedGame collect(SavedGame s);
// The credits the player holds before a stake: balance and pending win, or
// the Return figure in "Percent".
int32_t creditsHeld(const SavedGame& s);
// A game starts: its stake is taken (a paid game) or a free game is used, the
// stops drawn for it are kept, and it gets the count `number`.
SavedGame stake(SavedGame s, const GameInit::Stops& stops, int32_t number);

// What the evaluation of a finished spin found, as the settle records it.
struct Settle {
    int32_t total = 0;               // the win on the played lines
    int16_t freeGamesLeft = -1;      // with a free-game award added
    int32_t lineWinsStake = 0;       // what the double-up would risk
    std::array<int16_t, 5> reels{};  // where the reels stopped
    int16_t pattern = 0;             // and in which order
    std::array<std::array<int16_t, 2>, 5> drawn{};
    RecalledGame game;  // the game as the recall shows it
};
// The game in flight leaves the record and its win becomes the pending win, once.
SavedGame settle(SavedGame s, const Settle& r);
// The settled game as the statistics count it.
StatisticsGame statisticsOf(const Settle& r);

// The offered win goes to the double-up (`gamble` is the fresh screen's record).
SavedGame enterDoubleUp(SavedGame s, DoubleUpRecord gamble);
// A card drawn or a guess resolved.
SavedGame gambleStep(SavedGame s, DoubleUpRecord gamble);
// The double-up ends with `credits`: the pending win ("Credits") and the Return figure.
SavedGame returnFromDoubleUp(SavedGame s, int32_t credits, const DoubleUpRecord& gamble);

// Money in or out through the menu: the session counts what was added and taken out.
SavedGame money(SavedGame s, const Figures& after, int64_t added = 0, int64_t takenOut = 0);
// A game type chosen, again or anew: its figures start at 0.
SavedGame chooseGameType(SavedGame s, int16_t gameType);

// The credits the player holds for the session's result: balance and pending
// win in "Credits" (a double-up's stake with them), nothing in "Percent".
int64_t heldForSession(const SavedGame& s);
// A start after a saved game: "Credits", 1 line, bet 1, unless free games, a
// double-up (offered or running) or a game in flight need the saved choices.
// What the player holds comes back either way.
SavedGame startChoices(SavedGame s);

}  // namespace marroway::PlayCycle
