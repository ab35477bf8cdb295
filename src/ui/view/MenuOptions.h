// The player menu's options section, below its other controls: mute,
// volume, quick stop and the language. It shows the menu's options and
// forwards changes to the menu's handlers; the language is the shell's own
// (Language.h) and takes effect at the next start.
#pragma once

#include <QGroupBox>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace marroway {

class frmMenu;

class MenuOptions final : public QGroupBox {
  public:
    // `forward` runs a handler of the menu and refreshes the windows.
    MenuOptions(frmMenu& menu, std::function<void(const std::function<void()>&)> forward, QWidget* parent);
    void refresh();

    QCheckBox* chkMute = nullptr;
    QCheckBox* chkQuickStop = nullptr;
    QSlider* sldVolume = nullptr;
    QLabel* lblVolume = nullptr;
    QComboBox* cboLanguage = nullptr;

  private:
    frmMenu& menu_;
};

}  // namespace marroway
