// Winning lines: shapes, colours, pen, the drawn marks and the redraw order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "math/Scoring.h"
#include "platform/Constants.h"
#include "reels/WinLines.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

using RecordedLine = RecordingSurface::Line;

// Each test starts from an empty State and a surface that records every line drawn, then inspects
// colour, width and end points. DrawWinLine paints a shape in its own colour and sets its Drawn
// mark; erasing paints the same segments in the background colour and clears the mark.
// RedrawWinLines and EraseWinLines go by those marks, so what they touch depends on earlier calls.
// The shapes themselves are filled in on first use and kept in the State.
struct WinLinesFixture : ::testing::Test {
    WinLines::State state;
    RecordingSurface surface;
};

TEST_F(WinLinesFixture, EachLineIsAJoinedPolylineInItsColourWithASevenPixelPen) {
    struct Case {
        int16_t line;
        size_t segments;
        Rgb colour;
        float x1, y1, x2, y2;  // start of the first segment, end of the last
    };
    const Rgb pink{251, 64, 183}, green{62, 210, 7}, cyan{0, 247, 204}, yellow{247, 246, 89};
    const Case cases[] = {
        {1, 1, pink, 32, 191, 695, 191}, {2, 1, pink, 32, 34, 695, 34},     {3, 1, pink, 32, 355, 695, 355},
        {4, 2, green, 32, 0, 695, 0},    {5, 2, green, 32, 383, 695, 383},  {6, 4, cyan, 32, 85, 695, 159},
        {7, 4, cyan, 32, 297, 695, 223}, {8, 5, yellow, 32, 225, 695, 287}, {9, 5, yellow, 32, 159, 695, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        surface.lines.clear();
        // Starting from width 1 shows that DrawWinLine sets the seven-pixel pen itself rather than
        // inheriting it.
        surface.setDrawWidth(1);
        WinLines::DrawWinLine(state, surface, c.line);
        EXPECT_EQ(WinLines::WinLineColour(c.line), c.colour);
        ASSERT_EQ(surface.lines.size(), c.segments);
        const RecordedLine& first = surface.lines.front();
        const RecordedLine& last = surface.lines.back();
        EXPECT_EQ((std::array{first.x1, first.y1, last.x2, last.y2}), (std::array{c.x1, c.y1, c.x2, c.y2}));
        for (size_t s = 0; s < surface.lines.size(); ++s) {
            EXPECT_EQ(surface.lines[s].colour, c.colour);
            EXPECT_EQ(surface.lines[s].width, 7);
            // Each segment must begin exactly where the previous one ended, or the line would show
            // a gap.
            if (s > 0) {
                EXPECT_EQ(surface.lines[s].x1, surface.lines[s - 1].x2);
                EXPECT_EQ(surface.lines[s].y1, surface.lines[s - 1].y2);
            }
        }
        const auto& shape = state.WinLineShapes[static_cast<size_t>(c.line - 1)];
        EXPECT_TRUE(shape.Segments[c.segments - 1].IsLast);
        EXPECT_TRUE(shape.Drawn);
    }
}

// Every shape crosses each reel in the row that the evaluation reads for that line.
TEST_F(WinLinesFixture, ShapesCrossEachReelInThePayLinesRow) {
    const LineTable rows = Scoring::makeLineRows();
    for (int16_t line = 1; line <= 9; ++line) {
        surface.lines.clear();
        WinLines::DrawWinLine(state, surface, line);
        for (int reel = 1; reel <= 5; ++reel) {
            const float x = static_cast<float>(ReelGeometry::columnLeft(reel) + ReelGeometry::kCellSize / 2);
            int crossings = 0;
            for (const RecordedLine& l : surface.lines) {
                // The test relies on segments running left to right, with x1 below x2. Both ends
                // are inclusive, so a joint exactly on a reel's centre would count twice and fail
                // the check for one crossing.
                if (x < l.x1 || x > l.x2) continue;
                ++crossings;
                const float y = l.y1 + (l.y2 - l.y1) * (x - l.x1) / (l.x2 - l.x1);
                EXPECT_EQ(static_cast<int>(y) / ReelGeometry::kCellSize + 1, rows(line, reel))
                    << "line " << line << " reel " << reel;
            }
            EXPECT_EQ(crossings, 1) << "line " << line << " reel " << reel;
        }
    }
}

TEST_F(WinLinesFixture, MarksDecideWhatEraseAndRedrawTouch) {
    // Nothing is marked yet, so erasing all lines must draw nothing.
    WinLines::EraseWinLines(state, surface);
    EXPECT_TRUE(surface.lines.empty());

    WinLines::DrawWinLine(state, surface, 4);
    WinLines::DrawWinLine(state, surface, 1);
    WinLines::DrawWinLine(state, surface, 4);
    surface.lines.clear();
    WinLines::RedrawWinLines(state, surface);
    ASSERT_EQ(surface.lines.size(), 3u);  // line 1, then line 4's two segments
    EXPECT_EQ(surface.lines[0].colour, WinLines::WinLineColour(1));
    EXPECT_EQ(surface.lines[1].colour, WinLines::WinLineColour(4));
    EXPECT_EQ(surface.lines[2].colour, WinLines::WinLineColour(4));

    surface.lines.clear();
    WinLines::EraseWinLines(state, surface);
    ASSERT_EQ(surface.lines.size(), 3u);
    for (const RecordedLine& l : surface.lines) {
        EXPECT_EQ(l.colour, WinLines::kBackground);
        EXPECT_EQ(l.width, 7);
    }
    for (const auto& shape : state.WinLineShapes) EXPECT_FALSE(shape.Drawn);

    surface.lines.clear();
    // The erase above cleared the marks, so neither call has anything left to paint.
    WinLines::RedrawWinLines(state, surface);
    WinLines::EraseWinLines(state, surface);
    EXPECT_TRUE(surface.lines.empty());
}

TEST_F(WinLinesFixture, FirstEraseFillsTheShapes) {
    EXPECT_FALSE(state.ShapesReady);
    WinLines::EraseWinLine(state, surface, 9);
    EXPECT_TRUE(state.ShapesReady);
    ASSERT_EQ(surface.lines.size(), 5u);
    EXPECT_EQ(surface.lines.back().colour, WinLines::kBackground);
    EXPECT_FALSE(state.WinLineShapes[8].Drawn);
}

TEST_F(WinLinesFixture, LineOutsideOneToNineIsRefusedWithoutDrawing) {
    // 0 and 10 lie just outside the range, and -1 would become a huge index if it were cast to
    // size_t unchecked.
    for (int16_t line : {int16_t{0}, int16_t{10}, int16_t{-1}}) {
        EXPECT_THROW(WinLines::DrawWinLine(state, surface, line), std::out_of_range);
        EXPECT_THROW(WinLines::EraseWinLine(state, surface, line), std::out_of_range);
        EXPECT_THROW(WinLines::WinLineColour(line), std::out_of_range);
    }
    EXPECT_TRUE(surface.lines.empty());
}

}  // namespace
}  // namespace marroway
