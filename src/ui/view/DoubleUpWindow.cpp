// The double-up screen's window.
#include "ui/view/DoubleUpWindow.h"

#include <algorithm>

#include "gamble/doubleUp.h"

namespace marroway {

namespace {
QString suitKey(int16_t suit) {
    return QString::fromUtf8(Suits::kKeys[static_cast<size_t>(std::clamp<int>(suit, 0, 3))]);
}

QString text(const char* s) {
    return QString::fromUtf8(s);
}

constexpr QRectF kCard(344, 195, 141, 200);
constexpr double kIconX[10] = {359, 399, 439, 479, 519, 559, 599, 639, 680, 718};
}  // namespace

DoubleUpWindow::DoubleUpWindow(doubleUp& model, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Qt::black, parent, Qt::Window | Qt::FramelessWindowHint), model_(model) {
    setWindowTitle(text(doubleUp::kCaption));
}

std::vector<DoubleUpWindow::Control> DoubleUpWindow::controls() const {
    const doubleUpView& v = model_.view();
    doubleUp& m = model_;
    // A disabled choice shows the same picture as an enabled one.
    return {
        {"red",
         QRectF(92, 456, 142, 35),
         QStringLiteral("ui/btn-red"),
         v.red.visible,
         v.red.enabled,
         [&m] { m.red_Click(); },
         {Qt::Key_R}},
        {"black",
         QRectF(600, 456, 142, 33),
         QStringLiteral("ui/btn-black"),
         v.black.visible,
         v.black.enabled,
         [&m] { m.black_Click(); },
         {Qt::Key_B}},
        {"heart",
         QRectF(92, 520, 63, 33),
         QStringLiteral("ui/btn-hearts"),
         v.heart.visible,
         v.heart.enabled,
         [&m] { m.heart_Click(); },
         {Qt::Key_H}},
        {"diamond",
         QRectF(174, 520, 63, 33),
         QStringLiteral("ui/btn-diamonds"),
         v.diamond.visible,
         v.diamond.enabled,
         [&m] { m.diamond_Click(); },
         {Qt::Key_D}},
        {"spade",
         QRectF(600, 520, 63, 33),
         QStringLiteral("ui/btn-spades"),
         v.spade.visible,
         v.spade.enabled,
         [&m] { m.spade_Click(); },
         {Qt::Key_S}},
        {"club",
         QRectF(677, 520, 63, 33),
         QStringLiteral("ui/btn-clubs"),
         v.club.visible,
         v.club.enabled,
         [&m] { m.club_Click(); },
         {Qt::Key_C}},
        {"back",
         QRectF(324, 515, 185, 41),
         QStringLiteral("ui/btn-takewin"),
         v.back.visible,
         v.back.enabled,
         [&m] { m.back_Click(); },
         {Qt::Key_T}},
    };
}

std::vector<DisplayItem> DoubleUpWindow::items() const {
    using Item = DisplayItem;
    const doubleUpView& v = model_.view();
    const DisplayFont caption = DisplayFont::points(15.75, false);
    const DisplayFont figure = DisplayFont::points(24, false);
    const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<Item> all;
    all.push_back(
        Item::text(QRectF(205, 26, 417, 25), leftMiddle, text(doubleUp::kInstruction), caption, Qt::white));
    all.push_back(Item::art(QRectF(30, 113, 758, 24), QStringLiteral("ui/bluebar")));
    all.push_back(Item::text(QRectF(164, 113, 153, 25), Qt::AlignCenter, text(doubleUp::kHistoryCaption),
                             caption, Qt::white));
    for (int i = 0; i <= 9; ++i) {
        const HistorySlot& slot = v.Icons(i);
        if (slot.visible)
            all.push_back(
                Item::art(QRectF(kIconX[i], 113, 29, 29), QStringLiteral("ui/suits/") + suitKey(slot.suit)));
    }

    const int16_t shown = v.cardShown();
    all.push_back(Item::art(
        kCard, shown < 0 ? QStringLiteral("ui/cards/back") : QStringLiteral("ui/cards/") + suitKey(shown)));
    if (v.lblWin.visible)
        all.push_back(Item::text(QRectF(320, 275, 185, 41), Qt::AlignCenter, text(doubleUp::kWinText),
                                 DisplayFont::points(26.25, true), QColor(255, 192, 128)));

    all.push_back(
        Item::text(QRectF(90, 263, 153, 25), leftMiddle, text(doubleUp::kAmountCaption), caption, Qt::white));
    all.push_back(Item::text(QRectF(98, 320, 129, 33), Qt::AlignCenter,
                             QString::fromStdString(v.amountBetText()), figure, Qt::white));
    all.push_back(
        Item::text(QRectF(601, 264, 145, 25), leftMiddle, text(doubleUp::kToWinCaption), caption, Qt::white));
    if (v.lblSuit.visible)
        all.push_back(Item::text(QRectF(605, 289, 129, 25), Qt::AlignCenter, text(doubleUp::kSuitCaption),
                                 caption, Qt::white));
    if (v.lblRedBlack.visible)
        all.push_back(Item::text(QRectF(598, 288, 145, 25), Qt::AlignCenter, text(doubleUp::kRedBlackCaption),
                                 caption, Qt::white));
    all.push_back(Item::text(QRectF(604, 320, 129, 33), Qt::AlignCenter,
                             QString::fromStdString(v.lblFlashText()), figure, Qt::white));
    return all;
}

void DoubleUpWindow::refresh() {
    const bool open = model_.view().visible;
    if (open && !isVisible()) {
        if (parentWidget()) cover(*parentWidget());
        raise();
        activateWindow();
    } else if (!open && isVisible()) {
        hide();
    }
    repaintIfChanged();
}

}  // namespace marroway
