// The score card window.
#include "ui/view/ScoreCardWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "screens/frmScoreCard.h"
#include "ui/view/Art.h"

namespace marroway {

namespace {
constexpr double kWidth = frmScoreCardView::kPictureWidth, kHeight = frmScoreCardView::kPictureHeight;
const QColor kGold(255, 206, 84);

QFont cardFont(int pixels, bool bold) {
    return DisplayFont{pixels, bold}.font();
}

QRectF rectOf(const PictureRect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

// The framed panel around the scatter's row, with room for its title and note.
QRectF scatterPanel(const ScoreCardRow& row) {
    return rectOf(row.picture).united(rectOf(row.text)).adjusted(-8, -26, 8, 26);
}
}  // namespace

ScoreCardWindow::ScoreCardWindow(frmScoreCard& card, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Qt::black, parent, Qt::Dialog | Qt::FramelessWindowHint), card_(card) {
    setWindowTitle(QString::fromUtf8(frmScoreCard::kCaption));
    setWindowModality(Qt::ApplicationModal);
}

std::vector<ScoreCardWindow::Control> ScoreCardWindow::controls() const {
    const frmScoreCardView& v = card_.view();
    frmScoreCard& card = card_;
    // The button belongs to the picture: it is cut off at the picture's right edge.
    const QRectF inPicture = rectOf(v.Command2).intersected(QRectF(0, 0, kWidth, kHeight));
    return {{"Command2",
             inPicture,
             QString(),
             v.pictureVisible,
             true,
             [&card] { card.Command2_Click(); },
             {Qt::Key_Escape},
             kExitButton}};
}

std::vector<DisplayItem> ScoreCardWindow::items() const {
    // The picture shows while the window is active; a black screen while another has the focus.
    if (!card_.view().pictureVisible) return {};
    return {DisplayItem::drawing(kPicture, QRectF(0, 0, kWidth, kHeight))};
}

void ScoreCardWindow::drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect&) {
    p.setRenderHint(QPainter::Antialiasing);
    toDisplayPixels(p);
    p.setClipRect(QRectF(0, 0, kWidth, kHeight));
    if (id == kPicture) drawPicture(p);
    if (id == kExitButton) drawExitButton(p, displayRect);
}

void ScoreCardWindow::drawExitButton(QPainter& p, const QRectF& r) {
    const QRectF face = r.adjusted(1, 1, -1, -1);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, QColor(0xdd, 0x22, 0x33));
    g.setColorAt(1, QColor(0x88, 0x00, 0x11));
    p.setBrush(g);
    p.setPen(QPen(kGold, 2));
    p.drawRoundedRect(face, 6, 6);
    p.setFont(cardFont(13, true));
    p.setPen(Qt::white);
    p.drawText(face, Qt::AlignCenter, QString::fromUtf8(frmScoreCard::kExitText));
}

void ScoreCardWindow::forward(const std::function<void()>& handler) {
    DisplayWindow::forward(handler);
    if (card_.view().closed) close();
}

void ScoreCardWindow::closeEvent(QCloseEvent* event) {
    // However the window goes, the card is closed as its button closes it.
    if (!card_.view().closed) card_.Command2_Click();
    event->accept();
    if (onClosed_) onClosed_();
}

void ScoreCardWindow::resizeEvent(QResizeEvent* event) {
    if (card_.view().pictureVisible) card_.Form_Activate(width(), height());
    DisplayWindow::resizeEvent(event);
}

void ScoreCardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            card_.Form_Activate(width(), height());
        else
            card_.Form_Deactivate();
        repaintIfChanged();
    }
    DisplayWindow::changeEvent(event);
}

void ScoreCardWindow::drawPicture(QPainter& p) {
    const frmScoreCardView& v = card_.view();
    const double s = scale();

    p.setFont(cardFont(12, false));
    p.setPen(QColor(210, 210, 210));
    p.drawText(QRectF(12, 2, 508, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Line pays, times the bet per line"));

    // The keys, along the bottom beside the exit button.
    p.setFont(cardFont(11, false));
    p.drawText(QRectF(12, 578, 684, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Keys: Space/Return bet again \u00b7 1-5 lines \u00b7 A auto \u00b7 M menu \u00b7 "
                              "S/F1 card \u00b7 Esc close \u00b7 F11 window \u00b7 Double up: R, B, H D S C, T take"));

    for (size_t i = 0; i < v.rows.size(); ++i) {
        const ScoreCardRow& row = v.rows[i];
        const QRectF picture = rectOf(row.picture), text = rectOf(row.text);
        if (row.anywhere) {
            // The scatter's panel: pays on the total bet, anywhere in view.
            const QRectF panel = scatterPanel(row);
            QLinearGradient g(panel.topLeft(), panel.bottomLeft());
            g.setColorAt(0, QColor(70, 10, 10));
            g.setColorAt(1, QColor(25, 0, 0));
            p.setBrush(g);
            p.setPen(QPen(kGold, 2));
            p.drawRoundedRect(panel, 10, 10);
            p.setFont(cardFont(13, true));
            p.setPen(kGold);
            p.drawText(QRectF(panel.left(), panel.top() + 4, panel.width(), 18), Qt::AlignHCenter,
                       QStringLiteral("SCATTER: ANYWHERE IN VIEW"));
            p.setFont(cardFont(11, false));
            p.setPen(QColor(220, 220, 220));
            p.drawText(QRectF(panel.left(), panel.bottom() - 22, panel.width(), 18), Qt::AlignHCenter,
                       QStringLiteral("times the total bet"));
        } else if (i % 6 != 5) {
            p.setPen(QPen(QColor(255, 255, 255, 40), 1));
            p.drawLine(QPointF(picture.left(), text.bottom()), QPointF(text.right(), text.bottom()));
        }
        const QSize device(static_cast<int>(std::lround(picture.width() * s)),
                           static_cast<int>(std::lround(picture.height() * s)));
        const QPixmap& pm = art_.pixmap(ArtNames::symbol(row.symbol), device);
        p.drawPixmap(picture, pm, QRectF(pm.rect()));

        // One line a pay, the largest count first, centred in the text's place.
        const double line = 19;
        double y = text.top() + (text.height() - line * static_cast<double>(row.pays.size())) / 2;
        for (const auto& pay : row.pays) {
            p.setFont(cardFont(15, true));
            p.setPen(QColor(200, 200, 200));
            const QString count =
                row.anywhere ? QStringLiteral("any %1").arg(pay.count) : QString::number(pay.count);
            p.drawText(QRectF(text.left(), y, 60, line), Qt::AlignLeft | Qt::AlignVCenter, count);
            p.setPen(kGold);
            p.drawText(QRectF(text.left(), y, text.width() - 8, line), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(pay.multiplier));
            y += line;
        }
    }

    // The rules, in a pink frame that ends above the scatter's panel.
    QRectF box = rectOf(v.rulesBox);
    for (const ScoreCardRow& row : v.rows) {
        const QRectF panel = scatterPanel(row);
        if (row.anywhere && panel.intersects(box)) box.setBottom(panel.top() - 8);
    }
    const Rgb pink = frmScoreCard::kRulesFrame;
    p.setPen(QPen(QColor(pink.r, pink.g, pink.b), frmScoreCard::kRulesFrameWidth));
    p.setBrush(QColor(40, 0, 30));
    p.drawRoundedRect(box, 10, 10);
    p.setFont(cardFont(17, true));
    p.setPen(QColor(pink.r, pink.g, pink.b));
    p.drawText(QRectF(box.left(), box.top() + 8, box.width(), 24), Qt::AlignHCenter, QStringLiteral("RULES"));
    p.setFont(cardFont(13, false));
    double y = box.top() + 42;
    for (const std::string& rule : v.rules) {
        const QString text = QString::fromStdString(rule);
        const QRectF area(box.left() + 26, y, box.width() - 38, 80);
        const QRectF used = p.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        p.setBrush(QColor(pink.r, pink.g, pink.b));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(box.left() + 15, y + 8), 3.5, 3.5);
        p.setPen(Qt::white);
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        y += used.height() + 9;
    }
}

}  // namespace marroway
