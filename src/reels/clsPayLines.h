// The nine pay-line markers in their column at the left of the reels, and
// which of them show as played.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Constants.h"
#include "platform/Controls.h"
#include "reels/clsPayLineMarker.h"

namespace marroway {

// The picture ids of a line's marker as the main screen's images hold them:
// 100 + line while the line is played, 200 + line while it is not; 0 is none.
// The shell reads them back into a marker's art with decode.
namespace PayMarkerPicture {
constexpr int encode(int line, bool played) {
    return (played ? 100 : 200) + line;
}
struct Marker {
    int line = 0;
    bool played = false;
};
constexpr Marker decode(int picture) {
    return picture < 200 ? Marker{picture - 100, true} : Marker{picture - 200, false};
}
}  // namespace PayMarkerPicture

class clsPayLines {
  public:
    // Sets the marker's visible image and its two pictures.
    void Add(int16_t payLine, ImageControl* target, int enabledPicture, int disabledPicture);
    // Moves every marker to its fixed place; the arguments do not change the places.
    void Arrange(int16_t left, int16_t top, int16_t height);
    // Lines 1..payLines show as played and the rest as not, each run ascending.
    void Show(int16_t payLines);
    // Marker of line 1..9, created on first use; std::out_of_range otherwise.
    clsPayLineMarker& marker(int16_t payLine);

    // The imgPay index of each line's visible marker, lines 1..9.
    static constexpr std::array<int16_t, 9> kImgPayIndex = {4, 2, 18, 6, 10, 12, 8, 14, 16};
    // The lines from top to bottom of the column; tops run kMarkerStep apart from kColumnTop.
    static constexpr std::array<int16_t, 9> kColumnOrder = {2, 4, 6, 9, 1, 8, 7, 5, 3};
    static constexpr int16_t kColumnTop = ReelGeometry::kWindowTop;  // level with the reel window
    static constexpr int16_t kMarkerStep = 43;

  private:
    std::array<std::unique_ptr<clsPayLineMarker>, 9> Markers;  // lines 1..9 at 0..8
};

}  // namespace marroway
