// The reel window on screen: an image kept at the device's resolution, on
// which the reels copy their picture slices and scroll, and the winning lines
// and scatter frames are drawn with a pen. Coordinates from the game are the
// reel window's own 728 x 384 pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>
#include <unordered_map>

#include "platform/Ports.h"

namespace marroway {

class Art;

class QtReelSurface final : public ReelSurface {
  public:
    static constexpr int kWidth = 728;
    static constexpr int kHeight = 384;
    static constexpr int kSlice = 32;  // a quarter of a symbol picture

    QtReelSurface(Art& art, QColor background);

    // Sets the device pixels per game pixel. The scale is rounded down so that
    // a slice is a whole number of device pixels, and every scroll moves the
    // picture by exactly one slice. The symbol images are rendered again and
    // the picture is cleared: the game repaints it.
    void setScale(double devicePixelsPerPixel);
    double scale() const { return k_; }
    const QImage& image() const { return image_; }
    // Called with the device rectangle that changed.
    void setOnChanged(std::function<void(const QRect&)> hook) { onChanged_ = std::move(hook); }

    SymbolImage makeSymbolImage(int16_t symbol) override;
    void releaseImage(int handle) override;
    void copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) override;
    void copyWithin(int sx, int sy, int w, int h, int dx, int dy) override;
    void setDrawWidth(int pixels) override { drawWidth_ = pixels; }
    int drawWidth() const override { return drawWidth_; }
    void drawLine(float x1, float y1, float x2, float y2, Rgb colour) override;
    void drawBox(int x1, int y1, int x2, int y2, Rgb colour) override;

  private:
    int map(double v) const;
    QRect mapRect(int x, int y, int w, int h) const;
    QImage renderSymbol(int16_t symbol) const;
    void changed(const QRect& r);

    Art& art_;
    QColor background_;
    int slicePixels_ = kSlice;
    double k_ = 1.0;
    QImage image_;
    struct Entry {
        int16_t symbol;
        QImage image;
    };
    std::unordered_map<int, Entry> images_;
    // Each symbol is rendered once per scale; the entries share its pixels.
    mutable std::unordered_map<int16_t, QImage> rendered_;
    int nextHandle_ = 1;
    int drawWidth_ = 1;
    std::function<void(const QRect&)> onChanged_;
};

}  // namespace marroway
