// The double-up screen's window.
#include "ui/view/DoubleUpWindow.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "gamble/doubleUp.h"
#include "ui/view/Art.h"

namespace marroway {

namespace {
QString text(const char* s) {
    return QString::fromUtf8(s);
}

// The screen is laid out about its middle, x = 400: the card, and the two
// columns of choices (red above hearts and diamonds, black above spades and
// clubs) mirrored at kColumn either side, each pair of suits as wide as the
// colour button above it.
constexpr double kMiddle = 400, kColumn = 254;
constexpr QSizeF kColourButton(142, 35), kSuitButton(63, 35);
constexpr double kColourTop = 456, kSuitTop = 520, kSuitGap = 16;
constexpr QRectF kCard(kMiddle - 141 / 2.0, 195, 141, 200);
constexpr double kIconX[10] = {359, 399, 439, 479, 519, 559, 599, 639, 680, 718};

QRectF colourButton(int side) {
    const double centre = kMiddle + side * kColumn;
    return QRectF(QPointF(centre - kColourButton.width() / 2, kColourTop), kColourButton);
}

QRectF suitButton(int side, int which) {
    const QRectF above = colourButton(side);
    const double left = above.left() + which * (kSuitButton.width() + kSuitGap);
    return QRectF(QPointF(left, kSuitTop), kSuitButton);
}

// Text colours and what stands behind them (WCAG contrast, scripts/contrast.py):
// white on black 21:1; white on the caption plate of the history bar 17.5:1
// (on the bar itself it would be 1.6:1 at its light top); "YOU WIN!!!" in its
// own colour on its plate 11.9:1 (over the card it would be 1.6:1); the
// captions and figures on their panels 19.2:1. The button faces' own texts:
// "Red" 4.7:1 or more, "Black" 8.8:1, "Take Win" 4.9:1 or more.
const QColor kPanelFill(18, 14, 8), kPanelEdge(150, 118, 50);
const QColor kHistoryPlate(8, 22, 66), kHistoryPlateEdge(120, 170, 240);
const QColor kWinPlate(34, 8, 0), kWinColour(255, 192, 128);
}  // namespace

DoubleUpWindow::DoubleUpWindow(doubleUp& model, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Qt::black, parent, Qt::Window | Qt::FramelessWindowHint), model_(model) {
    setWindowTitle(text(doubleUp::kCaption));
}

std::vector<DoubleUpWindow::Control> DoubleUpWindow::controls() const {
    const doubleUpView& v = model_.view();
    doubleUp& m = model_;
    // A disabled choice (from a guess until the card turns back) shows its face greyed.
    const auto choice = [](std::string name, const QRectF& r, const char* face, const marroway::Control& c,
                           std::function<void()> click, int key) {
        return Control{std::move(name),  r,     QString::fromUtf8(face), c.visible, c.enabled,
                       std::move(click), {key}, c.enabled ? 0 : kGreyed};
    };
    return {
        choice(
            "red", colourButton(-1), "ui/btn-red", v.red, [&m] { m.red_Click(); }, Qt::Key_R),
        choice(
            "black", colourButton(1), "ui/btn-black", v.black, [&m] { m.black_Click(); }, Qt::Key_B),
        choice(
            "heart", suitButton(-1, 0), "ui/btn-hearts", v.heart, [&m] { m.heart_Click(); }, Qt::Key_H),
        choice(
            "diamond", suitButton(-1, 1), "ui/btn-diamonds", v.diamond, [&m] { m.diamond_Click(); },
            Qt::Key_D),
        choice(
            "spade", suitButton(1, 0), "ui/btn-spades", v.spade, [&m] { m.spade_Click(); }, Qt::Key_S),
        choice(
            "club", suitButton(1, 1), "ui/btn-clubs", v.club, [&m] { m.club_Click(); }, Qt::Key_C),
        {"back",
         QRectF(kMiddle - 185 / 2.0, 515, 185, 41),
         QStringLiteral("ui/btn-takewin"),
         v.back.visible,
         v.back.enabled,
         [&m] { m.back_Click(); },
         {Qt::Key_T}},
    };
}

void DoubleUpWindow::drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect&) {
    if (id != kGreyed) return;
    // The face in grey, faded into the black: plainly not to be pressed.
    const QRect r = deviceRect(displayRect);
    if (r.isEmpty()) return;
    for (const Control& c : controls()) {
        if (c.rect != displayRect) continue;
        const qreal dpr = devicePixelRatioF();
        QImage grey = art_.pixmap(c.face, (QSizeF(r.size()) * dpr).toSize()).toImage();
        grey = grey.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const int g = qGray(line[x]);
                line[x] = qRgba(g, g, g, qAlpha(line[x]));
            }
        }
        grey.setDevicePixelRatio(dpr);
        p.setOpacity(0.35);
        p.drawImage(r.topLeft(), grey);
        return;
    }
}

std::vector<DisplayItem> DoubleUpWindow::items() const {
    using Item = DisplayItem;
    const doubleUpView& v = model_.view();
    const DisplayFont caption = DisplayFont::points(15.75, false);
    const DisplayFont figure = DisplayFont::points(24, false);
    std::vector<Item> all;
    all.push_back(Item::text(QRectF(kMiddle - 417 / 2.0, 26, 417, 25), Qt::AlignCenter,
                             text(doubleUp::kInstruction), caption, Qt::white));

    // The history row: the bar, its caption on a plate of its own, the cards.
    all.push_back(Item::art(QRectF(kMiddle - 758 / 2.0, 113, 758, 24), QStringLiteral("ui/bluebar")));
    const Item history = Item::text(QRectF(164, 113, 153, 25), Qt::AlignCenter,
                                    text(doubleUp::kHistoryCaption), caption, Qt::white);
    Item plate = Item::plateFor(history, kHistoryPlate, kHistoryPlateEdge, 9, 0);
    plate.rect.setTop(115);
    plate.rect.setBottom(135);
    all.push_back(plate);
    all.push_back(history);
    for (int i = 0; i <= 9; ++i) {
        const HistorySlot& slot = v.Icons(i);
        if (slot.visible)
            all.push_back(Item::art(QRectF(kIconX[i], 113, 29, 29), ArtNames::suitIcon(slot.suit)));
    }

    // The two panels, each above its column of choices.
    for (int side : {-1, 1}) {
        const double centre = kMiddle + side * kColumn;
        all.push_back(Item::plate(QRectF(centre - 86, 256, 172, 106), kPanelFill, kPanelEdge));
    }
    const auto inColumn = [](int side, double top, double height) {
        const double centre = kMiddle + side * kColumn;
        return QRectF(centre - 80, top, 160, height);
    };
    all.push_back(Item::text(inColumn(-1, 263, 25), Qt::AlignCenter, text(doubleUp::kAmountCaption), caption,
                             Qt::white));
    all.push_back(Item::text(inColumn(-1, 320, 33), Qt::AlignCenter,
                             QString::fromStdString(v.amountBetText()), figure, Qt::white));
    all.push_back(
        Item::text(inColumn(1, 264, 25), Qt::AlignCenter, text(doubleUp::kToWinCaption), caption, Qt::white));
    if (v.lblSuit.visible)
        all.push_back(Item::text(inColumn(1, 289, 25), Qt::AlignCenter, text(doubleUp::kSuitCaption), caption,
                                 Qt::white));
    if (v.lblRedBlack.visible)
        all.push_back(Item::text(inColumn(1, 288, 25), Qt::AlignCenter, text(doubleUp::kRedBlackCaption),
                                 caption, Qt::white));
    all.push_back(Item::text(inColumn(1, 320, 33), Qt::AlignCenter, QString::fromStdString(v.lblFlashText()),
                             figure, Qt::white));

    const int16_t shown = v.cardShown();
    all.push_back(Item::art(kCard, ArtNames::card(shown)));
    if (v.lblWin.visible) {
        // Over the card's light face the win's colour needs a dark plate to read.
        const Item win = Item::text(QRectF(kMiddle - 185 / 2.0, 275, 185, 41), Qt::AlignCenter,
                                    text(doubleUp::kWinText), DisplayFont::points(26.25, true), kWinColour);
        all.push_back(Item::plateFor(win, kWinPlate, kWinColour, 10, 2));
        all.push_back(win);
    }
    return all;
}

}  // namespace marroway
