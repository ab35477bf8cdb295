// The game recall window.
#include "ui/view/GameRecallWindow.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "screens/GameRecall.h"
#include "ui/view/Art.h"
#include "ui/view/modRes.h"

namespace marroway {

namespace {
constexpr double kWidth = 800, kHeight = 600;
const QColor kGold(255, 206, 84);
const QColor kText(235, 235, 235);
// The reels in view: three rows of five symbols.
constexpr double kCell = 64, kGridLeft = 40, kGridTop = 120;

QFont recallFont(double pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

QString suitKey(int suit) {
    static const char* keys[] = {"spades", "clubs", "hearts", "diamonds"};
    return QString::fromLatin1(keys[std::clamp(suit, 0, 3)]);
}

QString guessName(char guess) {
    switch (guess) {
        case 'R':
            return QStringLiteral("Red");
        case 'B':
            return QStringLiteral("Black");
        case 'S':
            return QStringLiteral("Spades");
        case 'C':
            return QStringLiteral("Clubs");
        case 'H':
            return QStringLiteral("Hearts");
        default:
            return QStringLiteral("Diamonds");
    }
}

bool guessRight(const RecalledGuess& g) {
    const bool red = g.card >= 2;
    switch (g.guess) {
        case 'R':
            return red;
        case 'B':
            return !red;
        case 'S':
            return g.card == 0;
        case 'C':
            return g.card == 1;
        case 'H':
            return g.card == 2;
        default:
            return g.card == 3;
    }
}
}  // namespace

GameRecallWindow::GameRecallWindow(GameRecall& recall, Art& art, modRes& display, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), recall_(recall), art_(art), display_(display) {
    setWindowTitle(QString::fromUtf8(GameRecall::kTitle));
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto button = [this](const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(
            QStringLiteral("QPushButton { color: white; font-family: 'Liberation Sans'; font-weight: bold;"
                           " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d23, stop:1 #801);"
                           " border: 2px solid #fc6; border-radius: 6px; }"
                           "QPushButton:pressed { background: #801; }"
                           "QPushButton:disabled { color: #aaa; background: #444; border-color: #777; }"));
        return b;
    };
    cmdPrevious = button("Previous");
    cmdNext = button("Next");
    cmdExit = button("Exit");
    connect(cmdPrevious, &QPushButton::clicked, this, [this] {
        recall_.cmdPrevious_Click();
        placeButtons();
        update();
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        recall_.cmdNext_Click();
        placeButtons();
        update();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        recall_.cmdExit_Click();
        accept();
    });
}

double GameRecallWindow::scale() const {
    // Scaled like the display it belongs to, as the score card is.
    const QSize d = display_.display;
    return std::min(width() / static_cast<double>(d.width()), height() / static_cast<double>(d.height())) *
           std::min(d.width() / kWidth, d.height() / kHeight);
}

QPointF GameRecallWindow::origin() const {
    const double s = scale();
    return QPointF((width() - kWidth * s) / 2.0, (height() - kHeight * s) / 2.0);
}

void GameRecallWindow::placeButtons() {
    const double s = scale();
    const QPointF o = origin();
    const std::pair<QPushButton*, QRectF> places[] = {{cmdPrevious, QRectF(200, 552, 120, 36)},
                                                      {cmdNext, QRectF(340, 552, 120, 36)},
                                                      {cmdExit, QRectF(480, 552, 120, 36)}};
    for (const auto& [b, r] : places) {
        b->setGeometry(QRectF(o + r.topLeft() * s, r.size() * s).toAlignedRect());
        b->setFont(recallFont(15 * s, true));
    }
    cmdPrevious->setEnabled(recall_.previousEnabled());
    cmdNext->setEnabled(recall_.nextEnabled());
}

void GameRecallWindow::resizeEvent(QResizeEvent*) {
    placeButtons();
}

void GameRecallWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(origin());
    p.scale(scale(), scale());
    p.setClipRect(QRectF(0, 0, kWidth, kHeight));
    drawPicture(p);
}

void GameRecallWindow::drawPicture(QPainter& p) {
    const double s = scale();
    auto drawArt = [&](const QString& name, const QRectF& r) {
        const QSize px = (r.size() * s * devicePixelRatioF()).toSize();
        if (px.isEmpty() || !art_.exists(name)) return;
        p.drawPixmap(r, art_.pixmap(name, px), QRectF(QPointF(0, 0), QSizeF(px)));
    };
    auto text = [&](const QRectF& r, const QString& t, double size, bool bold, QColor colour,
                    int align = Qt::AlignLeft | Qt::AlignVCenter) {
        p.setFont(recallFont(size, bold));
        p.setPen(colour);
        p.drawText(r, align, t);
    };

    // A frame and a title that say this is not play.
    p.setPen(QPen(kGold, 3));
    p.drawRect(QRectF(4, 4, kWidth - 8, kHeight - 8));
    text(QRectF(0, 12, kWidth, 40), QString::fromUtf8(GameRecall::kTitle), 30, true, kGold, Qt::AlignCenter);
    text(QRectF(0, 50, kWidth, 22), QString::fromStdString(recall_.position()), 15, false, kText,
         Qt::AlignCenter);

    const RecalledGame* g = recall_.shown();
    if (!g) return;
    const bool credits = g->gameType == 0;
    text(QRectF(40, 80, 720, 26),
         QStringLiteral("Game %1   %2   %3 line%4 x %5%6")
             .arg(g->number)
             .arg(credits ? QStringLiteral("Credits") : QStringLiteral("Percent"))
             .arg(g->lines)
             .arg(g->lines == 1 ? QString() : QStringLiteral("s"))
             .arg(g->bet)
             .arg(g->free ? QStringLiteral("   FREE GAME (wins x3)")
                          : QStringLiteral("   stake %1").arg(g->stake())),
         18, true, kText);

    // The symbols in view, drawn with the game's art.
    p.fillRect(QRectF(kGridLeft - 4, kGridTop - 4, kCell * 5 + 8, kCell * 3 + 8), QColor(128, 128, 0));
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= 5; ++reel) {
            drawArt(ArtNames::symbol(g->symbol(row, reel)),
                    QRectF(kGridLeft + (reel - 1) * kCell, kGridTop + (row - 1) * kCell, kCell, kCell));
        }
    }

    // The wins, beside the reels.
    double y = kGridTop - 4;
    const double x = kGridLeft + kCell * 5 + 30;
    auto row = [&](const QString& label, const QString& value, QColor colour = kText) {
        text(QRectF(x, y, 250, 22), label, 15, false, colour);
        text(QRectF(x + 250, y, 110, 22), value, 15, true, colour, Qt::AlignRight | Qt::AlignVCenter);
        y += 22;
    };
    bool anyLine = false;
    for (int line = 1; line <= g->lines; ++line) {
        if (g->lineAmount(line) == 0) continue;
        anyLine = true;
        row(QStringLiteral("Line %1 wins").arg(line), QString::number(g->lineAmount(line)));
    }
    if (!anyLine) row(QStringLiteral("No winning line"), QString());
    if (g->scatterPay > 0)
        row(QStringLiteral("Scatter pay (in each line)"), QString::number(g->scatterAmount()));
    if (g->freeGamesAwarded > 0)
        row(QStringLiteral("Free games awarded"), QString::number(g->freeGamesAwarded), kGold);
    row(QStringLiteral("Total win"), QString::number(g->totalWin()), kGold);

    // The double-up.
    y = std::max(y, kGridTop + kCell * 3) + 16;
    if (g->gambleStake > 0) {
        text(QRectF(40, y, 720, 24),
             QStringLiteral("Double-up of %1: handed back %2").arg(g->gambleStake).arg(g->gambleResult), 17,
             true, kText);
        y += 28;
        double gx = 40;
        for (const RecalledGuess& guess : g->guesses) {
            text(QRectF(gx, y, 90, 20), guessName(guess.guess), 14, false, kText, Qt::AlignCenter);
            drawArt(QStringLiteral("ui/cards/") + suitKey(guess.card), QRectF(gx + 20, y + 22, 50, 70));
            text(QRectF(gx, y + 94, 90, 20),
                 guessRight(guess) ? QStringLiteral("right") : QStringLiteral("wrong"), 14, true,
                 guessRight(guess) ? QColor(120, 230, 120) : QColor(255, 120, 120), Qt::AlignCenter);
            gx += 110;
        }
        y += 120;
    } else {
        text(QRectF(40, y, 720, 24), QStringLiteral("No double-up"), 17, false, kText);
        y += 28;
    }
    const QString figure =
        credits ? QStringLiteral("Credits (with the win to collect)") : QStringLiteral("Return");
    text(QRectF(40, std::min(y, 500.0), 720, 24),
         QStringLiteral("%1: before %2, after %3").arg(figure).arg(g->creditsBefore).arg(g->creditsAfter), 17,
         true, kGold);
}

}  // namespace marroway
