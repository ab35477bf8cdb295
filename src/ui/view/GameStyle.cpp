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

#include "ui/view/Palette.h"

namespace marroway {

// Gives the small windows their look at a given scale. gameStyleSheet() builds one Qt style sheet
// from the palette's colours and from sizes turned into whole pixels; styleMessageBox() puts that
// sheet on a box and then sets, by the same scale, what it leaves open: the mark painted by
// messageMark(), the margins and the width of the text. Both take a scale below 1 as 1, so nothing
// gets smaller than its basic size. Nothing is kept between calls, so a new scale needs a new
// call.
QString gameStyleSheet(double scale) {
    const double s = std::max(1.0, scale);
    // Sizes in the menu's own pixels, scaled and whole.
    const auto whole = [s](double v) { return std::max(1L, std::lround(v * s)); };
    // A half rounds up and nothing falls below 1, so a thin border cannot vanish: at scale 1.5 a
    // size of 11 gives 16.5 and so "17px", and 1 gives "2px".
    const auto px = [&whole](double v) { return QString::number(whole(v)) + QStringLiteral("px"); };
    // A radio button's mark is round when its corners are half its outer width
    // (its border included), and square when they are more: Qt drops them.
    const QString markRadius =
        QString::number(std::max(1L, (whole(11) + 2 * whole(1)) / 2)) + QStringLiteral("px");
    // Text on the panels: cream on near-black (16:1), gold captions (12:1), greyed text (6.5:1),
    // white on the buttons' red (4.8:1 at its lightest).
    // The sheet names its colours and font from the palette.
    const auto c = [](const QColor& colour) { return colour.name(); };
    // The quotes keep a family name with spaces together as one name.
    const QString family = QLatin1Char('\'') + QString::fromLatin1(Palette::kFontFamily) + QLatin1Char('\'');
    // The colours are joined in as text and the sizes filled in afterwards, so a percent sign with
    // a digit anywhere in the sheet counts as a marker. The first arg() fills %1 to %8, the second
    // %9 to %12 and the third %13 to %15, each taking the lowest markers left; a new size must
    // keep that order. The order of the rules matters too: where two fit equally well the later
    // one wins, which is how a checked box gets plain gold in place of the round gradient it first
    // shares with the radio button.
    return (QStringLiteral("QWidget { background: ") + c(Palette::kMenuPanel) + QStringLiteral("; color: ") +
            c(Palette::kMenuText) + QStringLiteral("; font-family: ") + family +
            QStringLiteral("; font-size: %1; }QGroupBox { border: %2 solid ") + c(Palette::kGold) +
            QStringLiteral("; border-radius: %3; margin-top: %4; }QGroupBox::title { subcontrol-origin: "
                           "margin; subcontrol-position: top left; left: %5; padding: 0 %3; color: ") +
            c(Palette::kGold) + QStringLiteral("; }QGroupBox:disabled, QGroupBox::title:disabled { color: ") +
            c(Palette::kGreyedText) + QStringLiteral("; border-color: ") + c(Palette::kGoldDim) +
            QStringLiteral("; }QRadioButton:disabled, QCheckBox:disabled, QLabel:disabled { color: ") +
            c(Palette::kGreyedText) +
            QStringLiteral("; }QLabel, QRadioButton, QCheckBox { background: transparent; }QRadioButton, "
                           "QCheckBox { spacing: %3; }QRadioButton::indicator, QCheckBox::indicator { width: "
                           "%6; height: %6; border: %2 solid ") +
            c(Palette::kGold) + QStringLiteral("; background: ") + c(Palette::kMenuWell) +
            QStringLiteral("; }QRadioButton::indicator { border-radius: %12; "
                           "}QRadioButton::indicator:checked, QCheckBox::indicator:checked { background: "
                           "qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 ") +
            c(Palette::kGoldLight) + QStringLiteral(", stop:0.55 ") + c(Palette::kGold) +
            QStringLiteral(", stop:0.7 ") + c(Palette::kMenuWell) +
            QStringLiteral("); }QCheckBox::indicator:checked { background: ") + c(Palette::kGold) +
            QStringLiteral("; border-color: ") + c(Palette::kGoldLight) +
            QStringLiteral("; }QCheckBox::indicator:checked:disabled { background: ") + c(Palette::kGoldDim) +
            QStringLiteral("; }QSlider::groove:horizontal { height: %13; border-radius: %14; background: ") +
            c(Palette::kMenuWell) + QStringLiteral("; border: %2 solid ") + c(Palette::kGoldDim) +
            QStringLiteral(
                "; }QSlider::sub-page:horizontal { height: %13; border-radius: %14; background: ") +
            c(Palette::kGold) +
            QStringLiteral("; }QSlider::handle:horizontal { width: %6; margin: -%15 0; border-radius: %14; "
                           "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ") +
            c(Palette::kButtonTop) + QStringLiteral(", stop:1 ") + c(Palette::kButtonBottom) +
            QStringLiteral("); border: %2 solid ") + c(Palette::kGoldRim) +
            QStringLiteral("; }QSlider::sub-page:horizontal:disabled { background: ") + c(Palette::kGoldDim) +
            QStringLiteral("; }QSlider::handle:horizontal:disabled { background: ") +
            c(Palette::kMenuOffButton) + QStringLiteral("; border-color: ") + c(Palette::kGoldDim) +
            QStringLiteral(
                "; }QRadioButton::indicator:disabled, QCheckBox::indicator:disabled { border-color: ") +
            c(Palette::kGoldDim) +
            QStringLiteral("; }QLabel#txtCredits { font-size: %7; font-weight: bold; color: ") +
            c(Palette::kFigures) + QStringLiteral("; }QPushButton { color: ") + c(Palette::kWhite) +
            QStringLiteral("; font-weight: bold; padding: %2 %5; background: qlineargradient(x1:0, y1:0, "
                           "x2:0, y2:1, stop:0 ") +
            c(Palette::kButtonTop) + QStringLiteral(", stop:1 ") + c(Palette::kButtonBottom) +
            QStringLiteral("); border: %2 solid ") + c(Palette::kGoldRim) +
            QStringLiteral("; border-radius: %3; min-height: %8; }QPushButton:pressed { background: ") +
            c(Palette::kButtonBottom) + QStringLiteral("; }QPushButton:disabled { background: ") +
            c(Palette::kMenuOffButton) + QStringLiteral("; color: ") + c(Palette::kMenuOffText) +
            QStringLiteral("; border-color: ") + c(Palette::kGoldDim) +
            QStringLiteral("; }QPushButton:focus { border-color: ") + c(Palette::kFocusRing) +
            // The focus on a box, a mark or the slider: its rim turns white
            // (18:1 on the panel), in place of the style's faint dotted frame.
            QStringLiteral("; }QRadioButton:focus, QCheckBox:focus { outline: none; }"
                           "QRadioButton::indicator:focus, QCheckBox::indicator:focus { border: %2 solid ") +
            c(Palette::kFocusRing) + QStringLiteral("; }QSlider:focus { border: %2 solid ") +
            c(Palette::kFocusRing) +
            QStringLiteral("; border-radius: %3; }QSlider::handle:horizontal:focus { border-color: ") +
            c(Palette::kFocusRing) +
            QStringLiteral("; }QMessageBox QLabel { font-size: %9; }QMessageBox QPushButton { min-width: "
                           "%10; min-height: %11; }"))
        .arg(px(11), px(1), px(3), px(6), px(8), px(11), px(18), px(14))
        .arg(px(13), px(64), px(22), markRadius)
        .arg(px(5), px(2.5), px(4));
}

namespace {
// The box's mark: a gold disc with a dark sign, or a red one for an error.
QPixmap messageMark(QMessageBox::Icon icon, int size, qreal dpr) {
    // The pixmap has the screen's real pixels while the painting below counts in logical ones:
    // size 32 at a ratio of 2 makes 64 x 64 pixels, still drawn as 0 to 32. The ratio must be set
    // before the painter starts.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so the corners round the disc need this.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool error = icon == QMessageBox::Critical;
    // The margin of 6% leaves room for the rim, half of which lies outside the disc: at size 32
    // the margin is 1.92 and the rim reaches 0.96 into it.
    const QRectF disc(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(QPen(error ? Palette::kGoldRim : Palette::kMarkDark, size * 0.06));
    p.setBrush(error ? Palette::kMarkError : Palette::kGold);
    p.drawEllipse(disc);
    p.setFont(Palette::font(static_cast<int>(size * 0.62), true));
    p.setPen(error ? Palette::kWhite : Palette::kMenuPanel);
    // A warning and an error share the exclamation mark; the colours chosen above tell them apart.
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
    // The text keeps its own width and wraps only where it must: past Qt's
    // own limit for this screen, or on a large screen past the width it has
    // at 1920 x 1080, scaled. The box grows to fit its buttons (QtPorts).
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !screen) return;
    const int screenWidth = screen->availableGeometry().width();
    // Qt's own limit, or on a large screen as wide as the text runs at
    // 1920 x 1080 (1000 pixels there), scaled with it.
    const int qtLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int widest = std::min(screenWidth, std::max(qtLimit, whole(555)));
    const QFont font = Palette::font(whole(13), false);
    const int natural = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(label->text()))) + 2;
    const int room = widest - (icon != QMessageBox::NoIcon ? mark : 0) - 2 * whole(12) - 3 * whole(8);
    label->setMinimumWidth(std::max(0, std::min(natural, room)));
}

}  // namespace marroway
