// The player menu's window: a small tool window that stays above the game
// without blocking it. It shows the menu model and forwards clicks to it.
#pragma once

#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace marroway {

class AmountArrow;
class Art;
class MenuAutoPlay;
class MenuOptions;
class frmMenu;

class MenuWindow final : public QWidget {
  public:
    MenuWindow(frmMenu& menu, Art& art, QWidget* parent);
    // Shows what the model now holds.
    void refresh();
    void setAfterClick(std::function<void()> hook) { afterClick_ = std::move(hook); }
    // The session's figures: a line wider than its label, as the figures grow,
    // is set in a smaller size (down to two thirds), so that all of it shows.
    void showSession(const QString& text);
    // The window-mode choice: what it shows, and what a click on it does.
    void setWindowMode(std::function<bool()> windowed, std::function<void(bool)> choose) {
        windowed_ = std::move(windowed);
        chooseWindowed_ = std::move(choose);
    }
    // Sizes the menu, its controls and its text by the display's scale.
    void setScale(double s);

    // The controls, for tests.
    QRadioButton* optGType[2] = {};
    QRadioButton* optInc[2] = {};
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;
    // The menu's own section below the controls above.
    QPushButton* cmdRecall = nullptr;
    QPushButton* cmdMeters = nullptr;
    QPushButton* cmdStatistics = nullptr;
    QLabel* lblSession = nullptr;          // the session's figures
    QComboBox* cboRealityCheck = nullptr;  // how often the reality check comes
    QLabel* txtCredits = nullptr;
    AmountArrow* picAdd = nullptr;     // "More"
    AmountArrow* picSub = nullptr;     // "Less"
    QCheckBox* chkWindow = nullptr;    // play in a window, not full screen
    MenuOptions* options = nullptr;    // the options section, when the menu has options
    MenuAutoPlay* autoPlay = nullptr;  // the auto-play section, when the menu has auto play's limits
    QSize baseSize_{252, 230};         // at scale 1, with the sections below the menu's own controls

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void forward(const std::function<void()>& handler);

    frmMenu& menu_;
    QGroupBox* fraGType_ = nullptr;
    QGroupBox* fraInc_ = nullptr;
    QGroupBox* fraCreds_ = nullptr;
    QGroupBox* fraRecords_ = nullptr;
    bool refreshing_ = false;
    double scale_ = 0;
    int sessionPixels_ = 0;  // the session's own text size, 0 for the menu's
    Art& art_;
    std::function<void()> afterClick_;
    std::function<bool()> windowed_;
    std::function<void(bool)> chooseWindowed_;
};

}  // namespace marroway
