// The scaled display of the full-screen windows.
#include "ui/view/Display.h"

#include <algorithm>

namespace marroway {

// Fits a display into a window undistorted by taking the smaller axis ratio, then centres it by
// halving the space left over. Hit testing walks the controls backwards, so the last visible one
// under the point decides.
double displayScale(QSize window, QSize display) {
    return std::min(window.width() / static_cast<double>(display.width()),
                    window.height() / static_cast<double>(display.height()));
}

QPointF displayOrigin(QSize window, QSize display) {
    const double s = displayScale(window, display);
    return QPointF((window.width() - display.width() * s) / 2.0, (window.height() - display.height() * s) / 2.0);
}

const DisplayControl* controlAt(QPointF p, const std::vector<DisplayControl>& all) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // A disabled control ends the search with null, shielding those beneath it.
        if (it->visible && it->rect.contains(p)) return it->enabled ? &*it : nullptr;
    }
    return nullptr;
}

}  // namespace marroway
