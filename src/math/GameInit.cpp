// Building the reels and drawing the stops.
#include "math/GameInit.h"

#include <cmath>

#include "math/Strips.h"

namespace marroway::GameInit {

namespace {
void build(GameState& game, EventPump* events) {
    const StripTableT strips = StripTable(game.ReelVariant);
    for (int reel = 1; reel <= 4; ++reel) {
        for (int position = 1; position <= 30; ++position) {
            game.Reels(reel).AddSymbol(
                strips[static_cast<size_t>(reel - 1)][static_cast<size_t>(position - 1)]);
            if (events) events->processEvents();
        }
    }
    for (int position = 1; position <= 44; ++position) {
        game.Reels(5).AddSymbol(strips[4][static_cast<size_t>(position - 1)]);
    }
    for (int reel = 1; reel <= 5; ++reel) {
        game.Reels(reel).setTop(0);
        game.Reels(reel).setLeft(150 * (reel - 1));
    }
}
}  // namespace

void InitGame(GameState& game, const Ports& ports, const std::function<void()>& layOutGameArea) {
    for (RollClass& reel : game.reels) reel.attach(&ports.surface, &ports.sound, &ports.random, &ports.boxes);
    build(game, &ports.events);
    if (layOutGameArea) layOutGameArea();
    game.LinesPlayed = 1;
    game.BetPerLine = 1;
}

void InitGame(GameState& game) {
    build(game, nullptr);
    game.LinesPlayed = 1;
    game.BetPerLine = 1;
}

void DrawStops(GameState& game, RandomSource& random) {
    for (int reel = 1; reel <= 5; ++reel) {
        const double u = random.next();
        game.Reels(reel).setStartSymbol(static_cast<int16_t>(std::floor(u * stripLength(reel)) + 1));
    }
    game.StopPattern = static_cast<int16_t>(std::floor(random.next() * 6) + 1);
    for (int reel = 1; reel <= 5; ++reel) {
        game.Reels(reel).setSymbolsToAnimate(kSymbolsToAnimate[static_cast<size_t>(reel - 1)]);
    }
}

}  // namespace marroway::GameInit
