// The score card window.
#include "ui/view/ScoreCardWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "math/Scoring.h"
#include "reels/WinLines.h"
#include "screens/frmScoreCard.h"
#include "ui/Language.h"
#include "ui/view/Art.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

namespace marroway {

namespace {
// Shows the score card as one 800 x 600 picture with two pages, the pay table and the pay lines,
// and draws the buttons over it. items() picks the page from linesPage_ and controls() supplies
// the two buttons. Their ids come back to drawCustom(), which scales the painter and hands over to
// the page or button drawing. What is shown, the rows, rules and visibility, is read from the
// card's view(), while window events and clicks go back to the card through its Form_ and
// Command2_ methods. Only the choice of page is kept here.
constexpr double kWidth = frmScoreCardView::kPictureWidth, kHeight = frmScoreCardView::kPictureHeight;
constexpr QColor kGold = Palette::kGold;

QFont cardFont(int pixels, bool bold) {
    return DisplayFont{pixels, bold}.font();
}

QRectF rectOf(const PictureRect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

constexpr QRectF kPagePlace = Layout::ScoreCard::kPageButton;
// The page button's captions, by the page it turns to.
QString linesCaption() {
    return QCoreApplication::translate("ScoreCard", "Pay Lines");
}
QString tableCaption() {
    return QCoreApplication::translate("ScoreCard", "Pay Table");
}

// The framed panel around the scatter's row, with room for its title and
// note, and as wide as the rules' frame above it so that their edges line up.
QRectF scatterPanel(const ScoreCardRow& row, const QRectF& rules) {
    // The 26 pixels added above and below hold the texts that drawPicture() puts there: the title
    // takes 4 to 22 below the panel's top, the note 22 to 4 above its bottom. A row spanning 480
    // to 550 gives a panel from 454 to 576. A change to 26 has to keep room for both.
    const QRectF around = rectOf(row.picture).united(rectOf(row.text)).adjusted(0, -26, 0, 26);
    return QRectF(rules.left(), around.top(), rules.width(), around.height());
}
}  // namespace

// The window is frameless, so nothing but its own controls and keys offers a way out. While it is
// open, application modality keeps input from the program's other windows.
ScoreCardWindow::ScoreCardWindow(frmScoreCard& card, Art& art, modRes& display, QWidget* parent)
    : DisplayWindow(art, display, Palette::kBlack, parent, Qt::Dialog | Qt::FramelessWindowHint),
      card_(card) {
    setWindowTitle(Language::caption(frmScoreCard::kCaption));
    setWindowModality(Qt::ApplicationModal);
}

std::vector<ScoreCardWindow::Control> ScoreCardWindow::controls() const {
    const frmScoreCardView& v = card_.view();
    // The exit action refers to the card itself and not to a copy, so the card must outlive the
    // controls returned here.
    frmScoreCard& card = card_;
    // The button belongs to the picture: it is cut off at the picture's right edge.
    const QRectF inPicture = rectOf(v.Command2).intersected(QRectF(0, 0, kWidth, kHeight));
    // controls() is const, but turning the page changes linesPage_. The action therefore holds a
    // non-const pointer, and the change happens when the action runs, not while the list is built.
    auto* self = const_cast<ScoreCardWindow*>(this);
    // Both captions are left empty because drawButton() paints them. Both controls depend on
    // pictureVisible, so they go together with the picture. The page button's name follows
    // linesPage_ and tells the page it leads to, not the one on show.
    return {{"Command2", inPicture, QString(), v.pictureVisible, true, [&card] { card.Command2_Click(); },
             Keys::keysFor(Keys::Screen::ScoreCard, Keys::Action::Close), kExitButton},
            {linesPage_ ? "PayTable" : "PayLines", kPagePlace, QString(), v.pictureVisible, true,
             [self] { self->linesPage_ = !self->linesPage_; },
             Keys::keysFor(Keys::Screen::ScoreCard, Keys::Action::TurnPage), kPageButton}};
}

std::vector<DisplayItem> ScoreCardWindow::items() const {
    // The picture shows while the window is active; a black screen while another has the focus.
    if (!card_.view().pictureVisible) return {};
    // The id chosen here is what drawCustom() gets back, so this one line decides which page is
    // painted.
    return {DisplayItem::drawing(linesPage_ ? kLines : kPicture, QRectF(0, 0, kWidth, kHeight))};
}

void ScoreCardWindow::drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect&) {
    p.setRenderHint(QPainter::Antialiasing);
    toDisplayPixels(p);
    p.setClipRect(QRectF(0, 0, kWidth, kHeight));
    if (id == kPicture) drawPicture(p);
    if (id == kLines) drawLines(p);
    if (id == kExitButton) drawCardButton(p, displayRect, Language::caption(frmScoreCard::kExitText));
    if (id == kPageButton) drawCardButton(p, displayRect, linesPage_ ? tableCaption() : linesCaption());
}

void ScoreCardWindow::drawCardButton(QPainter& p, const QRectF& r, const QString& caption) {
    const QRectF face = drawButtonFace(p, r);
    // One caption size for both buttons: the largest up to 13 px at which every
    // caption keeps a margin inside the narrower face.
    const double room = std::min(face.width(), kPagePlace.width() - 2) - 10;
    int pixels = 13;
    for (; pixels > 9; --pixels) {
        const QFontMetricsF m(cardFont(pixels, true));
        double widest = 0;
        for (const QString& c : {Language::caption(frmScoreCard::kExitText), linesCaption(), tableCaption()})
            widest = std::max(widest, m.horizontalAdvance(c));
        if (widest <= room) break;
    }
    p.setFont(cardFont(pixels, true));
    p.setPen(Palette::kWhite);
    p.drawText(face, Qt::AlignCenter, caption);
}

void ScoreCardWindow::drawLines(QPainter& p) {
    // The nine lines, three to a row, each on the 5 x 3 window of the reels
    // beside its marker, in the colour the game draws it in.
    p.setFont(cardFont(17, true));
    p.setPen(kGold);
    p.drawText(QRectF(0, 10, kWidth, 26), Qt::AlignHCenter | Qt::AlignVCenter,
               QCoreApplication::translate("ScoreCard", "PAY LINES"));

    const LineTable rows = Scoring::makeLineRows();
    // With these sizes the grid is 172 x 102 and a block, marker included, is 217 wide. Three
    // blocks leave 149 of the 800 pixels, so each of the four spaces is 37.25.
    constexpr double kCell = 32, kGap = 3, kMarkerGap = 10, kPad = 8;
    constexpr QSizeF kMarker(35, 42);
    const double gridWidth = 5 * kCell + 4 * kGap, gridHeight = 3 * kCell + 2 * kGap;
    const double blockWidth = kMarker.width() + kMarkerGap + gridWidth;
    const double across = (kWidth - 3 * blockWidth) / 4;  // margins and gaps alike
    // Used only to size the marker pixmaps. Positions need no scaling here, as the painter already
    // carries it.
    const double s = scale();
    for (int16_t line = 1; line <= 9; ++line) {
        const int column = (line - 1) % 3, row = (line - 1) / 3;
        const double left = across + column * (blockWidth + across);
        const double top = 56 + row * 150;
        const QRectF panel(left - kPad, top - kPad, blockWidth + 2 * kPad, gridHeight + 2 * kPad);
        p.setPen(QPen(Palette::kCardPanelEdge, 1));
        p.setBrush(Palette::kCardPanel);
        p.drawRoundedRect(panel, 8, 8);

        const QRectF marker(QPointF(left, top + (gridHeight - kMarker.height()) / 2), kMarker);
        // The pixmap is asked for in device pixels, so it is not enlarged when drawn into the 35 x
        // 42 place. At a scale of 1.5 that is 53 x 63, the half being rounded up.
        const QSize device(static_cast<int>(std::lround(kMarker.width() * s)),
                           static_cast<int>(std::lround(kMarker.height() * s)));
        const QPixmap& pm = art_.pixmap(ArtNames::payMarker(line, true), device);
        p.drawPixmap(marker, pm, QRectF(pm.rect()));

        const Rgb rgb = WinLines::WinLineColour(line);
        const QColor colour(rgb.r, rgb.g, rgb.b);
        const double gridLeft = left + kMarker.width() + kMarkerGap;
        // Reels and rows count from 1, as they do in the line table, so the first cell lies
        // exactly at gridLeft and top.
        const auto cell = [&](int reel, int r) {
            return QRectF(gridLeft + (reel - 1) * (kCell + kGap), top + (r - 1) * (kCell + kGap), kCell,
                          kCell);
        };
        // Collects the centre of the line's cell on each reel. The reels are the outer loop, so
        // the points come in order from left to right and the polyline does not double back.
        QPolygonF path;
        for (int reel = 1; reel <= 5; ++reel) {
            for (int r = 1; r <= 3; ++r) {
                const bool on = rows(line, static_cast<int16_t>(reel)) == r;
                p.setPen(Qt::NoPen);
                // The line's own cells get its colour at an alpha of 90 out of 255, so the panel
                // still shows through beneath the line.
                p.setBrush(on ? QColor(colour.red(), colour.green(), colour.blue(), 90) : Palette::kCardCell);
                p.drawRoundedRect(cell(reel, r), 4, 4);
                if (on) path << cell(reel, r).center();
            }
        }
        // The path is drawn after all the cells, or later cells would cover it. The 7 pixel shadow
        // goes first and the 4 pixel line on top, which leaves 1.5 pixels of shadow on each side.
        p.setPen(QPen(Palette::kCardLineShadow, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(path);
        p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(path);
    }

    p.setFont(cardFont(13, false));
    p.setPen(Palette::kCardNote);
    p.drawText(QRectF(12, 496, 776, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QCoreApplication::translate("ScoreCard",
                                           "A line pays for symbols in a row from the leftmost reel. "
                                           "The lines played are the first 1, 3, 5, 7 or 9."));

    // The keys, in a panel beside the buttons.
    const QRectF keys(across - kPad, 530, kPagePlace.left() - 12 - (across - kPad), 64);
    p.setPen(QPen(Palette::kCardPanelEdge, 1));
    p.setBrush(Palette::kCardPanel);
    p.drawRoundedRect(keys, 8, 8);
    // The largest size up to 12 px at which the whole table fits the panel.
    const QRectF room = keys.adjusted(12, 4, -8, -4);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    const QString help = Keys::cardText();
    int pixels = 12;
    // The text is measured with the same flags and width as it is drawn with, so the wrapping
    // agrees. The room is 56 high, and 8 pixels is the floor, taken without measuring.
    for (; pixels > 8; --pixels) {
        const QFontMetricsF m(cardFont(pixels, false));
        if (m.boundingRect(room, flags, help).height() <= room.height()) break;
    }
    p.setFont(cardFont(pixels, false));
    p.setPen(Palette::kCardKeys);
    p.drawText(room, flags, help);
}

void ScoreCardWindow::closeEvent(QCloseEvent* event) {
    // However the window goes, the card is closed as its button closes it.
    if (!card_.view().closed) card_.Command2_Click();
    event->accept();
    closed();
}

void ScoreCardWindow::resizeEvent(QResizeEvent* event) {
    // A resize while the picture is hidden must not activate the card. Nothing is lost by skipping
    // it, as the next activation passes the size the window has then.
    if (card_.view().pictureVisible) card_.Form_Activate(width(), height());
    DisplayWindow::resizeEvent(event);
}

void ScoreCardWindow::showEvent(QShowEvent* event) {
    // Shown is activated, as the window system activates a new window here on
    // X11. A Wayland compositor may not (a headless one never does, others
    // refuse to let a window take the focus): the card then shows and is
    // clicked all the same, and only a real loss of the activation hides it.
    card_.Form_Activate(width(), height());
    DisplayWindow::showEvent(event);
    repaintIfChanged();
}

void ScoreCardWindow::changeEvent(QEvent* event) {
    // The event does not say which way the activation went, so the window is asked. Where a new
    // window is activated when shown, Form_Activate() runs both from showEvent() and from here, so
    // it has to bear being repeated.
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
    p.setPen(Palette::kCardHeading);
    p.drawText(QRectF(12, 2, 508, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("ScoreCard", "Line pays, times the bet per line"));

    p.setFont(cardFont(11, false));
    p.setPen(Palette::kCardHeading);
    p.drawText(
        QRectF(12, 578, 560, 20), Qt::AlignLeft | Qt::AlignVCenter,
        QCoreApplication::translate("ScoreCard", "The pay lines and the keys: \u201cPay Lines\u201d or P"));

    for (size_t i = 0; i < v.rows.size(); ++i) {
        const ScoreCardRow& row = v.rows[i];
        QRectF picture = rectOf(row.picture), text = rectOf(row.text);
        if (row.anywhere) {
            // The scatter's panel: pays on the total bet, anywhere in view.
            const QRectF panel = scatterPanel(row, rectOf(v.rulesBox));
            // In the scatter's row the model's horizontal places are replaced: the picture starts
            // 10 inside the panel and the text fills the rest up to 4 from its right edge.
            // Vertical places stay, since the panel was built around them.
            picture.moveLeft(panel.left() + 10);
            text = QRectF(picture.right() + 10, text.top(), panel.right() - 4 - (picture.right() + 10),
                          text.height());
            QLinearGradient g(panel.topLeft(), panel.bottomLeft());
            g.setColorAt(0, Palette::kScatterPanelTop);
            g.setColorAt(1, Palette::kScatterPanelBottom);
            p.setBrush(g);
            p.setPen(QPen(kGold, frmScoreCard::kRulesFrameWidth));
            p.drawRoundedRect(panel, 10, 10);
            p.setFont(cardFont(13, true));
            p.setPen(kGold);
            p.drawText(QRectF(panel.left(), panel.top() + 4, panel.width(), 18), Qt::AlignHCenter,
                       QCoreApplication::translate("ScoreCard", "SCATTER: ANYWHERE IN VIEW"));
            p.setFont(cardFont(11, false));
            p.setPen(Palette::kCardNote);
            p.drawText(QRectF(panel.left(), panel.bottom() - 22, panel.width(), 18), Qt::AlignHCenter,
                       QCoreApplication::translate("ScoreCard", "times the total bet"));
        } else if (i % 6 != 5) {
            p.setPen(QPen(Palette::kCardRule, 1));
            p.drawLine(QPointF(picture.left(), text.bottom()), QPointF(text.right(), text.bottom()));
        }
        const QSize device(static_cast<int>(std::lround(picture.width() * s)),
                           static_cast<int>(std::lround(picture.height() * s)));
        const QPixmap& pm = art_.pixmap(ArtNames::symbol(row.symbol), device);
        p.drawPixmap(picture, pm, QRectF(pm.rect()));

        // One line a pay, the largest count first, centred in the text's place.
        const double line = 19;
        // Three pays need 57 pixels, so in a place 95 high the first line starts 19 below its top.
        // More lines than fit spread evenly over both edges.
        double y = text.top() + (text.height() - line * static_cast<double>(row.pays.size())) / 2;
        for (const auto& pay : row.pays) {
            p.setFont(cardFont(15, true));
            p.setPen(Palette::kCardCount);
            const QString count = row.anywhere
                                      ? QCoreApplication::translate("ScoreCard", "any %1").arg(pay.count)
                                      : QString::number(pay.count);
            p.drawText(QRectF(text.left(), y, 60, line), Qt::AlignLeft | Qt::AlignVCenter, count);
            p.setPen(kGold);
            p.drawText(QRectF(text.left(), y, text.width() - 8, line), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(pay.multiplier));
            y += line;
        }
    }

    // The rules, in a pink frame that ends above the scatter's panel.
    QRectF box = rectOf(v.rulesBox);
    // The panel has the rules box's own left edge and width, so only their heights decide whether
    // they meet. A panel starting at 454 inside the box makes the box end at 446. This must come
    // before the frame is drawn.
    for (const ScoreCardRow& row : v.rows) {
        const QRectF panel = scatterPanel(row, rectOf(v.rulesBox));
        if (row.anywhere && panel.intersects(box)) box.setBottom(panel.top() - 8);
    }
    const Rgb pink = frmScoreCard::kRulesFrame;
    p.setPen(QPen(QColor(pink.r, pink.g, pink.b), frmScoreCard::kRulesFrameWidth));
    p.setBrush(Palette::kRulesFill);
    p.drawRoundedRect(box, 10, 10);
    p.setFont(cardFont(17, true));
    p.setPen(QColor(pink.r, pink.g, pink.b));
    p.drawText(QRectF(box.left(), box.top() + 8, box.width(), 24), Qt::AlignHCenter,
               QCoreApplication::translate("ScoreCard", "RULES"));
    // The font is set before the loop because boundingRect() measures with the painter's current
    // font.
    p.setFont(cardFont(13, false));
    // The title's band ends 32 below the top of the box, which leaves 10 before the first rule.
    double y = box.top() + 42;
    for (const Message& rule : v.rules) {
        const QString text = Language::say(rule);
        const QRectF area(box.left() + 26, y, box.width() - 38, 80);
        const QRectF used = p.boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        p.setBrush(QColor(pink.r, pink.g, pink.b));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(box.left() + 15, y + 8), 3.5, 3.5);
        p.setPen(Palette::kWhite);
        p.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        // Each rule moves the next one down by its wrapped height plus 9, so a rule of 32 pixels
        // puts the next 41 lower. Longer translations push the later rules down.
        y += used.height() + 9;
    }
}

}  // namespace marroway
