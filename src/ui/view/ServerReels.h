// The reels' pixels moved by the X server itself: a copy inside the game
// window, and a slice from a symbol picture kept on the server. Nothing goes
// through a paint event or the backing store, so a tick costs a few requests.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>

class QWidget;

namespace marroway {

class ServerReels {
  public:
    virtual ~ServerReels() = default;
    // A server-side drawer for the window, or null where there is none: not
    // X11, or a window whose pixels are not laid out like a Format_RGB32
    // image (so every picture would need converting).
    static std::unique_ptr<ServerReels> open(QWidget* window);

    // The symbol pictures, uploaded once per scale.
    virtual void setSymbol(int key, const QImage& image) = 0;
    virtual bool hasSymbol(int key) const = 0;
    virtual void clearSymbols() = 0;
    // Window coordinates in device pixels.
    virtual void copyInWindow(const QRect& from, QPoint to) = 0;
    virtual void copySymbol(int key, const QRect& from, QPoint to) = 0;
    // Sends what was asked so far.
    virtual void flush() = 0;
    // Whether another window lies over this one as the X server last said.
    // Without a compositor a copy inside the window then reads that
    // window's pixels: the reels are painted instead until it goes.
    virtual bool obscured() const = 0;
};

}  // namespace marroway
