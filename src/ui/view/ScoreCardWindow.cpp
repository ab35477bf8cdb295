// The score card window.
#include "ui/view/ScoreCardWindow.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "math/Scoring.h"
#include "math/Symbols.h"
#include "ui/view/Art.h"
#include "ui/view/modRes.h"

namespace marroway {

namespace {
constexpr double kWidth = 800, kHeight = 600;
const QColor kGold(255, 206, 84);
const QColor kPink(255, 105, 180);

QFont cardFont(double pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(static_cast<int>(std::lround(pixels)));
    f.setBold(bold);
    return f;
}

ScoreCardWindow::Row rowOf(int16_t symbol) {
    const PayTableT table = Scoring::makePayTable();
    ScoreCardWindow::Row row{symbol, {}};
    for (int n = 5; n >= 2; --n) row.pays[static_cast<size_t>(5 - n)] = table(symbol, n);
    return row;
}
}  // namespace

std::vector<ScoreCardWindow::Row> ScoreCardWindow::leftColumn() {
    // Cockatoo (the wild), rainbow lorikeet, two red parrots, pink rose, orange tulip, kookaburra.
    return {rowOf(11), rowOf(12), rowOf(2), rowOf(5), rowOf(8), rowOf(0)};
}

std::vector<ScoreCardWindow::Row> ScoreCardWindow::middleColumn() {
    // A, K, Q, J, 10, 9.
    return {rowOf(6), rowOf(1), rowOf(7), rowOf(10), rowOf(3), rowOf(4)};
}

ScoreCardWindow::Row ScoreCardWindow::scatterRow() {
    Row row{ScatterSymbol, {}};
    for (int n = 5; n >= 2; --n) row.pays[static_cast<size_t>(5 - n)] = Scoring::scatterPayFor(n);
    return row;
}

const std::vector<QString>& ScoreCardWindow::rules() {
    static const std::vector<QString> texts = {
        QStringLiteral("The cockatoo substitutes for all symbols except the apple."),
        QStringLiteral("Prizes are doubled when a substitution occurs in a winning combination."),
        QStringLiteral("The highest win is paid on any pay line."),
        QStringLiteral("15 free games are won with 3, 4 or 5 apples."),
        QStringLiteral("All prizes are tripled during the free games."),
        QStringLiteral("Free games can be won again during the feature."),
        QStringLiteral("The bet and the lines played stay those of the game that started the feature."),
    };
    return texts;
}

ScoreCardWindow::ScoreCardWindow(Art& art, modRes& display, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), art_(art), display_(display) {
    setWindowTitle(QStringLiteral("Scorecard"));
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The button belongs to the picture: it is cut off at the picture's right edge.
    command2_ = new QPushButton(QStringLiteral("Exit Scorecard"), this);
    command2_->setCursor(Qt::PointingHandCursor);
    command2_->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-family: 'Liberation Sans'; font-weight: bold;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d23, stop:1 #801);"
        " border: 2px solid #fc6; border-radius: 6px; }"
        "QPushButton:pressed { background: #801; }"));
    connect(command2_, &QPushButton::clicked, this, &QDialog::accept);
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
    // 108 x 39 at 700,550 in the picture, clipped to the picture's edge.
    const QRectF inPicture = QRectF(700, 550, 108, 39).intersected(QRectF(0, 0, kWidth, kHeight));
    command2_->setGeometry(QRectF(o + inPicture.topLeft() * s, inPicture.size() * s).toAlignedRect());
    QFont f = cardFont(13 * s, true);
    command2_->setFont(f);
    command2_->setVisible(pictureVisible_);
}

void ScoreCardWindow::resizeEvent(QResizeEvent*) {
    placeButton();
}

void ScoreCardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Shown while the window is active; a black screen while another has the focus.
        pictureVisible_ = isActiveWindow();
        placeButton();
        update();
    }
    QDialog::changeEvent(event);
}

void ScoreCardWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!pictureVisible_) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(origin());
    p.scale(scale(), scale());
    p.setClipRect(QRectF(0, 0, kWidth, kHeight));
    drawPicture(p);
}

void ScoreCardWindow::drawColumn(QPainter& p, const std::vector<Row>& rows, double left, double top,
                                 double width) {
    constexpr double kRow = 84, kIcon = 74;
    const double s = scale();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const double y = top + kRow * static_cast<double>(i);
        // The symbol art, rendered at the device's resolution.
        const QRectF icon(left, y + (kRow - kIcon) / 2, kIcon, kIcon);
        const QPixmap& pm = art_.pixmap(ArtNames::symbol(row.symbol),
                                        QSize(static_cast<int>(std::lround(kIcon * s)),
                                              static_cast<int>(std::lround(kIcon * s))));
        p.drawPixmap(icon, pm, QRectF(pm.rect()));
        // Its pays, five of a kind first.
        double ty = y + 6;
        for (int k = 0; k < 4; ++k) {
            if (row.pays[static_cast<size_t>(k)] == 0) continue;
            p.setFont(cardFont(15, true));
            p.setPen(QColor(200, 200, 200));
            p.drawText(QRectF(left + kIcon + 12, ty, 24, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(5 - k));
            p.setPen(kGold);
            p.drawText(QRectF(left + kIcon + 30, ty, width - kIcon - 36, 18), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(row.pays[static_cast<size_t>(k)]));
            ty += 18;
        }
        if (i + 1 < rows.size()) {
            p.setPen(QPen(QColor(255, 255, 255, 40), 1));
            p.drawLine(QPointF(left, y + kRow), QPointF(left + width, y + kRow));
        }
    }
}

void ScoreCardWindow::drawPicture(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::black);

    // Headings.
    p.setFont(cardFont(30, true));
    p.setPen(kGold);
    p.drawText(QRectF(12, 6, 500, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MARROWAY"));
    p.setFont(cardFont(13, false));
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRectF(200, 6, 300, 40), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Line pays, times the bet per line"));

    drawColumn(p, leftColumn(), 12, 50, 240);
    drawColumn(p, middleColumn(), 268, 50, 232);

    // The rules, in a pink frame.
    const QRectF box(516, 12, 272, 330);
    p.setPen(QPen(kPink, 4));
    p.setBrush(QColor(40, 0, 30));
    p.drawRoundedRect(box, 10, 10);
    p.setFont(cardFont(17, true));
    p.setPen(kPink);
    p.drawText(QRectF(box.left(), box.top() + 8, box.width(), 24), Qt::AlignHCenter, QStringLiteral("RULES"));
    p.setFont(cardFont(13, false));
    p.setPen(Qt::white);
    double y = box.top() + 40;
    for (const QString& rule : rules()) {
        const QRectF area(box.left() + 26, y, box.width() - 40, 60);
        const QRectF used = p.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rule);
        p.setBrush(kPink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(box.left() + 15, y + 8), 3.5, 3.5);
        p.setPen(Qt::white);
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rule);
        y += used.height() + 8;
    }

    // The scatter: pays on the total bet for any of them in view.
    const Row apple = scatterRow();
    const QRectF panel(516, 356, 272, 180);
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(70, 10, 10));
    g.setColorAt(1, QColor(25, 0, 0));
    p.setBrush(g);
    p.setPen(QPen(kGold, 2));
    p.drawRoundedRect(panel, 10, 10);
    const double s = scale();
    const QPixmap& pm = art_.pixmap(ArtNames::symbol(apple.symbol),
                                    QSize(static_cast<int>(std::lround(96 * s)), static_cast<int>(std::lround(96 * s))));
    p.drawPixmap(QRectF(panel.left() + 12, panel.top() + 34, 96, 96), pm, QRectF(pm.rect()));
    p.setFont(cardFont(14, true));
    p.setPen(kGold);
    p.drawText(QRectF(panel.left(), panel.top() + 6, panel.width(), 22), Qt::AlignHCenter,
               QStringLiteral("SCATTER: ANYWHERE IN VIEW"));
    double ay = panel.top() + 40;
    for (int k = 0; k < 4; ++k) {
        p.setFont(cardFont(16, true));
        p.setPen(Qt::white);
        p.drawText(QRectF(panel.left() + 120, ay, 70, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("any %1").arg(5 - k));
        p.setPen(kGold);
        p.drawText(QRectF(panel.left() + 180, ay, 76, 24), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(apple.pays[static_cast<size_t>(k)]));
        ay += 26;
    }
    p.setFont(cardFont(12, false));
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRectF(panel.left(), panel.bottom() - 26, panel.width(), 20), Qt::AlignHCenter,
               QStringLiteral("times the total bet"));
}

}  // namespace marroway
