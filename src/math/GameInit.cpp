// Building the reels and drawing the stops.
#include "math/GameInit.h"

#include <cmath>

#include "math/Strips.h"

namespace marroway::GameInit {

// Loads the reels from the strip set that ReelVariant picks and turns random numbers into a game's
// stops. DrawStopsOnly takes six draws and leaves the game untouched, ApplyStops writes such a set
// into it, and DrawStops does both in one go.
void BuildReels(GameState& game, const AddEntry& add) {
    const StripTableT strips = StripTable(game.ReelVariant);
    for (int reel = 1; reel <= kReelCount; ++reel) {
        for (int position = 1; position <= stripLength(reel); ++position) {
            const int16_t symbol = strips[static_cast<size_t>(reel - 1)][static_cast<size_t>(position - 1)];
            if (add) {
                add(reel, symbol);
            } else {
                game.Reels(reel).AddSymbol(symbol);
            }
        }
    }
}

void ChooseFirstBet(GameState& game) {
    game.LinesPlayed = 1;
    game.BetPerLine = 1;
}

void InitGame(GameState& game) {
    BuildReels(game);
    ChooseFirstBet(game);
}

void DrawStops(GameState& game, RandomSource& random) {
    ApplyStops(game, DrawStopsOnly(random));
}

Stops DrawStopsOnly(RandomSource& random) {
    Stops s;
    for (int reel = 1; reel <= 5; ++reel) {
        const double u = random.next();
        // For u in [0, 1) this gives 1 to the strip length, each entry equally likely: on 30
        // entries, u = 0.5 gives 15 + 1 = 16.
        s.starts[static_cast<size_t>(reel - 1)] = static_cast<int16_t>(std::floor(u * stripLength(reel)) + 1);
    }
    // Drawn after the five reels; another order would turn the same random sequence into different
    // stops.
    s.pattern = static_cast<int16_t>(std::floor(random.next() * 6) + 1);
    return s;
}

void ApplyStops(GameState& game, const Stops& stops) {
    for (int reel = 1; reel <= 5; ++reel)
        game.Reels(reel).setStartSymbol(stops.starts[static_cast<size_t>(reel - 1)]);
    game.StopPattern = stops.pattern;
    for (int reel = 1; reel <= 5; ++reel) {
        game.Reels(reel).setSymbolsToAnimate(kSymbolsToAnimate[static_cast<size_t>(reel - 1)]);
    }
}

}  // namespace marroway::GameInit
