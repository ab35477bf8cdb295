// The small windows' style sheet.
#include "ui/view/GameStyle.h"

#include <algorithm>
#include <cmath>

namespace marroway {

QString gameStyleSheet(double scale) {
    const double s = std::max(1.0, scale);
    // Sizes in the menu's own pixels, scaled and whole.
    const auto px = [s](double v) {
        return QString::number(std::max(1L, std::lround(v * s))) + QStringLiteral("px");
    };
    // Text on the panels: cream on near-black (16:1), gold captions (12:1), greyed text (6.5:1),
    // white on the buttons' red (4.8:1 at its lightest).
    return QStringLiteral(
               "QWidget { background: #1c1508; color: #fff3c4; font-family: 'Liberation Sans'; font-size: "
               "%1; }"
               "QGroupBox { border: %2 solid #ffce54; border-radius: %3; margin-top: %4; }"
               "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: %5;"
               " padding: 0 %3; color: #ffce54; }"
               "QGroupBox:disabled, QGroupBox::title:disabled { color: #a89a70; border-color: #7a6a40; }"
               "QRadioButton:disabled, QCheckBox:disabled, QLabel:disabled { color: #a89a70; }"
               "QLabel, QRadioButton, QCheckBox { background: transparent; }"
               "QRadioButton, QCheckBox { spacing: %3; }"
               "QRadioButton::indicator, QCheckBox::indicator { width: %6; height: %6; border: %2 solid #ffce54;"
               " background: #0c0904; }"
               "QRadioButton::indicator { border-radius: %12; }"
               "QRadioButton::indicator:checked, QCheckBox::indicator:checked {"
               " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #ffe9a8,"
               " stop:0.55 #ffce54, stop:0.7 #0c0904); }"
               "QCheckBox::indicator:checked { background: #ffce54; }"
               "QRadioButton::indicator:disabled, QCheckBox::indicator:disabled { border-color: #7a6a40; }"
               "QLabel#txtCredits { font-size: %7; font-weight: bold; color: #ffff00; }"
               "QPushButton { color: white; font-weight: bold; padding: %2 %5;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dd2233, stop:1 #880011);"
               " border: %2 solid #ffcc66; border-radius: %3; min-height: %8; }"
               "QPushButton:pressed { background: #880011; }"
               "QPushButton:disabled { background: #4a3030; color: #c8b8a0; border-color: #7a6a40; }"
               "QPushButton:focus { border-color: #ffffff; }"
               "QMessageBox QLabel { font-size: %9; }"
               "QMessageBox QPushButton { min-width: %10; min-height: %11; }")
        .arg(px(11), px(1), px(3), px(6), px(8), px(11), px(18), px(14))
        .arg(px(13), px(64), px(22), px(6.5));
}

}  // namespace marroway
