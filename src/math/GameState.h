// The state the running game holds between and during games: the player's
// choices, the game type, the free-game count, the reels, the last game's
// line wins, the evaluation tables and the figures of the main screen.
#pragma once

#include <array>
#include <cstdint>

#include "math/Globals.h"
#include "math/ReelStrip.h"

namespace marroway {

constexpr int16_t kCreditsType = 0;   // GameType of the "Credits" game type
constexpr int16_t kPercentType = -1;  // GameType of the "Percent" game type

// Pay table: multipliers by (symbol 0..13, count 2..5).
struct PayTableT {
    std::array<std::array<int16_t, 4>, 14> v{};
    int16_t& operator()(int symbol, int count) {
        return v[static_cast<size_t>(symbol)][static_cast<size_t>(count - 2)];
    }
    int16_t operator()(int symbol, int count) const {
        return v[static_cast<size_t>(symbol)][static_cast<size_t>(count - 2)];
    }
};

// A (line 1..9, reel 1..5) table.
struct LineTable {
    std::array<std::array<int16_t, 5>, 9> v{};
    int16_t& operator()(int line, int reel) {
        return v[static_cast<size_t>(line - 1)][static_cast<size_t>(reel - 1)];
    }
    int16_t operator()(int line, int reel) const {
        return v[static_cast<size_t>(line - 1)][static_cast<size_t>(reel - 1)];
    }
};

// The figures of the main screen, held as numbers; the screen formats them.
struct Figures {
    int32_t played = 0;       // credit balance ("Credits") or credits staked ("Percent")
    int32_t scored = 0;       // credits returned since the game type was chosen
    double percent = 0.0;     // scored / played x 100, "Percent" type only
    int32_t lblBetValue = 0;  // stake of the current or last game
    int32_t lblWonValue = 0;  // win of the last game; the pending win in "Credits"
};

struct GameState {
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Shared game variables.
    int16_t BetPerLine = 1;
    int16_t LinesPlayed = 1;
    int16_t FreeGamesLeft = -1;  // -1: no feature; 0 and up: feature in progress
    int16_t GameType = kCreditsType;
    int16_t ReelVariant = 2;
    int16_t StopPattern = 0;               // 1..6 once the first game has started
    std::array<ReelStrip, 5> reels;        // the reel positions; the animator moves them
    Indexed<int16_t, 9> LineWins;          // multipliers of BetPerLine, scatter and tripling included
    Indexed<int16_t, 9> LineBelowScatter;  // -1 when the line's own win was below the scatter pay
    int32_t FreeGamesWon = 0;

    // The stake the double-up would risk: the last game's win on the played lines.
    int32_t DoubUpStake = 0;

    // Evaluation tables.
    PayTableT PayTable;
    bool PayTableReady = false;
    LineTable LineRows;
    LineTable LineSymbols;
    int16_t ScatterPay = 0;

    Figures figures;

    ReelStrip& Reels(int reel) { return reels[static_cast<size_t>(reel - 1)]; }
    const ReelStrip& Reels(int reel) const { return reels[static_cast<size_t>(reel - 1)]; }
    int32_t stake() const { return int32_t{LinesPlayed} * BetPerLine; }
};

}  // namespace marroway
