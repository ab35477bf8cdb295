// The moments the game marks with a sound. The models say which moment it is;
// the shell maps each to its file (ui/ports/SoundFiles.h).
#pragma once

#include <cstdint>

namespace marroway {

enum class Sound : uint8_t {
    Win,               // a game has won
    ReelStop,          // a reel has stopped
    DoubleUpWin,       // a double-up guess was right
    DoubleUpLose,      // a double-up guess was wrong
    SpinStart,         // the reels start
    ButtonPress,       // a button took a click
    FreeGamesAwarded,  // free games were awarded
    FeatureEnded,      // the last free game has been settled
    BigWin,            // a game won 20 times its total bet or more
    HugeWin,           // a game won 100 times its total bet or more
};
constexpr int kSoundCount = 10;

}  // namespace marroway
