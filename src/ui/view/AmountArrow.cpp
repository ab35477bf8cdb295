// The menu's amount arrows.
#include "ui/view/AmountArrow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/view/Palette.h"

namespace marroway {

AmountArrow::AmountArrow(Keys::Action own, std::function<void(Keys::Action)> act, QWidget* parent)
    : QLabel(parent), own_(own), act_(std::move(act)) {
    setCursor(Qt::PointingHandCursor);
    // A QLabel takes no focus by default; without this, neither Tab nor a click would bring keys
    // to keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

QString AmountArrow::caption() const {
    return own_ == Keys::Action::More ? QCoreApplication::translate("AmountArrow", "More")
                                      : QCoreApplication::translate("AmountArrow", "Less");
}

void AmountArrow::press() {
    if (isEnabled() && act_) act_(own_);
}

void AmountArrow::keyPressEvent(QKeyEvent* event) {
    if (!isEnabled()) return QLabel::keyPressEvent(event);
    if (Keys::pressesFocused(event->key())) return press();
    // Calls act_ with the matched action instead of going through press(), which knows only own_:
    // a key for Less pressed on the More arrow still runs Less. The disabled case has already
    // returned above.
    for (const Keys::Action a : {Keys::Action::More, Keys::Action::Less}) {
        if (Keys::matches(Keys::Screen::Menu, a, *event)) {
            if (act_) act_(a);
            return;
        }
    }
    QLabel::keyPressEvent(event);
}

void AmountArrow::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the label, so dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        press();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void AmountArrow::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::kFocusRing, 2));
    p.setBrush(Qt::NoBrush);
    // The 2-wide pen straddles its path, so the inset of 1 keeps the ring whole: at width 20 the
    // path runs from 1 to 19 and the stroke covers 0 to 20.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

}  // namespace marroway
