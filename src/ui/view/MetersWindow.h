// The meters screen: black, covering the main screen like the recall, the
// 800 x 600 display scaled to fit; it shows the four meters, the games played
// and whether the meters account for the credits the player holds. Exit or
// Escape closes it.
#pragma once

#include <QString>
#include <functional>

#include "screens/frmMeter.h"
#include "ui/view/DisplayWindow.h"

namespace marroway {

class MetersWindow final : public DisplayWindow {
  public:
    // `exit` closes the screen (its Exit, Escape and the desktop's close).
    MetersWindow(const MeterReport& report, std::function<void()> exit, Art& art, modRes& display,
                 QWidget* parent);
    std::vector<Control> controls() const override;
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp
    // Every text the screen shows, one a line, for tests.
    QString text() const;

  protected:
    std::vector<DisplayItem> items() const override;
    void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    enum Drawing { kFrame = 1, kExitButton };

    MeterReport report_;
    std::function<void()> exit_;
    bool exited_ = false;
};

}  // namespace marroway
