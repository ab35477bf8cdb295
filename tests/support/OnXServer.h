// What the checks that run under an X server share: another client's window
// laid over the game, and the game's window read back from the server
// against a full repaint of it.
#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cstdint>

namespace marroway::testx {

// A window of another client (its own connection), filled with one colour.
class ForeignWindow {
  public:
    ForeignWindow(const QRect& place, uint32_t colour) {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
        const xcb_screen_t* screen = it.data;
        window_ = xcb_generate_id(c_);
        const uint32_t values[] = {colour, 1};  // override-redirect
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, static_cast<int16_t>(place.x()),
                          static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                          static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    }
    ~ForeignWindow() { xcb_disconnect(c_); }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    bool ok() const { return window_ != 0; }
    void show(bool on) {
        if (on)
            xcb_map_window(c_, window_);
        else
            xcb_unmap_window(c_, window_);
        xcb_flush(c_);
    }
    void moveTo(const QPoint& at) {
        const uint32_t values[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
        xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(c_);
    }

  private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
};

// The whole window as the X server shows it and a full repaint of it, both
// taken in one turn of the event loop (no tick comes between them).
struct ReadBack {
    QImage shown, full;
    int differing = 0;  // pixels that differ; -1 when the two sizes differ
    bool same() const { return differing == 0; }
};

inline ReadBack readBack(QWidget& window) {
    ReadBack r{window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32),
               window.grab().toImage().convertToFormat(QImage::Format_RGB32)};
    if (r.shown.size() != r.full.size()) {
        r.differing = -1;
        return r;
    }
    for (int y = 0; y < r.full.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(r.shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(r.full.constScanLine(y));
        for (int x = 0; x < r.full.width(); ++x) r.differing += a[x] != b[x];
    }
    return r;
}

}  // namespace marroway::testx
