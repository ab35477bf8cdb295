// The display the game is laid out for. The desktop's resolution is never
// changed: the game window covers the screen it opens on and shows an
// 800 x 600 display scaled to fit and centred. Start-up remembers the
// screen's size and sets the display to 800 x 600; quit sets it back.
#pragma once

#include <QSize>

class QScreen;

namespace marroway {

class modRes {
  public:
    // Remembers the size of the screen the game opens on.
    void SaveDisplaySize(const QScreen* screen);
    // The size of the display the game presents, in its own pixels.
    void SetDisplaySize(int width, int height);

    int SavedScreenWidth = 0;
    int SavedScreenHeight = 0;
    QSize display{800, 600};
};

}  // namespace marroway
