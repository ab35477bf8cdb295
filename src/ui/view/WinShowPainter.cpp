// The show of a game's win, painted over the reels.
#include "ui/view/WinShowPainter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Constants.h"
#include "play/Form1.h"
#include "reels/WinLines.h"
#include "ui/view/GameWindow.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

namespace marroway {

namespace {
// The reel window in display pixels, and one cell of it.
constexpr QRectF kReels = Layout::Game::kTarget;
QRectF cellRect(int reel, int row) {
    return QRectF(kReels.left() + ReelGeometry::columnLeft(reel), kReels.top() + ReelGeometry::rowTop(row),
                  ReelGeometry::kCellSize, ReelGeometry::kCellSize);
}

// The plates are nearly opaque and dark, whatever symbols lie behind.
constexpr QColor kPlate = Palette::kShowPlate, kGold = Palette::kShowGold;

QFont showFont(int pixels) {
    return Palette::font(pixels, true);
}

QColor lineColour(int16_t line) {
    if (line == 0) return Palette::kScatterFrame;
    const Rgb c = WinLines::WinLineColour(line);
    return QColor(c.r, c.g, c.b);
}

// Draws `paint`'s picture of the display rectangle `r` once per scale and
// key, and then copies it at device pixels. Painted straight at every turn
// of the lines, Qt's raster engine splits each antialiased outline across its
// thread pool at large sizes and waits for it (hundreds of wake-ups a second
// at 4K); a plain copy runs on this thread alone.
void drawPrerendered(QPainter& p, const QRectF& r, const QString& key,
                     const std::function<void(QPainter&)>& paint) {
    static std::unordered_map<QString, QImage> cache;
    const QTransform& t = p.transform();  // display to window pixels: a scale and a move
    if (cache.size() > 96) cache.clear();
    const QString scaledKey = key + QStringLiteral(" at %1 %2").arg(t.m11()).arg(t.m22());
    auto it = cache.find(scaledKey);
    if (it == cache.end()) {
        const QSize size(static_cast<int>(std::ceil(r.width() * t.m11())),
                         static_cast<int>(std::ceil(r.height() * t.m22())));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter q(&image);
        q.setRenderHints(p.renderHints());
        q.scale(t.m11(), t.m22());
        q.translate(-r.topLeft());
        paint(q);
        q.end();
        it = cache.emplace(scaledKey, std::move(image)).first;
    }
    const QPointF at = t.map(r.topLeft());
    p.save();
    p.resetTransform();
    p.drawImage(QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y()))),
                it->second);
    p.restore();
}

// A frame around a winning symbol: the colour between two dark edges, so it
// stands out on light and dark symbols alike. Later frames of one cell sit inside.
void drawFrame(QPainter& p, const QRectF& cell, QColor colour, int depth) {
    drawPrerendered(p, cell, QStringLiteral("frame %1 %2").arg(colour.rgba()).arg(depth), [&](QPainter& q) {
        const QRectF r = cell.adjusted(4 + 6 * depth, 4 + 6 * depth, -4 - 6 * depth, -4 - 6 * depth);
        q.setBrush(Qt::NoBrush);
        q.setPen(QPen(Palette::kFrameShadow, 7));
        q.drawRoundedRect(r, 10, 10);
        q.setPen(QPen(colour, 4));
        q.drawRoundedRect(r, 10, 10);
    });
}

// Text with a thin dark outline, for large captions over a plate; made
// smaller when it would not fit the box with a margin.
void drawOutlinedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QBrush& fill) {
    const double room = box.width() - 72;
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural > room) font.setPixelSize(static_cast<int>(font.pixelSize() * room / natural));
    QPainterPath path;
    const QFontMetricsF m(font);
    const double width = m.horizontalAdvance(text);
    const QPointF base(box.center().x() - width / 2, box.center().y() + (m.ascent() - m.descent()) / 2);
    path.addText(base, font, text);
    p.setPen(QPen(Palette::kTextOutline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// A rounded plate with a coloured rim.
void drawPlate(QPainter& p, const QRectF& r, QColor rim, double radius) {
    p.setPen(QPen(rim, 3));
    p.setBrush(kPlate);
    p.drawRoundedRect(r, radius, radius);
}

QString captionText(const WinItem& item) {
    return item.line == 0
               ? QCoreApplication::translate("WinShow", "Scatter pays %1").arg(item.amount)
               : QCoreApplication::translate("WinShow", "Line %1 pays %2").arg(item.line).arg(item.amount);
}

// Where a line's caption stands, in display pixels.
QRectF captionPlate(const WinItem& item) {
    const double width = QFontMetricsF(showFont(22)).horizontalAdvance(captionText(item)) + 44;
    // Below the middle of the reels, unless the line's own symbol is there.
    bool middleBottom = false, middleTop = false;
    for (int i = 0; i < item.cellCount; ++i) {
        const WinCell c = item.cells[static_cast<size_t>(i)];
        if (c.reel == 3 && c.row == 3) middleBottom = true;
        if (c.reel == 3 && c.row == 1) middleTop = true;
    }
    const double height = 38;
    double top = kReels.bottom() - height - 8;
    if (middleBottom) top = middleTop ? kReels.center().y() - height / 2 : kReels.top() + 8;
    return {kReels.center().x() - width / 2, top, width, height};
}

// A line's caption: "Line 3 pays 50", or "Scatter pays 18".
void drawCaption(QPainter& p, const WinItem& item) {
    const QString text = captionText(item);
    const QFont font = showFont(22);
    const QRectF plate = captionPlate(item);
    const double height = plate.height();
    const QColor rim = lineColour(item.line);
    drawPrerendered(p, plate.adjusted(-2, -2, 2, 2),
                    QStringLiteral("caption %1 %2").arg(text).arg(rim.rgba()), [&](QPainter& q) {
                        drawPlate(q, plate, rim, height / 2);
                        q.setFont(font);
                        q.setPen(Palette::kWhite);
                        q.drawText(plate, Qt::AlignCenter, text);
                    });
}

void drawFrames(QPainter& p, const WinShowView& show) {
    std::array<int, 16> depth{};  // frames already drawn in each cell
    for (int i = 0; i < static_cast<int>(show.items.size()); ++i) {
        if (show.current >= 0 && i != show.current) continue;
        const WinItem& item = show.items[static_cast<size_t>(i)];
        for (int k = 0; k < item.cellCount; ++k) {
            const WinCell c = item.cells[static_cast<size_t>(k)];
            int& d = depth[static_cast<size_t>((c.reel - 1) * 3 + c.row)];
            drawFrame(p, cellRect(c.reel, c.row), lineColour(item.line), std::min(d++, 3));
        }
    }
    // A banner or panel covers the caption's place.
    const bool covered = show.banner != BannerTier::None || show.panel != PanelKind::None;
    if (!covered && show.current >= 0 && show.current < static_cast<int>(show.items.size()))
        drawCaption(p, show.items[static_cast<size_t>(show.current)]);
}

QLinearGradient goldFill(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, Palette::kShowGoldLight);
    g.setColorAt(0.5, kGold);
    g.setColorAt(1.0, Palette::kShowGoldDeep);
    return g;
}

// A large panel in the middle of the reels, the reels dimmed behind it.
QRectF drawBigPanel(QPainter& p, QColor rim, QColor top, QColor bottom) {
    p.fillRect(kReels.adjusted(1, 1, -1, -1), Palette::kReelsDimmed);
    const QRectF r(kReels.center().x() - 290, kReels.center().y() - 112, 580, 224);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    p.setPen(QPen(Palette::kBannerRim, 8));
    p.setBrush(fill);
    p.drawRoundedRect(r, 26, 26);
    p.setPen(QPen(rim, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(7, 7, -7, -7), 20, 20);
    return r;
}

void drawBanner(QPainter& p, const WinShowView& show) {
    const bool huge = show.banner == BannerTier::Huge;
    const QRectF r = huge ? drawBigPanel(p, kGold, Palette::kHugeWinTop, Palette::kHugeWinBottom)
                          : drawBigPanel(p, kGold, Palette::kBigWinTop, Palette::kBigWinBottom);
    const QRectF title(r.left(), r.top() + 22, r.width(), 84);
    drawOutlinedText(p, title,
                     huge ? QCoreApplication::translate("WinShow", "HUGE WIN")
                          : QCoreApplication::translate("WinShow", "BIG WIN"),
                     showFont(72), goldFill(title));
    const QRectF amount(r.left(), r.top() + 116, r.width(), 70);
    drawOutlinedText(p, amount, QString::number(show.bannerShown), showFont(60), Palette::kWhite);
    p.setFont(showFont(18));
    p.setPen(kGold);
    p.drawText(QRectF(r.left(), r.bottom() - 42, r.width(), 26), Qt::AlignCenter,
               QCoreApplication::translate("WinShow", "CREDITS"));
}

void drawPanel(QPainter& p, const WinShowView& show) {
    const bool award = show.panel == PanelKind::FreeGamesAwarded;
    const QRectF r = award ? drawBigPanel(p, Palette::kAwardRim, Palette::kAwardTop, Palette::kAwardBottom)
                           : drawBigPanel(p, kGold, Palette::kFreeEndTop, Palette::kFreeEndBottom);
    const QRectF title(r.left(), r.top() + 30, r.width(), 84);
    if (award) {
        drawOutlinedText(p, title,
                         QCoreApplication::translate("WinShow", "%1 FREE GAMES").arg(show.panelFigure),
                         showFont(64), goldFill(title));
        p.setFont(showFont(26));
        p.setPen(Palette::kWhite);
        p.drawText(QRectF(r.left(), r.top() + 132, r.width(), 40), Qt::AlignCenter,
                   QCoreApplication::translate("WinShow", "Every win pays triple"));
    } else {
        drawOutlinedText(p, title, QCoreApplication::translate("WinShow", "FREE GAMES OVER"), showFont(58),
                         goldFill(title));
        p.setFont(showFont(30));
        p.setPen(Palette::kWhite);
        p.drawText(QRectF(r.left(), r.top() + 130, r.width(), 44), Qt::AlignCenter,
                   QCoreApplication::translate("WinShow", "Total won: %1").arg(show.panelFigure));
    }
}

// The newcomer's hint, while the game rests and the menu it points to is closed.
bool hintShown(const Form1& form) {
    const Form1View& f = form.view();
    return WinShow::showsHint(f.game, f.IsReady && !form.spinning()) && !form.menuOpen();
}

void drawHint(QPainter& p) {
    const QString text = QCoreApplication::translate("WinShow", "Press Menu to add credits");
    const QFont font = showFont(28);
    const double width = QFontMetricsF(font).horizontalAdvance(text) + 64;
    const QRectF plate(kReels.center().x() - width / 2, kReels.center().y() - 32, width, 64);
    drawPlate(p, plate, kGold, 32);
    p.setFont(font);
    p.setPen(Palette::kWhite);
    p.drawText(plate, Qt::AlignCenter, text);
}
}  // namespace

bool winShowPaints(const Form1& form) {
    const WinShowView& show = form.winShow().view();
    return !show.items.empty() || show.banner != BannerTier::None || show.panel != PanelKind::None ||
           hintShown(form);
}

void paintWinShow(QPainter& p, const Form1& form, QPointF origin, double scale) {
    const WinShowView& show = form.winShow().view();
    const bool hint = hintShown(form);
    if (!winShowPaints(form)) return;
    p.save();
    p.translate(origin);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(kReels, Qt::IntersectClip);
    drawFrames(p, show);
    if (show.banner != BannerTier::None)
        drawBanner(p, show);
    else if (show.panel != PanelKind::None)
        drawPanel(p, show);
    else if (hint)
        drawHint(p);
    p.restore();
}

// ---- Input ----

WinShowInput::WinShowInput(Form1& form, GameWindow& window) : QObject(&window), form_(form), window_(window) {
    window.installEventFilter(this);
}

void WinShowInput::toggleMute() {
    form_.ToggleMute();
    if (afterChange_) afterChange_();
}

bool WinShowInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Keys::matches(Keys::Screen::Game, Keys::Action::Mute, *key)) {
            toggleMute();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        const uint32_t before = form_.winShow().view().revision;
        form_.winShow().dismiss();
        if (form_.winShow().view().revision == before) return false;
        refresh();
        // A key that ends a banner or panel is used up there: Escape must not
        // go on to ask whether to quit, nor Space to bet. A click goes on to
        // the control under it.
        return event->type() == QEvent::KeyPress;
    }
    return false;
}

namespace {
bool sameItems(const std::vector<WinItem>& a, const std::vector<WinItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WinItem& x, const WinItem& y) {
        return x.line == y.line && x.amount == y.amount && x.cellCount == y.cellCount &&
               std::equal(x.cells.begin(), x.cells.begin() + x.cellCount, y.cells.begin(),
                          [](WinCell c, WinCell d) { return c.reel == d.reel && c.row == d.row; });
    });
}

// What one turn of the lines draws over the reels: the frames of the item
// shown (of every item when all show at once) and its caption.
void addTurn(std::vector<QRectF>& places, const WinShowView& show) {
    for (int i = 0; i < static_cast<int>(show.items.size()); ++i) {
        if (show.current >= 0 && i != show.current) continue;
        const WinItem& item = show.items[static_cast<size_t>(i)];
        for (int k = 0; k < item.cellCount; ++k)
            places.push_back(
                cellRect(item.cells[static_cast<size_t>(k)].reel, item.cells[static_cast<size_t>(k)].row));
        if (show.current >= 0) places.push_back(captionPlate(item).adjusted(-2, -2, 2, 2));
    }
}
}  // namespace

void WinShowInput::refresh() {
    const WinShowView& show = form_.winShow().view();
    const bool hint = hintShown(form_);
    if (show.revision == shownRevision_ && hint == shownHint_) return;
    const auto toWindow = [this](const QRectF& r) {
        return QRectF(window_.toWindow(r.topLeft()), window_.toWindow(r.bottomRight())).toAlignedRect();
    };
    // Inside the reel picture, so only the reels are drawn again.
    const QRect reels = toWindow(kReels).adjusted(1, 1, -1, -1);
    const bool still =
        [](const WinShowView& v) {
            return v.banner == BannerTier::None && v.panel == PanelKind::None;
        }(show) &&
        shown_.banner == BannerTier::None && shown_.panel == PanelKind::None;
    if (hint == shownHint_ && !hint && still && sameItems(show.items, shown_.items)) {
        // Only the turn of the lines moved: the frames and captions it leaves and
        // the ones it shows, a small part of the reels.
        std::vector<QRectF> places;
        addTurn(places, shown_);
        addTurn(places, show);
        // One rectangle around them: a clip of many rectangles would send
        // Qt's copies down its slower, threaded path.
        QRect around;
        for (const QRectF& r : places) around |= toWindow(r).adjusted(-2, -2, 2, 2);
        window_.update(around.intersected(reels));
    } else {
        window_.update(reels);
    }
    shownRevision_ = show.revision;
    shownHint_ = hint;
    shown_ = show;
}

}  // namespace marroway
