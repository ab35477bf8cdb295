// The reel window at device resolution.
#include "ui/view/QtReelSurface.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/view/Art.h"
#include "ui/view/ServerReels.h"
#include "ui/view/WaylandReels.h"

namespace marroway {

QtReelSurface::QtReelSurface(Art& art, QColor background) : art_(art), background_(background) {
    setScale(1.0);
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, [this] {
        serverDirty_ = true;
        present();
    });
}

QtReelSurface::~QtReelSurface() = default;

void QtReelSurface::setScale(double devicePixelsPerPixel) {
    slicePixels_ = std::max(1, static_cast<int>(std::floor(kSlice * devicePixelsPerPixel + 1e-9)));
    k_ = static_cast<double>(slicePixels_) / kSlice;
    image_ = QImage(map(kWidth), map(kHeight), QImage::Format_RGB32);
    image_.fill(background_);
    rings_.clear();
    for (auto& [handle, entry] : images_) entry.image = renderSymbol(entry.symbol);
    if (server_) server_->clearSymbols();
    // The columns' picture is gone: the window's repaint takes them back.
    if (wayland_) wayland_->hideAll();
    changed(image_.rect());
}

int QtReelSurface::map(double v) const {
    return static_cast<int>(std::lround(v * k_));
}

QRect QtReelSurface::mapRect(int x, int y, int w, int h) const {
    const int left = map(x), top = map(y);
    return QRect(left, top, map(x + w) - left, map(y + h) - top);
}

QImage QtReelSurface::renderSymbol(int16_t symbol) const {
    const int side = 4 * slicePixels_;
    auto it = rendered_.find(symbol);
    if (it == rendered_.end() || it->second.width() != side) {
        it = rendered_
                 .insert_or_assign(symbol,
                                   art_.opaqueImage(ArtNames::symbol(symbol), QSize(side, side), background_))
                 .first;
    }
    return it->second;
}

void QtReelSurface::changed(const QRect& r) {
    if (r.isEmpty()) return;
    if (window_) pendingPaint_ += r;
    if (onChanged_) onChanged_(r);
}

SymbolImage QtReelSurface::makeSymbolImage(int16_t symbol) {
    const int handle = nextHandle_++;
    images_.emplace(handle, Entry{symbol, renderSymbol(symbol)});
    return SymbolImage{handle, 128, 128};
}

void QtReelSurface::releaseImage(int handle) {
    images_.erase(handle);
}

namespace {
// Copies whole rows of 32-bit pixels; the rectangles are already clipped.
void copyRows(const QImage& src, QRect from, QImage& dst, QPoint to) {
    const int bytes = from.width() * 4;
    if (&src == &dst && to.y() > from.y()) {
        for (int row = from.height() - 1; row >= 0; --row)
            std::memmove(dst.scanLine(to.y() + row) + to.x() * 4,
                         src.constScanLine(from.y() + row) + from.x() * 4, static_cast<size_t>(bytes));
    } else {
        for (int row = 0; row < from.height(); ++row)
            std::memmove(dst.scanLine(to.y() + row) + to.x() * 4,
                         src.constScanLine(from.y() + row) + from.x() * 4, static_cast<size_t>(bytes));
    }
}

// Clips a copy of `from` (in src) to `to` (in dst) to both images.
bool clipCopy(QRect& from, QPoint& to, const QRect& srcBounds, const QRect& dstBounds) {
    QRect f = from.intersected(srcBounds);
    QPoint t = to + (f.topLeft() - from.topLeft());
    QRect target(t, f.size());
    QRect clipped = target.intersected(dstBounds);
    if (clipped.isEmpty()) return false;
    from = QRect(f.topLeft() + (clipped.topLeft() - t), clipped.size());
    to = clipped.topLeft();
    return true;
}
}  // namespace

// ---- Rings ----

QtReelSurface::Ring* QtReelSurface::ringAt(int left, int right) {
    for (Ring& r : rings_)
        if (r.left == left && r.right == right) return &r;
    return nullptr;
}

void QtReelSurface::settle(Ring& r) const {
    if (!r.topPending) return;
    // Rows [slice, 2 slices) hold the old top slice: put it back on top, as a plain scroll leaves it.
    r.topPending = false;
    const int h = image_.height();
    for (int y = 0; y < slicePixels_; ++y) {
        const int from = (y + slicePixels_ + r.offset) % h, to = (y + r.offset) % h;
        std::memcpy(image_.scanLine(to) + r.left * 4, image_.constScanLine(from) + r.left * 4,
                    static_cast<size_t>(r.right - r.left) * 4);
    }
}

void QtReelSurface::straighten(Ring& r) const {
    settle(r);
    if (r.offset != 0) {
        const int h = image_.height();
        const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
        std::vector<uchar> band(bytes * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(band.data() + bytes * static_cast<size_t>(y),
                        image_.constScanLine((y + r.offset) % h) + r.left * 4, bytes);
        for (int y = 0; y < h; ++y)
            std::memcpy(image_.scanLine(y) + r.left * 4, band.data() + bytes * static_cast<size_t>(y), bytes);
        r.offset = 0;
    }
}

void QtReelSurface::straightenOver(const QRect& area) const {
    for (auto it = rings_.begin(); it != rings_.end();) {
        if (it->left < area.right() + 1 && area.left() < it->right) {
            straighten(*it);
            it = rings_.erase(it);
        } else {
            ++it;
        }
    }
}

void QtReelSurface::straightenAll() const {
    for (Ring& r : rings_) straighten(r);
    rings_.clear();
}

const QImage& QtReelSurface::image() const {
    straightenAll();
    return image_;
}

void QtReelSurface::paint(QPainter& p, QPoint at, const QRegion& painterArea, bool toWindow) {
    // Whole rows of 32-bit pixels, copied in bands of a few dozen rows: Qt
    // hands larger copies to helper threads, and waking them a hundred times
    // a second costs more than the copy.
    constexpr int kBand = 48;
    const int h = image_.height();
    const auto draw = [&](const QRect& target, int imageTop) {
        for (int top = 0; top < target.height(); top += kBand) {
            const int rows = std::min(kBand, target.height() - top);
            p.drawImage(QPoint(target.left(), target.top() + top), image_,
                        QRect(target.left(), imageTop + top, target.width(), rows));
        }
    };
    // The picture is kept in device pixels. On a scaled desktop a unit of the
    // painter is several of them: the area comes in the painter's units, and
    // the picture is drawn at its own pixels.
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QRegion area = painterArea;
    if (ratio != 1.0) {
        area = QRegion();
        for (const QRect& r : painterArea)
            area += QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
    }
    if (toWindow) handOver(area);
    pendingPaint_ -= area;
    p.save();
    p.translate(at);
    if (ratio != 1.0) p.scale(1.0 / ratio, 1.0 / ratio);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (QRect rect : area) {
        rect = rect.intersected(image_.rect());
        if (rect.isEmpty()) continue;
        // Split into the rings' columns and the rest.
        int x = rect.left();
        while (x <= rect.right()) {
            const Ring* ring = nullptr;
            int end = rect.right() + 1;
            for (const Ring& r : rings_) {
                if (r.left <= x && x < r.right) {
                    ring = &r;
                    end = std::min(end, r.right);
                } else if (r.left > x) {
                    end = std::min(end, r.left);
                }
            }
            if (ring) settle(*const_cast<Ring*>(ring));
            const int offset = ring ? ring->offset : 0;
            // A ring's rows in at most two runs of the image.
            int y = rect.top();
            while (y <= rect.bottom()) {
                const int imageRow = (y + offset) % h;
                const int rows = std::min(rect.bottom() + 1 - y, h - imageRow);
                draw(QRect(x, y, end - x, rows), imageRow);
                y += rows;
            }
            x = end;
        }
    }
    p.restore();
}

// ---- Straight to the window ----

namespace {
// Sees a window's events; takes none.
class EventWatch final : public QObject {
  public:
    explicit EventWatch(std::function<void(QEvent*)> onEvent) : onEvent_(std::move(onEvent)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        onEvent_(event);
        return false;
    }

  private:
    std::function<void(QEvent*)> onEvent_;
};
}  // namespace

void QtReelSurface::attachWindow(QWidget* window, std::function<QPoint()> origin) {
    window_ = window;
    origin_ = std::move(origin);
}

void QtReelSurface::openServer() {
    if (server_ || !window_ || !window_->isVisible() || !window_->windowHandle()) return;
    static const bool disabled = qEnvironmentVariableIsSet("MARROWAY_NO_SERVER_REELS");
    if (disabled) return;
    server_ = ServerReels::open(window_);
    if (!server_) return;
    // An exposure shows the window's last painted picture: the reels are then
    // painted again from the image, which holds what was drawn straight to the
    // window since.
    watch_ = std::make_unique<EventWatch>([this](QEvent* event) {
        if (event->type() != QEvent::Expose || !window_) return;
        const QRect all = image_.rect();
        pendingPaint_ += all;
        window_->update(all.translated(origin_()));
    });
    window_->windowHandle()->installEventFilter(watch_.get());
}

bool QtReelSurface::liveOnServer() {
    if (!window_) return false;
    if (!server_) {
        openServer();
        if (!server_) return false;
    }
    QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed() || window_->devicePixelRatioF() != 1.0) return false;
    // Until Qt has painted what it was asked to, the window is not the image.
    if (!pendingPaint_.isEmpty()) return false;
    if (overlaid_ && overlaid_()) return false;
    // Another program's window over ours: Qt paints until it goes, and the
    // exposure it leaves repaints the reels before the server copies again.
    if (server_->obscured()) {
        resumeWithRepaint_ = true;
        return false;
    }
    // Without a compositor, copies in the window read whatever covers it:
    // with another window of ours shown, the reels are painted instead.
    // Looked up every few milliseconds, not at every copy.
    if (!coverChecked_.isValid() || coverChecked_.nsecsElapsed() > 4'000'000) {
        coverChecked_.start();
        covered_ = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_ && w->isVisible() && w->windowType() != Qt::Desktop) covered_ = true;
    }
    if (covered_) {
        resumeWithRepaint_ = true;
        return false;
    }
    // Back from under a window: the copies made as it came or went may have
    // read its pixels into places no exposure repaints. The whole reels are
    // painted from the picture once before the server copies again.
    if (resumeWithRepaint_) {
        resumeWithRepaint_ = false;
        const QRect all = image_.rect();
        pendingPaint_ += all;
        window_->update(all.translated(origin_()));
        return false;
    }
    return true;
}

void QtReelSurface::present(bool now) {
    if (!serverDirty_) return;
    serverDirty_ = false;
    if (server_) server_->flush();
    if (wayland_ && wayland_->anyShown()) {
        // A frame every third tick, steady at 30 ms: the compositor repaints
        // the columns whole for every frame and answers every commit, which
        // wakes the game. At 1920x1080 under weston, a frame every other tick
        // cost it eight times as much (docs/measurements.md).
        if (!now && lastFrame_.isValid() && lastFrame_.nsecsElapsed() < kFrameNs) {
            serverDirty_ = true;
            if (!retry_.isActive()) retry_.start(kLateMs);
            return;
        }
        retry_.stop();
        lastFrame_.start();
        // The columns read the picture as it shows.
        for (Ring& r : rings_) settle(r);
        const int h = image_.height();
        const bool committed = wayland_->present([this, h](int index, int row) {
            const QRect c = wayland_->column(index);
            int at = row;
            for (const Ring& r : rings_)
                if (r.left <= c.left() && c.right() < r.right) at = (row + r.offset) % h;
            return image_.constScanLine(at) + c.left() * 4;
        });
        // A column whose buffers were all held is committed once one comes back.
        if (wayland_->behind()) retry_.start(kLateMs);
        if (!committed) return;
    }
    if (onPresented_) onPresented_();
}

// ---- Subsurfaces on Wayland ----

std::vector<QRect> QtReelSurface::columns() const {
    std::vector<QRect> all;
    for (int reel = 1; reel <= 5; ++reel)
        all.push_back(mapRect(ReelGeometry::columnLeft(reel), 0, ReelGeometry::kCellSize, kHeight));
    return all;
}

QPoint QtReelSurface::columnsOrigin() const {
    // The surface holds the window's decorations, where Qt draws them.
    const QMargins frame = window_->windowHandle()->frameMargins();
    return origin_() + QPoint(frame.left(), frame.top());
}

void QtReelSurface::watchWindow(QWindow* handle) {
    if (handle == waylandWatched_) return;
    if (waylandWatched_ && waylandWatch_) waylandWatched_->removeEventFilter(waylandWatch_.get());
    // Hidden or gone, the window's surface takes the columns with it.
    waylandWatch_ = std::make_unique<EventWatch>([this](QEvent* event) {
        const bool gone =
            event->type() == QEvent::Hide ||
            (event->type() == QEvent::Expose && waylandWatched_ && !waylandWatched_->isExposed()) ||
            (event->type() == QEvent::PlatformSurface &&
             static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                 QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed);
        if (gone && wayland_) wayland_->drop();
    });
    handle->installEventFilter(waylandWatch_.get());
    waylandWatched_ = handle;
}

// The window paints the reels: columns shown on subsurfaces over the part it
// paints go with the frame it paints, all together, so that no column ever
// shows an old picture. A paint of only some of them asks for all of them.
// The columns are placed in the same frame, ready for the next spin.
void QtReelSurface::handOver(const QRegion& area) {
    if (area.isEmpty() || !window_) return;
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    if (!wayland_ && !waylandTried_) {
        waylandTried_ = true;
        static const bool disabled = qEnvironmentVariableIsSet("MARROWAY_NO_SERVER_REELS");
        if (!disabled) wayland_ = WaylandReels::open(handle);
    }
    if (!wayland_) return;
    watchWindow(handle);
    const std::vector<QRect> wanted = columns();
    const QPoint origin = columnsOrigin();
    const bool placed = wayland_->placedFor(handle, wanted, origin);
    if (wayland_->anyShown()) {
        QRegion shown;
        for (int i = 0; i < wayland_->columnCount(); ++i)
            if (wayland_->shown(i)) shown += wayland_->column(i);
        const bool whole = (QRegion(image_.rect()) - area).isEmpty();
        if (whole || (placed && (shown - area).isEmpty())) {
            wayland_->hideAll();
        } else {
            if (!placed || area.intersects(shown))
                for (const QRect& r : shown) changed(r.intersected(image_.rect()));
            return;
        }
    }
    if (!placed) wayland_->place(handle, wanted, origin);
}

// Whether a scroll of a whole column, or a slice inside one, goes to the
// column's subsurface; else the window paints it.
bool QtReelSurface::onColumns(const QRect& target, bool scroll) {
    if (!window_ || !window_->isVisible()) return false;
    QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed() || handle != waylandWatched_) return false;
    if (overlaid_ && overlaid_()) return false;
    int index = -1;
    for (int i = 0; i < wayland_->columnCount() && index < 0; ++i) {
        const QRect c = wayland_->column(i);
        if (scroll ? (target.left() == c.left() && target.right() == c.right())
                   : (c.left() <= target.left() && target.right() <= c.right()))
            index = i;
    }
    if (index < 0) return false;
    if (!wayland_->shown(index)) {
        // A column comes up at the start of its spin, over the window's own
        // picture of it as it was just painted.
        if (!scroll || !pendingPaint_.isEmpty()) return false;
        // The window draws a picture pixel on a unit of its surface; at any
        // other ratio the compositor would scale the columns with a filter of
        // its own, and they would not match the window's picture of them.
        if (window_->devicePixelRatioF() != 1.0) return false;
        if (!wayland_->placedFor(handle, columns(), columnsOrigin())) return false;
        wayland_->show(index);
    }
    if (scroll)
        wayland_->scroll(index, slicePixels_);
    else
        wayland_->changed(index, target.top(), target.height());
    return true;
}

// ---- The drawing operations ----

void QtReelSurface::copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) {
    auto it = images_.find(handle);
    if (it == images_.end()) return;
    const QImage& src = it->second.image;
    QRect from = mapRect(sx, sy, w, h);
    QPoint to(map(dx), map(dy));
    if (!clipCopy(from, to, src.rect(), image_.rect())) return;
    const QRect target(to, from.size());
    // Inside one ring: its rows are written where the ring keeps them.
    Ring* ring = nullptr;
    for (Ring& r : rings_)
        if (r.left <= target.left() && target.right() < r.right) ring = &r;
    if (ring) {
        if (ring->topPending && !(target.top() == 0 && target.height() >= slicePixels_)) settle(*ring);
        ring->topPending = false;
        const int hh = image_.height();
        const size_t bytes = static_cast<size_t>(from.width()) * 4;
        uchar* const dst = image_.bits() + target.left() * 4;
        const uchar* const source = src.constBits() + from.left() * 4;
        const qsizetype dstLine = image_.bytesPerLine(), srcLine = src.bytesPerLine();
        for (int row = 0; row < from.height(); ++row)
            std::memcpy(dst + dstLine * ((target.top() + row + ring->offset) % hh),
                        source + srcLine * (from.top() + row), bytes);
    } else {
        straightenOver(target);
        copyRows(src, from, image_, to);
    }
    if (wayland_ && onColumns(target, false)) {
        serverDirty_ = true;
        return;
    }
    if (liveOnServer()) {
        const int16_t symbol = it->second.symbol;
        if (!server_->hasSymbol(symbol)) server_->setSymbol(symbol, src);
        server_->copySymbol(symbol, from, to + origin_());
        serverDirty_ = true;
        return;
    }
    changed(target);
}

void QtReelSurface::copyWithin(int sx, int sy, int w, int h, int dx, int dy) {
    QRect from = mapRect(sx, sy, w, h);
    QPoint to(map(dx), map(dy));
    if (!clipCopy(from, to, image_.rect(), image_.rect())) return;
    const QRect target(to, from.size());
    // A column scrolled down by one slice over the whole height turns its ring.
    const bool turn = from.left() == to.x() && from.top() == 0 && to.y() == slicePixels_ &&
                      from.height() + slicePixels_ == image_.height();
    if (turn) {
        Ring* ring = ringAt(from.left(), from.right() + 1);
        if (!ring) {
            straightenOver(from);
            rings_.push_back(Ring{from.left(), from.right() + 1});
            ring = &rings_.back();
        }
        settle(*ring);
        const int hh = image_.height();
        ring->offset = (ring->offset - slicePixels_ + hh) % hh;
        ring->topPending = true;
    } else {
        straightenOver(from.united(target));
        copyRows(image_, from, image_, to);
    }
    if (wayland_ && onColumns(turn ? from : target, turn)) {
        serverDirty_ = true;
        return;
    }
    if (liveOnServer()) {
        const QPoint origin = origin_();
        server_->copyInWindow(from.translated(origin), to + origin);
        serverDirty_ = true;
        return;
    }
    changed(target);
}

void QtReelSurface::drawLine(float x1, float y1, float x2, float y2, Rgb colour) {
    straightenAll();
    QPainter p(&image_);
    p.scale(k_, k_);
    const QColor c(colour.r, colour.g, colour.b);
    if (c == background_) {
        // Painting a line over in the background: solid and a little wider,
        // so no smoothed edge of the line stays behind.
        p.setPen(QPen(c, drawWidth_ + 2.0 / k_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c, drawWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    const int pad = drawWidth_ + 3;
    const int left = static_cast<int>(std::floor(std::min(x1, x2))) - pad;
    const int top = static_cast<int>(std::floor(std::min(y1, y2))) - pad;
    const int right = static_cast<int>(std::ceil(std::max(x1, x2))) + pad;
    const int bottom = static_cast<int>(std::ceil(std::max(y1, y2))) + pad;
    changed(mapRect(left, top, right - left, bottom - top).intersected(image_.rect()));
}

void QtReelSurface::drawBox(int x1, int y1, int x2, int y2, Rgb colour) {
    straightenAll();
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k_, k_);
    p.setPen(
        QPen(QColor(colour.r, colour.g, colour.b), drawWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    const int pad = drawWidth_ + 1;
    changed(mapRect(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::abs(x2 - x1) + 2 * pad,
                    std::abs(y2 - y1) + 2 * pad)
                .intersected(image_.rect()));
}

}  // namespace marroway
