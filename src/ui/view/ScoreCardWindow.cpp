// The score card window.
#include "ui/view/ScoreCardWindow.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "screens/frmScoreCard.h"
#include "ui/view/Art.h"
#include "ui/view/modRes.h"

namespace marroway {

namespace {
constexpr double kWidth = frmScoreCardView::kPictureWidth, kHeight = frmScoreCardView::kPictureHeight;
const QColor kGold(255, 206, 84);

QFont cardFont(double pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    return f;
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
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), card_(card), art_(art), display_(display) {
    setWindowTitle(QString::fromUtf8(frmScoreCard::kCaption));
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    command2_ = new QPushButton(QString::fromUtf8(frmScoreCard::kExitText), this);
    command2_->setCursor(Qt::PointingHandCursor);
    command2_->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-family: 'Liberation Sans'; font-weight: bold;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d23, stop:1 #801);"
        " border: 2px solid #fc6; border-radius: 6px; }"
        "QPushButton:pressed { background: #801; }"));
    connect(command2_, &QPushButton::clicked, this, [this] {
        card_.Command2_Click();
        if (card_.view().closed) accept();
    });
    command2_->hide();
}

double ScoreCardWindow::scale() const {
    // The picture is scaled like the display it belongs to.
    const QSize d = display_.display;
    return std::min(width() / static_cast<double>(d.width()), height() / static_cast<double>(d.height())) *
           std::min(d.width() / kWidth, d.height() / kHeight);
}

QPointF ScoreCardWindow::origin() const {
    const double s = scale();
    return QPointF((width() - kWidth * s) / 2.0, (height() - kHeight * s) / 2.0);
}

void ScoreCardWindow::placeButton() {
    const double s = scale();
    const QPointF o = origin();
    // The button belongs to the picture: it is cut off at the picture's right edge.
    const QRectF inPicture = rectOf(card_.view().Command2).intersected(QRectF(0, 0, kWidth, kHeight));
    command2_->setGeometry(QRectF(o + inPicture.topLeft() * s, inPicture.size() * s).toAlignedRect());
    command2_->setFont(cardFont(13 * s, true));
    command2_->setVisible(card_.view().pictureVisible);
}

void ScoreCardWindow::resizeEvent(QResizeEvent*) {
    if (card_.view().pictureVisible) card_.Form_Activate(width(), height());
    placeButton();
}

void ScoreCardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The picture shows while the window is active; a black screen while another has the focus.
        if (isActiveWindow())
            card_.Form_Activate(width(), height());
        else
            card_.Form_Deactivate();
        placeButton();
        update();
    }
    QDialog::changeEvent(event);
}

void ScoreCardWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!card_.view().pictureVisible) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(origin());
    p.scale(scale(), scale());
    p.setClipRect(QRectF(0, 0, kWidth, kHeight));
    drawPicture(p);
}

void ScoreCardWindow::drawPicture(QPainter& p) {
    const frmScoreCardView& v = card_.view();
    const double s = scale();

    p.setFont(cardFont(12, false));
    p.setPen(QColor(210, 210, 210));
    p.drawText(QRectF(12, 2, 508, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Line pays, times the bet per line"));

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
            const QString count = row.anywhere ? QStringLiteral("any %1").arg(pay.count) : QString::number(pay.count);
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
