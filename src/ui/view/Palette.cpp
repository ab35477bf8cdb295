// The game's font.
#include "ui/view/Palette.h"

#include <algorithm>

namespace marroway::Palette {

// Builds the font from the family name and pixel size, raising sizes below 1, which Qt rejects.
QFont font(int pixels, bool bold) {
    QFont f(QString::fromLatin1(kFontFamily));
    f.setPixelSize(std::max(1, pixels));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace marroway::Palette
