// The small windows' style sheet.
#include "ui/view/GameStyle.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace marroway {

QString gameStyleSheet(double scale) {
    const double s = std::max(1.0, scale);
    // Sizes in the menu's own pixels, scaled and whole.
    const auto whole = [s](double v) { return std::max(1L, std::lround(v * s)); };
    const auto px = [&whole](double v) { return QString::number(whole(v)) + QStringLiteral("px"); };
    // A radio button's mark is round when its corners are half its outer width
    // (its border included), and square when they are more: Qt drops them.
    const QString markRadius =
        QString::number(std::max(1L, (whole(11) + 2 * whole(1)) / 2)) + QStringLiteral("px");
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
               "QRadioButton::indicator, QCheckBox::indicator { width: %6; height: %6; border: %2 solid "
               "#ffce54;"
               " background: #0c0904; }"
               "QRadioButton::indicator { border-radius: %12; }"
               "QRadioButton::indicator:checked, QCheckBox::indicator:checked {"
               " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #ffe9a8,"
               " stop:0.55 #ffce54, stop:0.7 #0c0904); }"
               "QCheckBox::indicator:checked { background: #ffce54; border-color: #ffe9a8; }"
               "QCheckBox::indicator:checked:disabled { background: #7a6a40; }"
               "QSlider::groove:horizontal { height: %13; border-radius: %14; background: #0c0904;"
               " border: %2 solid #7a6a40; }"
               "QSlider::sub-page:horizontal { height: %13; border-radius: %14; background: #ffce54; }"
               "QSlider::handle:horizontal { width: %6; margin: -%15 0; border-radius: %14;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dd2233, stop:1 #880011);"
               " border: %2 solid #ffcc66; }"
               "QSlider::sub-page:horizontal:disabled { background: #7a6a40; }"
               "QSlider::handle:horizontal:disabled { background: #4a3030; border-color: #7a6a40; }"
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
        .arg(px(13), px(64), px(22), markRadius)
        .arg(px(5), px(2.5), px(4));
}

namespace {
// The box's mark: a gold disc with a dark sign, or a red one for an error.
QPixmap messageMark(QMessageBox::Icon icon, int size, qreal dpr) {
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool error = icon == QMessageBox::Critical;
    const QRectF disc(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(QPen(QColor(error ? 0xffcc66 : 0x3a2a08), size * 0.06));
    p.setBrush(error ? QColor(0xcc1122) : QColor(0xffce54));
    p.drawEllipse(disc);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(size * 0.62)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(error ? Qt::white : QColor(0x1c1508));
    const QString sign = icon == QMessageBox::Question      ? QStringLiteral("?")
                         : icon == QMessageBox::Information ? QStringLiteral("i")
                                                            : QStringLiteral("!");
    p.drawText(disc, Qt::AlignCenter, sign);
    return pm;
}
}  // namespace

void styleMessageBox(QMessageBox& box, double scale) {
    const double s = std::max(1.0, scale);
    const auto whole = [s](double v) { return static_cast<int>(std::max(1L, std::lround(v * s))); };
    box.setStyleSheet(gameStyleSheet(s));
    for (QAbstractButton* b : box.findChildren<QAbstractButton*>()) b->setIcon(QIcon());
    const QMessageBox::Icon icon = box.icon();
    const int mark = whole(32);
    if (icon != QMessageBox::NoIcon) box.setIconPixmap(messageMark(icon, mark, box.devicePixelRatioF()));
    if (QLayout* layout = box.layout()) {
        layout->setContentsMargins(whole(12), whole(10), whole(12), whole(10));
        layout->setSpacing(whole(8));
    }
    // The box is never wider than the limit it sets itself for this screen;
    // within that, the text keeps its own width and wraps only where it must.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !screen) return;
    const int screenWidth = screen->availableGeometry().width();
    const int widest = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(whole(13));
    const int natural = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(label->text()))) + 2;
    const int room = widest - (icon != QMessageBox::NoIcon ? mark : 0) - 2 * whole(12) - 3 * whole(8);
    label->setMinimumWidth(std::max(0, std::min(natural, room)));
}

}  // namespace marroway
