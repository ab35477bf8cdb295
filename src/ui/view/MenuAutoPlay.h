// The player menu's auto-play section: the number of games, the loss limit,
// the single-win limit and the stop on free games. It shows the menu's
// limits and forwards changes to the menu's handlers.
#pragma once

#include <QGroupBox>
#include <functional>

class QCheckBox;
class QComboBox;

namespace marroway {

class frmMenu;

class MenuAutoPlay final : public QGroupBox {
  public:
    // `forward` runs a handler of the menu and refreshes the windows.
    MenuAutoPlay(frmMenu& menu, std::function<void(const std::function<void()>&)> forward, QWidget* parent);
    void refresh();

    QComboBox* cboAutoGames = nullptr;
    QComboBox* cboAutoLoss = nullptr;
    QComboBox* cboAutoWin = nullptr;
    QCheckBox* chkAutoFreeGames = nullptr;

  private:
    frmMenu& menu_;
};

}  // namespace marroway
