// The column of pay-line markers.
#include "reels/clsPayLines.h"

#include <stdexcept>
#include <string>

namespace marroway {

clsPayLineMarker& clsPayLines::marker(int16_t payLine) {
    if (payLine < 1 || payLine > 9) {
        throw std::out_of_range("clsPayLines: line " + std::to_string(payLine) +
                                " is not a pay line (1 to 9)");
    }
    auto& slot = Markers[static_cast<size_t>(payLine - 1)];
    if (!slot) slot = std::make_unique<clsPayLineMarker>();
    return *slot;
}

void clsPayLines::Add(int16_t payLine, ImageControl* target, int enabledPicture, int disabledPicture) {
    clsPayLineMarker& m = marker(payLine);
    m.imgMe = target;
    m.imgEnabled = enabledPicture;
    m.imgDisabled = disabledPicture;
}

void clsPayLines::Arrange(int16_t /*left*/, int16_t /*top*/, int16_t /*height*/) {
    // The places are fixed by the art of the game area; the caller's frame is
    // only the reel surface's, which the column happens to match.
    for (size_t row = 0; row < kColumnOrder.size(); ++row) {
        ImageControl* image = marker(kColumnOrder[row]).imgMe;
        if (!image) continue;
        image->left = 0;
        image->top = kColumnTop + kMarkerStep * static_cast<int32_t>(row);
    }
}

void clsPayLines::Show(int16_t payLines) {
    // A count outside 0..9 simply plays none or all of the lines.
    for (int line = 1; line <= 9; ++line) {
        if (line <= payLines) marker(static_cast<int16_t>(line)).setEnabled(true);
    }
    for (int line = 1; line <= 9; ++line) {
        if (line > payLines) marker(static_cast<int16_t>(line)).setEnabled(false);
    }
}

}  // namespace marroway
