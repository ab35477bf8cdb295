// One pay-line marker beside the reels: one picture when its line is played,
// another when it is not.
#pragma once

#include "platform/Controls.h"

namespace marroway {

class clsPayLineMarker {
  public:
    ImageControl* imgMe = nullptr;  // the visible marker on the game area
    int imgEnabled = 0;             // picture id for a played line
    int imgDisabled = 0;            // picture id for a line not played

    // Stores the value, then shows the matching picture.
    void setEnabled(bool value);
    // The stored value; reading also refreshes the picture.
    bool enabled();

  private:
    void updatePicture();

    bool Enabled = false;
};

}  // namespace marroway
