// The meters screen: a small window over the game, opened from the player
// menu, showing the four meters, the games played and whether the meters
// account for the credits the player holds.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace marroway {

struct MeterReport;

class MetersWindow final : public QDialog {
  public:
    explicit MetersWindow(QWidget* parent);
    // Fills in the figures; the window is shown by whoever opened it.
    void present(const MeterReport& report);
    QLabel* figures = nullptr;  // the table of figures, for tests
    QPushButton* cmdExit = nullptr;
};

}  // namespace marroway
