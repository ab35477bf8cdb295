// The double-up screen's window.
#include "ui/view/DoubleUpWindow.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "gamble/doubleUp.h"
#include "ui/Language.h"
#include "ui/view/Art.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

namespace marroway {

using namespace Layout::DoubleUp;
using Keys::Action;

namespace {
// The double-up's captions, in the player's language.
QString text(const char* s) {
    // items() comes through here at each call, so its captions are asked for anew every time.
    return Language::caption(s);
}

}  // namespace

// The window keeps references to the model, the art and the display settings, so all three must
// outlive it.
DoubleUpWindow::DoubleUpWindow(doubleUp& model, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Palette::kBlack, parent, Qt::Window | Qt::FramelessWindowHint),
      model_(model) {
    // The title is asked for only once, here, unlike the captions in items().
    setWindowTitle(text(doubleUp::kCaption));
}

// Builds the list from the model's present view, so a change of a flag there shows up at the next
// paint, click or change check without any state kept here.
std::vector<DoubleUpWindow::Control> DoubleUpWindow::controls() const {
    const doubleUpView& v = model_.view();
    // The handlers capture the model itself and not this window or the view, so a copied handler
    // stays valid as long as the model does.
    doubleUp& m = model_;
    // A disabled choice (from a guess until the card turns back) shows its face greyed.
    const auto choice = [](std::string name, const QRectF& r, const char* face, const marroway::Control& c,
                           std::function<void()> click, Action action) {
        // A disabled choice keeps its face name although paintAll will not draw it: the custom id
        // sends the control to drawCustom, which looks the face up again. An enabled one has id 0
        // and gets its face drawn directly.
        return Control{std::move(name),
                       r,
                       QString::fromUtf8(face),
                       c.visible,
                       c.enabled,
                       std::move(click),
                       Keys::keysFor(Keys::Screen::DoubleUp, action),
                       c.enabled ? 0 : kGreyed};
    };
    // Side -1 holds red, hearts and diamonds, side 1 black, spades and clubs. The last entry sets
    // no custom id, so its face is drawn the same whether enabled or not.
    return {
        choice(
            "red", colourButton(-1), "ui/btn-red", v.red, [&m] { m.red_Click(); }, Action::Red),
        choice(
            "black", colourButton(1), "ui/btn-black", v.black, [&m] { m.black_Click(); }, Action::Black),
        choice(
            "heart", suitButton(-1, 0), "ui/btn-hearts", v.heart, [&m] { m.heart_Click(); }, Action::Hearts),
        choice(
            "diamond", suitButton(-1, 1), "ui/btn-diamonds", v.diamond, [&m] { m.diamond_Click(); },
            Action::Diamonds),
        choice(
            "spade", suitButton(1, 0), "ui/btn-spades", v.spade, [&m] { m.spade_Click(); }, Action::Spades),
        choice(
            "club", suitButton(1, 1), "ui/btn-clubs", v.club, [&m] { m.club_Click(); }, Action::Clubs),
        {"back", kTakeWin, QStringLiteral("ui/btn-takewin"), v.back.visible, v.back.enabled,
         [&m] { m.back_Click(); }, Keys::keysFor(Keys::Screen::DoubleUp, Action::TakeWin)},
    };
}

void DoubleUpWindow::drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect&) {
    if (id != kGreyed) return;
    // The face in grey, faded into the black: plainly not to be pressed.
    const QRect r = deviceRect(displayRect);
    if (r.isEmpty()) return;
    // Only the id and the rectangle are passed in, so the control is found again by its rectangle.
    // This needs the same exact values from controls() each time, and a different rectangle for
    // each choice.
    for (const Control& c : controls()) {
        if (c.rect != displayRect) continue;
        const qreal dpr = devicePixelRatioF();
        QImage grey = art_.pixmap(c.face, (QSizeF(r.size()) * dpr).toSize()).toImage();
        // The loop below reads each row as QRgb values, which needs this 32-bit format; as it is
        // not premultiplied, the grey comes from the true colours even at half-transparent edges.
        grey = grey.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // qGray weighs the channels 11, 16 and 5 out of 32, so pure red becomes 87. The
                // alpha is kept, so the button's outline stays as it was.
                const int g = qGray(line[x]);
                line[x] = qRgba(g, g, g, qAlpha(line[x]));
            }
        }
        grey.setDevicePixelRatio(dpr);
        // Over black, a grey of 200 shows as 70. The opacity needs no reset because paintAll
        // restores the painter after this call.
        p.setOpacity(0.35);
        p.drawImage(r.topLeft(), grey);
        return;
    }
}

// Builds everything below the controls, back to front: each plate or picture must be added before
// the text that lies on it.
std::vector<DisplayItem> DoubleUpWindow::items() const {
    using Item = DisplayItem;
    const doubleUpView& v = model_.view();
    // These come to 21 and 32 display pixels.
    const DisplayFont caption = DisplayFont::points(15.75, false);
    const DisplayFont figure = DisplayFont::points(24, false);
    std::vector<Item> all;
    const QColor white = Palette::kWhite;
    all.push_back(Item::text(kInstruction, Qt::AlignCenter, text(doubleUp::kInstruction), caption, white));

    // The history row: the bar, its caption on a plate of its own, the cards.
    all.push_back(Item::art(kHistoryBar, QStringLiteral("ui/bluebar")));
    const Item history =
        Item::text(kHistoryCaption, Qt::AlignCenter, text(doubleUp::kHistoryCaption), caption, white);
    // Only the plate's left and right come from the measured caption, 9 pixels beyond it on each
    // side. The next two lines fix its height at 20, whatever the font or language.
    Item plate = Item::plateFor(history, Palette::kHistoryPlate, Palette::kHistoryPlateEdge, 9, 0);
    plate.rect.setTop(115);
    plate.rect.setBottom(135);
    all.push_back(plate);
    all.push_back(history);
    for (int i = 0; i <= 9; ++i) {
        const HistorySlot& slot = v.Icons(i);
        // A hidden slot is skipped, not closed up: the icon's place depends on its index, so the
        // others stay where they are.
        if (slot.visible) all.push_back(Item::art(historyIcon(i), ArtNames::suitIcon(slot.suit)));
    }

    // The two panels, each above its column of choices.
    for (int side : {-1, 1})
        all.push_back(Item::plate(panel(side), Palette::kPanelFill, Palette::kPanelEdge));
    const auto inColumn = inPanel;
    all.push_back(
        Item::text(inColumn(-1, 263, 25), Qt::AlignCenter, text(doubleUp::kAmountCaption), caption, white));
    // The amounts come from the view as ready text and so do not pass through the captions. As the
    // text is part of the item, a new amount is enough to cause a repaint.
    all.push_back(Item::text(inColumn(-1, 320, 33), Qt::AlignCenter,
                             QString::fromStdString(v.amountBetText()), figure, white));
    all.push_back(
        Item::text(inColumn(1, 264, 25), Qt::AlignCenter, text(doubleUp::kToWinCaption), caption, white));
    // This caption and the next follow separate flags of the view and sit almost at the same
    // height, 289 and 288.
    if (v.lblSuit.visible)
        all.push_back(
            Item::text(inColumn(1, 289, 25), Qt::AlignCenter, text(doubleUp::kSuitCaption), caption, white));
    if (v.lblRedBlack.visible)
        all.push_back(Item::text(inColumn(1, 288, 25), Qt::AlignCenter, text(doubleUp::kRedBlackCaption),
                                 caption, white));
    all.push_back(Item::text(inColumn(1, 320, 33), Qt::AlignCenter, QString::fromStdString(v.lblFlashText()),
                             figure, white));

    const int16_t shown = v.cardShown();
    // The card is listed at every call, and its picture's name is the item's content, so a turned
    // card is noticed as soon as that name changes.
    all.push_back(Item::art(kCard, ArtNames::card(shown)));
    if (v.lblWin.visible) {
        // Over the card's light face the win's colour needs a dark plate to read.
        const Item win = Item::text(kWin, Qt::AlignCenter, text(doubleUp::kWinText),
                                    DisplayFont::points(26.25, true), Palette::kWinText);
        // The plate is measured from the win text, then added before it and after the card, so it
        // covers the card but not the words.
        all.push_back(Item::plateFor(win, Palette::kWinPlate, Palette::kWinText, 10, 2));
        all.push_back(win);
    }
    return all;
}

}  // namespace marroway
