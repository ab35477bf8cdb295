// One pay-line marker.
#include "reels/clsPayLineMarker.h"

namespace marroway {

// Keeps the flag and sets the matching picture on both write and read, so an image attached later
// catches up.
void clsPayLineMarker::setEnabled(bool value) {
    Enabled = value;
    updatePicture();
}

bool clsPayLineMarker::enabled() {
    updatePicture();
    return Enabled;
}

void clsPayLineMarker::updatePicture() {
    if (imgMe) imgMe->picture = Enabled ? imgEnabled : imgDisabled;
}

}  // namespace marroway
