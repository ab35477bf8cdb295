// The double-up screen's window.
#include "ui/view/DoubleUpWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gamble/doubleUp.h"
#include "ui/view/Art.h"
#include "ui/view/modRes.h"

namespace marroway {

namespace {
// Point sizes as the screen gives them, in pixels of a 96-dpi display.
QFont screenFont(double points, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

QString suitKey(int16_t suit) {
    return QString::fromUtf8(Suits::kKeys[static_cast<size_t>(std::clamp<int>(suit, 0, 3))]);
}

constexpr QRectF kCard(344, 195, 141, 200);
constexpr double kIconX[10] = {359, 399, 439, 479, 519, 559, 599, 639, 680, 718};
}  // namespace

DoubleUpWindow::DoubleUpWindow(doubleUp& model, Art& art, modRes& display, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), model_(model), art_(art), display_(display) {
    setWindowTitle(QString::fromUtf8(doubleUp::kCaption));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double DoubleUpWindow::scale() const {
    return displayScale(size(), display_.display);
}

QPointF DoubleUpWindow::origin() const {
    return displayOrigin(size(), display_.display);
}

std::vector<DoubleUpWindow::Control> DoubleUpWindow::controls() const {
    const doubleUpView& v = model_.view();
    doubleUp& m = model_;
    return {
        {"red", QRectF(92, 456, 142, 35), QStringLiteral("ui/btn-red"), v.red.visible, v.red.enabled,
         [&m] { m.red_Click(); }},
        {"black", QRectF(600, 456, 142, 33), QStringLiteral("ui/btn-black"), v.black.visible, v.black.enabled,
         [&m] { m.black_Click(); }},
        {"heart", QRectF(92, 520, 63, 33), QStringLiteral("ui/btn-hearts"), v.heart.visible, v.heart.enabled,
         [&m] { m.heart_Click(); }},
        {"diamond", QRectF(174, 520, 63, 33), QStringLiteral("ui/btn-diamonds"), v.diamond.visible,
         v.diamond.enabled, [&m] { m.diamond_Click(); }},
        {"spade", QRectF(600, 520, 63, 33), QStringLiteral("ui/btn-spades"), v.spade.visible, v.spade.enabled,
         [&m] { m.spade_Click(); }},
        {"club", QRectF(677, 520, 63, 33), QStringLiteral("ui/btn-clubs"), v.club.visible, v.club.enabled,
         [&m] { m.club_Click(); }},
        {"back", QRectF(324, 515, 185, 41), QStringLiteral("ui/btn-takewin"), v.back.visible, v.back.enabled,
         [&m] { m.back_Click(); }},
    };
}

void DoubleUpWindow::drawArt(QPainter& p, const QString& name, const QRectF& r) {
    const QPointF a = toWindow(r.topLeft()), b = toWindow(r.bottomRight());
    const QRect device(QPoint(static_cast<int>(std::lround(a.x())), static_cast<int>(std::lround(a.y()))),
                       QPoint(static_cast<int>(std::lround(b.x())) - 1, static_cast<int>(std::lround(b.y())) - 1));
    if (device.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    QPixmap pm = art_.pixmap(name, (QSizeF(device.size()) * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    p.drawPixmap(device.topLeft(), pm);
}

void DoubleUpWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing);
    const doubleUpView& v = model_.view();

    auto text = [&](const QRectF& r, int flags, const QString& s, const QFont& font, QColor colour) {
        p.save();
        p.translate(origin());
        p.scale(scale(), scale());
        p.setFont(font);
        p.setPen(colour);
        p.drawText(r, flags, s);
        p.restore();
    };
    const QFont caption = screenFont(15.75, false);
    const QFont figure = screenFont(24, false);

    text(QRectF(205, 26, 417, 25), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(doubleUp::kInstruction),
         caption, Qt::white);
    drawArt(p, QStringLiteral("ui/bluebar"), QRectF(30, 113, 758, 24));
    text(QRectF(164, 113, 153, 25), Qt::AlignCenter, QString::fromUtf8(doubleUp::kHistoryCaption), caption,
         Qt::white);
    for (int i = 0; i <= 9; ++i) {
        const HistorySlot& slot = v.Icons(i);
        if (slot.visible)
            drawArt(p, QStringLiteral("ui/suits/") + suitKey(slot.suit), QRectF(kIconX[i], 113, 29, 29));
    }

    const int16_t shown = v.cardShown();
    drawArt(p, shown < 0 ? QStringLiteral("ui/cards/back") : QStringLiteral("ui/cards/") + suitKey(shown), kCard);
    if (v.lblWin.visible)
        text(QRectF(320, 275, 185, 41), Qt::AlignCenter, QString::fromUtf8(doubleUp::kWinText),
             screenFont(26.25, true), QColor(255, 192, 128));

    text(QRectF(90, 263, 153, 25), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(doubleUp::kAmountCaption),
         caption, Qt::white);
    text(QRectF(98, 320, 129, 33), Qt::AlignCenter, QString::fromStdString(v.amountBetText()), figure, Qt::white);
    text(QRectF(601, 264, 145, 25), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(doubleUp::kToWinCaption),
         caption, Qt::white);
    if (v.lblSuit.visible)
        text(QRectF(605, 289, 129, 25), Qt::AlignCenter, QString::fromUtf8(doubleUp::kSuitCaption), caption,
             Qt::white);
    if (v.lblRedBlack.visible)
        text(QRectF(598, 288, 145, 25), Qt::AlignCenter, QString::fromUtf8(doubleUp::kRedBlackCaption), caption,
             Qt::white);
    text(QRectF(604, 320, 129, 33), Qt::AlignCenter, QString::fromStdString(v.lblFlashText()), figure, Qt::white);

    // A disabled choice shows the same picture as an enabled one.
    for (const Control& c : controls()) {
        if (c.visible) drawArt(p, c.face, c.rect);
    }
}

void DoubleUpWindow::mousePressEvent(QMouseEvent* event) {
    pressed_.clear();
    if (event->button() != Qt::LeftButton) return;
    std::vector<Control> all = controls();
    if (const Control* c = controlAt((event->position() - origin()) / scale(), all)) pressed_ = c->name;
}

void DoubleUpWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_.empty()) return;
    const std::string pressed = pressed_;
    pressed_.clear();
    std::vector<Control> all = controls();
    const Control* c = controlAt((event->position() - origin()) / scale(), all);
    if (c && c->name == pressed) {
        const std::function<void()> click = c->click;
        click();
        if (afterClick_) afterClick_();
        refresh();
    }
}

void DoubleUpWindow::resizeEvent(QResizeEvent*) {
    update();
}

std::string DoubleUpWindow::snapshot() const {
    const doubleUpView& v = model_.view();
    std::string s = v.amountBetText() + "," + v.lblFlashText() + "," + std::to_string(v.cardShown());
    for (bool b : {v.lblSuit.visible, v.lblRedBlack.visible, v.lblWin.visible, v.back.visible, v.red.enabled})
        s += b ? '1' : '0';
    for (int i = 0; i <= 9; ++i) s += std::to_string(v.Icons(i).visible * 10 + v.Icons(i).suit);
    return s;
}

void DoubleUpWindow::refresh() {
    const bool open = model_.view().visible;
    if (open && !isVisible()) {
        if (parentWidget()) setGeometry(parentWidget()->geometry());
        showFullScreen();
        raise();
        activateWindow();
    } else if (!open && isVisible()) {
        hide();
    }
    std::string now = snapshot();
    if (now != shown_) {
        shown_ = std::move(now);
        update();
    }
}

}  // namespace marroway
