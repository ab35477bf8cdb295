// Whether the reels the X server shows in the game's window are, pixel for
// pixel, the reel picture the game drew: read back from the server.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "platform/Constants.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "ui/view/QtReelSurface.h"

namespace marroway::testreels {

inline QRect reelsInWindow(GameShell& shell) {
    using namespace ReelGeometry;
    const QImage& picture = shell.surface().image();
    const QPointF c =
        shell.window().toWindow(QPointF(kWindowLeft + kWindowWidth / 2.0, kWindowTop + kWindowHeight / 2.0));
    return {static_cast<int>(std::lround(c.x() - picture.width() / 2.0)),
            static_cast<int>(std::lround(c.y() - picture.height() / 2.0)), picture.width(), picture.height()};
}

// `hidden`, in the reel picture's pixels, is left out of the comparison
// (another window lies over it).
inline bool reelsOnScreen(GameShell& shell, const QRect& hidden = {}) {
    GameWindow& window = shell.window();
    QImage shown = window.screen()
                       ->grabWindow(window.winId())
                       .toImage()
                       .copy(reelsInWindow(shell))
                       .convertToFormat(QImage::Format_RGB32);
    if (hidden.isEmpty()) return shown == shell.surface().image();
    QImage picture = shell.surface().image().copy();
    for (QImage* image : {&shown, &picture}) {
        QPainter p(image);
        p.fillRect(hidden, Qt::black);
    }
    return shown == picture;
}

}  // namespace marroway::testreels
