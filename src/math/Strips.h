// The five reel strips and the three strip sets.
#pragma once

#include <array>
#include <cstdint>

namespace marroway {

constexpr int kReelCount = 5;
constexpr int kMaxStripLength = 44;
// Strip length of reel 1..5.
constexpr int16_t stripLength(int reel) {
    return reel == 5 ? 44 : 30;
}

// Symbols by (reel - 1, position - 1); reels 1 to 4 use the first 30 positions.
using StripTableT = std::array<std::array<int16_t, kMaxStripLength>, kReelCount>;

// The strips of set 0, 1 or 2 (the game plays set 2). Other values give set 2.
StripTableT StripTable(int16_t reelVariant);

}  // namespace marroway
