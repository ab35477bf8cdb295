// The player menu's window: a small tool window that stays above the game
// without blocking it. It shows the menu model and forwards clicks to it.
#pragma once

#include <QWidget>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace marroway {

class Art;
class frmMenu;

class MenuWindow final : public QWidget {
  public:
    MenuWindow(frmMenu& menu, Art& art, QWidget* parent);
    // Shows what the model now holds, and shows or hides the window with it.
    void refresh();
    void setAfterClick(std::function<void()> hook) { afterClick_ = std::move(hook); }

    // The controls, for tests.
    QRadioButton* optGType[2] = {};
    QRadioButton* optInc[2] = {};
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;
    // The menu's own section below the controls above.
    QPushButton* cmdRecall = nullptr;
    QPushButton* cmdMeters = nullptr;
    QLabel* txtCredits = nullptr;
    QLabel* picAdd = nullptr;
    QLabel* picSub = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void forward(const std::function<void()>& handler);

    frmMenu& menu_;
    QGroupBox* fraGType_ = nullptr;
    QGroupBox* fraInc_ = nullptr;
    QGroupBox* fraCreds_ = nullptr;
    QGroupBox* fraRecords_ = nullptr;
    bool refreshing_ = false;
    std::function<void()> afterClick_;
};

}  // namespace marroway
