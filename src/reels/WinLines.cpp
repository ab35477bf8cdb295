// Shapes, colours, drawing and erasing of the winning lines.
#include "reels/WinLines.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace marroway::WinLines {

namespace {

// Turns a table of corner points into line segments and strokes them on the reel surface, keeping
// in the caller's State which lines are showing. The segments are built on the first stroke and
// reused after that. Erasing strokes the same path in the background colour, so drawing and
// erasing differ only in colour and in the Drawn flag they leave. The two whole-set functions go
// by those flags.
struct Point {
    float x, y;
};

// The corner points of each line on the 728 x 384 reel surface; each line
// crosses every reel in the row its pay line reads.
const std::array<std::vector<Point>, 9> kLinePoints = {{
    {{32, 191}, {695, 191}},
    {{32, 34}, {695, 34}},
    {{32, 355}, {695, 355}},
    {{32, 0}, {363, 334}, {695, 0}},
    {{32, 383}, {363, 49}, {695, 383}},
    {{32, 85}, {215, 85}, {363, 159}, {512, 159}, {695, 159}},
    {{32, 297}, {215, 297}, {363, 223}, {512, 223}, {695, 223}},
    {{32, 225}, {111, 225}, {166, 287}, {561, 287}, {616, 287}, {695, 287}},
    {{32, 159}, {111, 159}, {166, 97}, {561, 97}, {616, 97}, {695, 97}},
}};

size_t lineIndex(int16_t line) {
    if (line < 1 || line > 9) {
        throw std::out_of_range("WinLines: line " + std::to_string(line) + " is not a pay line (1 to 9)");
    }
    return static_cast<size_t>(line - 1);
}

void fillShapes(State& state) {
    for (size_t l = 0; l < kLinePoints.size(); ++l) {
        const auto& points = kLinePoints[l];
        auto& segments = state.WinLineShapes[l].Segments;
        for (size_t s = 0; s + 1 < points.size(); ++s) {
            segments[s] = LineSegment{points[s].x, points[s].y, points[s + 1].x, points[s + 1].y,
                                      s + 2 == points.size()};
        }
    }
    state.ShapesReady = true;
}

void strokeLine(State& state, ReelSurface& target, size_t index, Rgb colour) {
    if (!state.ShapesReady) fillShapes(state);
    target.setDrawWidth(kPenWidth);
    for (const LineSegment& s : state.WinLineShapes[index].Segments) {
        target.drawLine(s.X1, s.Y1, s.X2, s.Y2, colour);
        // Slots past the last segment are still zero; without this stop they would be stroked too,
        // at the surface's origin.
        if (s.IsLast) break;
    }
}

}  // namespace

Rgb WinLineColour(int16_t line) {
    switch (lineIndex(line) + 1) {
        case 1:
        case 2:
        case 3:
            return Rgb{251, 64, 183};
        case 4:
        case 5:
            return Rgb{62, 210, 7};
        case 6:
        case 7:
            return Rgb{0, 247, 204};
        default:
            return Rgb{247, 246, 89};
    }
}

void DrawWinLine(State& state, ReelSurface& target, int16_t line) {
    const size_t index = lineIndex(line);
    strokeLine(state, target, index, WinLineColour(line));
    state.WinLineShapes[index].Drawn = true;
}

void EraseWinLine(State& state, ReelSurface& target, int16_t line) {
    const size_t index = lineIndex(line);
    strokeLine(state, target, index, kBackground);
    state.WinLineShapes[index].Drawn = false;
}

void EraseWinLines(State& state, ReelSurface& target) {
    for (int16_t line = 1; line <= 9; ++line) {
        // Stroking a line that is not showing would paint a background-coloured streak over the
        // reels.
        if (state.WinLineShapes[static_cast<size_t>(line - 1)].Drawn) EraseWinLine(state, target, line);
    }
}

void RedrawWinLines(State& state, ReelSurface& target) {
    for (int16_t line = 1; line <= 9; ++line) {
        if (state.WinLineShapes[static_cast<size_t>(line - 1)].Drawn) DrawWinLine(state, target, line);
    }
}

}  // namespace marroway::WinLines
