// The reel window on screen: an image kept at the device's resolution, on
// which the reels copy their picture slices and scroll, and the winning lines
// and scatter frames are drawn with a pen. Coordinates from the game are the
// reel window's own pixels (ReelGeometry).
//
// A column that scrolls over the whole height becomes a ring: the scroll only
// turns its offset, and the image is put straight when something else is
// drawn over it. On X11 a spin's scrolls and slices also go to the window
// directly (see ServerReels), and on Wayland to a subsurface per column
// (see WaylandReels), with no paint event at all.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Constants.h"
#include "platform/Ports.h"

namespace marroway {

class Art;
class ServerReels;
class WaylandReels;

class QtReelSurface final : public ReelSurface {
  public:
    static constexpr int kWidth = ReelGeometry::kWindowWidth;
    static constexpr int kHeight = ReelGeometry::kWindowHeight;
    static constexpr int kSlice = 32;  // a quarter of a symbol picture

    QtReelSurface(Art& art, QColor background);
    ~QtReelSurface() override;

    // Sets the device pixels per game pixel. The scale is rounded down so that
    // a slice is a whole number of device pixels, and every scroll moves the
    // picture by exactly one slice. The symbol images are rendered again and
    // the picture is cleared: the game repaints it.
    void setScale(double devicePixelsPerPixel);
    double scale() const { return k_; }
    QSize size() const { return image_.size(); }
    // The picture as the player sees it.
    const QImage& image() const;
    // Paints the part of the picture in `area` (surface device pixels) with
    // the picture's top-left corner at `at`. On Wayland a paint of the
    // window itself (`toWindow`, not a grab) that covers the columns shown on
    // subsurfaces takes them back with its frame.
    void paint(QPainter& p, QPoint at, const QRegion& area, bool toWindow = false);
    // Called with the device rectangle that changed.
    void setOnChanged(std::function<void(const QRect&)> hook) { onChanged_ = std::move(hook); }
    // The window that shows the picture, with the picture's top-left corner
    // in it. On X11 scrolls and slices then go straight to the window, while
    // it is shown and nothing of ours lies over it; elsewhere onChanged asks
    // the window to paint.
    void attachWindow(QWidget* window, std::function<QPoint()> origin);
    // Sends the frame drawn straight to the window; the event pump calls it
    // before it waits. On Wayland a frame may wait for the next tick, unless
    // `now` (before the screen is read back, say).
    void present(bool now = false);
    // Called each time a frame goes to the X server or the compositor
    // directly (for benchmarks).
    void setOnPresented(std::function<void()> hook) { onPresented_ = std::move(hook); }
    // True once the X server moves the reels' pixels in the window.
    bool serverSide() const { return server_ != nullptr; }
    // The Wayland columns, once the compositor has them (for tests); null
    // where the window paints the reels.
    const WaylandReels* subsurfaces() const { return wayland_.get(); }
    // Answers whether the window paints something of its own over the reels
    // now (a win's frames, a banner, a hint): the X server's copies would
    // cover it, so the window paints the reels and what lies over them.
    void setOverlaid(std::function<bool()> overlaid) { overlaid_ = std::move(overlaid); }

    SymbolImage makeSymbolImage(int16_t symbol) override;
    void releaseImage(int handle) override;
    void copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) override;
    void copyWithin(int sx, int sy, int w, int h, int dx, int dy) override;
    void setDrawWidth(int pixels) override { drawWidth_ = pixels; }
    int drawWidth() const override { return drawWidth_; }
    void drawLine(float x1, float y1, float x2, float y2, Rgb colour) override;
    void drawBox(int x1, int y1, int x2, int y2, Rgb colour) override;

  private:
    // A column scrolled as a whole: device row y shows image row (y + offset) mod height.
    struct Ring {
        int left, right;  // device columns [left, right)
        int offset = 0;
        // The scroll has moved the old bottom slice to the top; the game's
        // next slice covers it, else the old top slice is put back.
        bool topPending = false;
    };
    int map(double v) const;
    Ring* ringAt(int left, int right);
    void settle(Ring& r) const;
    void straighten(Ring& r) const;
    void straightenOver(const QRect& r) const;
    void straightenAll() const;
    bool liveOnServer();
    void openServer();
    bool onColumns(const QRect& target, bool scroll);
    void handOver(const QRegion& area);
    void watchWindow(QWindow* handle);
    std::vector<QRect> columns() const;
    QPoint columnsOrigin() const;
    QRect mapRect(int x, int y, int w, int h) const;
    QImage renderSymbol(int16_t symbol) const;
    void changed(const QRect& r);

    Art& art_;
    QColor background_;
    int slicePixels_ = kSlice;
    double k_ = 1.0;
    mutable QImage image_;
    mutable std::vector<Ring> rings_;
    std::unique_ptr<ServerReels> server_;
    std::unique_ptr<WaylandReels> wayland_;
    bool waylandTried_ = false;
    // At most one frame to the compositor in this time: every third tick (a
    // tick is 10 ms). What waits is sent this long after the last frame if no
    // tick comes first (the last tick of a spin).
    static constexpr qint64 kFrameNs = 25'000'000;
    static constexpr int kLateMs = 35;
    QTimer retry_;
    QElapsedTimer lastFrame_;
    std::unique_ptr<QObject> waylandWatch_;
    QPointer<QWindow> waylandWatched_;
    QPointer<QWidget> window_;
    std::function<QPoint()> origin_;
    bool serverDirty_ = false;
    bool covered_ = false;            // another window of ours is shown
    bool resumeWithRepaint_ = false;  // stood down under a window: repaint all before copying again
    QElapsedTimer coverChecked_;
    mutable QRegion pendingPaint_;  // asked of the window's paint, not painted yet
    std::unique_ptr<QObject> watch_;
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
    std::function<void()> onPresented_;
    std::function<bool()> overlaid_;
};

}  // namespace marroway
