// The double-up screen's window: black, covering the main screen, the
// 800 x 600 display scaled like the main screen's. It shows the double-up
// model and forwards the clicks and keys on its choices and "Take Win" to it.
#pragma once

#include "ui/view/DisplayWindow.h"

namespace marroway {

class doubleUp;

class DoubleUpWindow final : public DisplayWindow {
  public:
    DoubleUpWindow(doubleUp& model, Art& art, modRes& display, QWidget* parent);
    std::vector<Control> controls() const override;
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp

  protected:
    std::vector<DisplayItem> items() const override;
    void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) override;

  private:
    enum Drawing { kGreyed = 1 };  // a disabled choice
    doubleUp& model_;
};

}  // namespace marroway
