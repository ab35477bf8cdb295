// The nine pay lines drawn as coloured polylines over the reels: their shapes,
// colours, and which of them are showing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Ports.h"

namespace marroway::WinLines {

constexpr Rgb kBackground{128, 128, 0};  // the reel surface's own colour
constexpr int kPenWidth = 7;

struct LineSegment {
    float X1, Y1, X2, Y2;
    bool IsLast;
};

struct WinLineShape {
    std::array<LineSegment, 9> Segments{};  // in drawing order; at most 5 used
    bool Drawn = false;
};

struct State {
    std::array<WinLineShape, 9> WinLineShapes{};  // lines 1..9 at 0..8
    bool ShapesReady = false;
};

// The colour of a pay line 1..9; std::out_of_range for any other line.
Rgb WinLineColour(int16_t line);
// Draws the line in its colour and marks it drawn.
void DrawWinLine(State& state, ReelSurface& target, int16_t line);
// Paints the line over in the background colour and marks it not drawn.
void EraseWinLine(State& state, ReelSurface& target, int16_t line);
// Erases every line marked drawn, 1 to 9.
void EraseWinLines(State& state, ReelSurface& target);
// Draws again every line marked drawn, 1 to 9, after the reels were repainted.
void RedrawWinLines(State& state, ReelSurface& target);

}  // namespace marroway::WinLines
