// Known stops for tests of the windows: the draws that make the reels stop
// where a test needs them.
#pragma once

#include <array>
#include <functional>
#include <optional>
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

struct Screen {
    Finals finals;
    int16_t pattern;
};

// The first screen (in a fixed search order) whose evaluation at the given
// lines and free-game state satisfies `wanted`; none when no screen does.
inline std::optional<Screen> firstScreen(int16_t lines, int16_t freeGamesLeft,
                                         const std::function<bool(const GameState&)>& wanted) {
    GameState g;
    GameInit::InitGame(g);
    for (int16_t pattern = 1; pattern <= 6; ++pattern) {
        for (int i = 0; i < 30 * 30 * 30 * 30 * 44; i += 7919) {  // a prime stride visits varied screens
            Finals f{};
            int rest = i;
            for (int reel = 1; reel <= 5; ++reel) {
                const int length = stripLength(reel);
                f[static_cast<size_t>(reel - 1)] = static_cast<int16_t>(rest % length + 1);
                rest /= length;
                g.Reels(reel).setStartSymbol(f[static_cast<size_t>(reel - 1)]);
            }
            g.StopPattern = pattern;
            g.LinesPlayed = lines;
            g.FreeGamesLeft = freeGamesLeft;
            Scoring::EvaluateGame(g);
            if (wanted(g)) return Screen{f, pattern};
        }
    }
    return std::nullopt;
}

// The draws of the first paid screen at 9 lines that satisfies `wanted`; none when no screen does.
inline std::vector<double> find(const std::function<bool(const GameState&)>& wanted) {
    const auto screen = firstScreen(9, -1, wanted);
    return screen ? drawsFor(screen->finals, screen->pattern) : std::vector<double>{};
}

}  // namespace marroway::teststops
