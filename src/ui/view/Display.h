// What the game's full-screen windows share: the 800 x 600 display scaled to
// fit the window and centred, and the controls drawn on it.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace marroway {

// A control a window draws and takes clicks on.
struct DisplayControl {
    std::string name;
    QRectF rect;  // display pixels
    QString face;
    bool visible = true;
    bool enabled = true;
    std::function<void()> click;
};

// The display's scale in a window of this size, and its top-left corner.
double displayScale(QSize window, QSize display);
QPointF displayOrigin(QSize window, QSize display);

// The control that a click at this display point reaches, or null: later
// controls lie above earlier ones, and a hidden one takes nothing.
const DisplayControl* controlAt(QPointF displayPoint, const std::vector<DisplayControl>& all);

}  // namespace marroway
