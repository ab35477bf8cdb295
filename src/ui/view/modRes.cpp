// The display size the game presents.
#include "ui/view/modRes.h"

#include <QScreen>

namespace marroway {

void modRes::SaveDisplaySize(const QScreen* screen) {
    if (!screen) return;
    SavedScreenWidth = screen->geometry().width();
    SavedScreenHeight = screen->geometry().height();
}

void modRes::SetDisplaySize(int width, int height) {
    if (width > 0 && height > 0) display = QSize(width, height);
}

}  // namespace marroway
