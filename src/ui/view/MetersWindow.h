// The meters screen: black, covering the main screen like the recall, the
// 800 x 600 display scaled to fit; it shows the four meters, the games played
// and whether the meters account for the credits the player holds. Exit or
// Escape closes it.
#pragma once

#include <QString>
#include <functional>

#include "screens/frmMeter.h"
#include "ui/view/ReportWindow.h"

namespace marroway {

class MetersWindow final : public ReportWindow {
  public:
    // `exit` closes the screen (its Exit, Escape and the desktop's close).
    MetersWindow(const MeterReport& report, std::function<void()> exit, Art& art, modRes& display,
                 QWidget* parent);
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp
    // Every text the screen shows, one a line, for tests.
    QString text() const;

  protected:
    std::vector<DisplayItem> items() const override;

  private:
    MeterReport report_;
};

}  // namespace marroway
