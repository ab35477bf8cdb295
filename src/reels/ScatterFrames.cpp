// Scatter frames on the reel window.
#include "reels/ScatterFrames.h"

#include "math/Scoring.h"
#include "math/Symbols.h"
#include "platform/Constants.h"

namespace marroway::ScatterFrames {

// Counts the scatters in view first and leaves the surface untouched below two; otherwise it walks
// five reels by three rows and outlines each scatter with a square set in from its cell's corner
// by the frame inset.
void MarkScatters(const GameState& game, ReelSurface& target) {
    using namespace ReelGeometry;
    if (Scoring::CountSymbolInView(game, ScatterSymbol) < 2) return;
    for (int reel = 1; reel <= 5; ++reel) {
        for (int16_t row = 1; row <= 3; ++row) {
            if (Scoring::SymbolAt(game, reel, row) != ScatterSymbol) continue;
            target.setDrawWidth(kPenWidth);
            const int x = columnLeft(reel) + kScatterFrameInset;
            const int y = rowTop(row) + kScatterFrameInset;
            target.drawBox(x, y, x + kScatterFrameSize, y + kScatterFrameSize, kFrameColour);
        }
    }
}

}  // namespace marroway::ScatterFrames
