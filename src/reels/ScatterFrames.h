// The red frames drawn round the scatters in view once a game has settled.
#pragma once

#include "math/GameState.h"
#include "platform/Ports.h"

namespace marroway::ScatterFrames {

constexpr Rgb kFrameColour{255, 0, 0};
constexpr int kPenWidth = 10;

// Frames every visible scatter when two or more are in view.
void MarkScatters(const GameState& game, ReelSurface& target);

}  // namespace marroway::ScatterFrames
