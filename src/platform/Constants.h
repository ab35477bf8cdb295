// The game's timings and the geometry of its reel window, in one place.
#pragma once

#include <cstdint>

namespace marroway {

// Intervals in milliseconds.
namespace Durations {
constexpr int kIdlePollMs = 50;        // LowStressPoll: the main loop
constexpr int kEndOfGameMs = 500;      // tmrEndOfGame: reels stopped to win shown
constexpr int kCountUpStepMs = 100;    // tmrCountUpWins: one step of the count-up
constexpr int kFreeGameDelayMs = 800;  // tmrFreeGames: before a free game starts
constexpr int kRepaintDelayMs = 20;    // RepaintTimer: a paint to the redraw of the reels
constexpr int kReelTickMs = 10;        // TickTimer: one quarter symbol of a spin
// The double-up screen.
constexpr int kSuitColourFlashMs = 1000;  // the "Gamble to Win" panel changes phase
constexpr int kWinFlashMs = 300;          // one step of the win flash
constexpr int kCardRevealMs = 500;        // a drawn card shows before its result
}  // namespace Durations

// The reel window (Target): five columns of three 128-pixel cells.
namespace ReelGeometry {
constexpr int32_t kColumnPitch = 150;  // reel j's column starts at 150 x (j - 1)
constexpr int32_t kCellSize = 128;     // a symbol picture; rows start at 128 x (row - 1)
constexpr int32_t kWindowWidth = 728;
constexpr int32_t kWindowHeight = 384;
constexpr int32_t kWindowLeft = 36;  // the reel window's place in the 800 x 600 game area
constexpr int32_t kWindowTop = 108;
constexpr int32_t kScatterFrameInset = 10;  // a scatter's frame inside its cell
constexpr int32_t kScatterFrameSize = 108;

constexpr int32_t columnLeft(int reel) {
    return kColumnPitch * (reel - 1);
}
constexpr int32_t rowTop(int row) {
    return kCellSize * (row - 1);
}
}  // namespace ReelGeometry

}  // namespace marroway
