// Known stops for tests of the windows: the draws that make the reels stop
// where a test needs them.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "math/GameInit.h"
#include "math/GameState.h"
#include "math/Scoring.h"
#include "math/Strips.h"

namespace marroway::teststops {

using Finals = std::array<int16_t, 5>;

// The six draws of the stop draw that make the reels stop at `finals`.
inline std::vector<double> drawsFor(const Finals& finals, int16_t pattern) {
    std::vector<double> u;
    for (int reel = 1; reel <= 5; ++reel) {
        const int length = stripLength(reel);
        const int run = GameInit::kSymbolsToAnimate[static_cast<size_t>(reel - 1)];
        const int start = ((finals[static_cast<size_t>(reel - 1)] - 1 - run) % length + length) % length + 1;
        u.push_back((start - 0.5) / length);
    }
    u.push_back((pattern - 0.5) / 6);
    return u;
}

// The first screen in a fixed search order whose evaluation satisfies `wanted`.
inline std::vector<double> find(const std::function<bool(const GameState&)>& wanted) {
    GameState g;
    GameInit::InitGame(g);
    g.LinesPlayed = 9;
    for (int16_t pattern = 1; pattern <= 6; ++pattern) {
        for (int i = 0; i < 30 * 30 * 30 * 30 * 44; i += 7919) {
            Finals f{};
            int rest = i;
            for (int reel = 1; reel <= 5; ++reel) {
                const int length = stripLength(reel);
                f[static_cast<size_t>(reel - 1)] = static_cast<int16_t>(rest % length + 1);
                rest /= length;
                g.Reels(reel).setStartSymbol(f[static_cast<size_t>(reel - 1)]);
            }
            g.StopPattern = pattern;
            g.FreeGamesLeft = -1;
            Scoring::EvaluateGame(g);
            if (wanted(g)) return drawsFor(f, pattern);
        }
    }
    return {};
}

}  // namespace marroway::teststops
