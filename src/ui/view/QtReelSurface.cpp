// The reel window at device resolution.
#include "ui/view/QtReelSurface.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/view/Art.h"

namespace marroway {

QtReelSurface::QtReelSurface(Art& art, QColor background) : art_(art), background_(background) {
    setScale(1.0);
}

void QtReelSurface::setScale(double devicePixelsPerPixel) {
    slicePixels_ = std::max(1, static_cast<int>(std::floor(kSlice * devicePixelsPerPixel + 1e-9)));
    k_ = static_cast<double>(slicePixels_) / kSlice;
    image_ = QImage(map(kWidth), map(kHeight), QImage::Format_RGB32);
    image_.fill(background_);
    for (auto& [handle, entry] : images_) entry.image = renderSymbol(entry.symbol);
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
        it = rendered_.insert_or_assign(symbol, art_.opaqueImage(ArtNames::symbol(symbol), QSize(side, side),
                                                                 background_))
                 .first;
    }
    return it->second;
}

void QtReelSurface::changed(const QRect& r) {
    if (onChanged_ && !r.isEmpty()) onChanged_(r);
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
            std::memmove(dst.scanLine(to.y() + row) + to.x() * 4, src.constScanLine(from.y() + row) + from.x() * 4,
                         static_cast<size_t>(bytes));
    } else {
        for (int row = 0; row < from.height(); ++row)
            std::memmove(dst.scanLine(to.y() + row) + to.x() * 4, src.constScanLine(from.y() + row) + from.x() * 4,
                         static_cast<size_t>(bytes));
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

void QtReelSurface::copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) {
    auto it = images_.find(handle);
    if (it == images_.end()) return;
    const QImage& src = it->second.image;
    QRect from = mapRect(sx, sy, w, h);
    QPoint to(map(dx), map(dy));
    if (!clipCopy(from, to, src.rect(), image_.rect())) return;
    copyRows(src, from, image_, to);
    changed(QRect(to, from.size()));
}

void QtReelSurface::copyWithin(int sx, int sy, int w, int h, int dx, int dy) {
    QRect from = mapRect(sx, sy, w, h);
    QPoint to(map(dx), map(dy));
    if (!clipCopy(from, to, image_.rect(), image_.rect())) return;
    copyRows(image_, from, image_, to);
    changed(QRect(to, from.size()));
}

void QtReelSurface::drawLine(float x1, float y1, float x2, float y2, Rgb colour) {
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
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(k_, k_);
    p.setPen(QPen(QColor(colour.r, colour.g, colour.b), drawWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    const int pad = drawWidth_ + 1;
    changed(mapRect(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::abs(x2 - x1) + 2 * pad,
                    std::abs(y2 - y1) + 2 * pad)
                .intersected(image_.rect()));
}

}  // namespace marroway
