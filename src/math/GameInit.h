// Building the reels at start-up and drawing the stops of every game.
#pragma once

#include <functional>

#include "math/GameState.h"
#include "math/RandomSource.h"

namespace marroway::GameInit {

// Symbols each reel runs in a spin, reel 1 first to stop.
constexpr std::array<int16_t, 5> kSymbolsToAnimate = {18, 26, 34, 42, 50};

// Appends one symbol to a reel 1..5.
using AddEntry = std::function<void(int reel, int16_t symbol)>;

// Builds the five reels from the strip set of ReelVariant: reels 1 to 4
// entry by entry, then reel 5. Each entry goes through `add` (the main screen
// makes its picture and lets pending events run between the entries of reels
// 1 to 4); without it, straight into the game's reel positions.
void BuildReels(GameState& game, const AddEntry& add = {});
// Starts with one line at a bet of one.
void ChooseFirstBet(GameState& game);
// Both, without any platform: the reels of the tools and tests.
void InitGame(GameState& game);

// The stop draw: start entries of reels 1 to 5, then StopPattern, then the
// numbers of symbols to run.
void DrawStops(GameState& game, RandomSource& random);

// The draw alone, so that a game's stops can be stored before its spin, and
// their use: the same six draws in the same order as DrawStops.
struct Stops {
    std::array<int16_t, 5> starts{};
    int16_t pattern = 1;
};
Stops DrawStopsOnly(RandomSource& random);
void ApplyStops(GameState& game, const Stops& stops);

// The position a reel stops at after running `count` symbols from `start`.
constexpr int16_t finalPosition(int start, int count, int length) {
    return static_cast<int16_t>((start - 1 + count) % length + 1);
}

}  // namespace marroway::GameInit
