// Building the reels at start-up and drawing the stops of every game.
#pragma once

#include <functional>

#include "math/GameState.h"

namespace marroway::GameInit {

// Symbols each reel runs in a spin, reel 1 first to stop.
constexpr std::array<int16_t, 5> kSymbolsToAnimate = {18, 26, 34, 42, 50};

// Builds the five reels from the strip set of ReelVariant, places them, runs
// the game-area layout, and sets one line at a bet of one. Pending events run
// between the entries of reels 1 to 4, as the start-up has always let them.
void InitGame(GameState& game, const Ports& ports, const std::function<void()>& layOutGameArea = {});
// The same without any platform: images are not made and nothing is drawn.
void InitGame(GameState& game);

// The stop draw: start entries of reels 1 to 5, then StopPattern, then the
// numbers of symbols to run.
void DrawStops(GameState& game, RandomSource& random);

// The position a reel stops at after running `count` symbols from `start`.
constexpr int16_t finalPosition(int start, int count, int length) {
    return static_cast<int16_t>((start - 1 + count) % length + 1);
}

}  // namespace marroway::GameInit
