// The reels moved by the X server, on Qt's own xcb connection (so these
// requests and Qt's own drawing reach the server in the order they were made).
#include "ui/view/ServerReels.h"

#include <QWidget>

#ifdef MARROWAY_HAVE_XCB
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#endif

namespace marroway {

#ifdef MARROWAY_HAVE_XCB
namespace {

// Keeps the symbols as pixmaps on the X server and moves the reels by having the server copy
// areas, so picture data crosses the connection only in setSymbol(). ServerReels::open() makes one
// only for a window whose pixels are laid out like the images, because nothing here converts them.
// A symbol must be set before copySymbol() can draw it, and flush() sends the requests queued so
// far. An event filter on the application tracks whether other windows cover this one, which
// obscured() reports.
class XcbReels final : public ServerReels, private QAbstractNativeEventFilter {
  public:
    XcbReels(xcb_connection_t* c, xcb_window_t window) : c_(c), window_(window) {
        gc_ = xcb_generate_id(c_);
        // No exposure events for copies: the reels are repainted on real exposures.
        const uint32_t values[] = {0};
        xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, values);
        // The server gives the limit in units of four bytes, so 65535 means 262140 bytes.
        maxRequestBytes_ = static_cast<size_t>(xcb_get_maximum_request_length(c_)) * 4;
        // Told when windows come over this one and go: added to what Qt asked for.
        if (xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window_), nullptr)) {
            // Setting the mask replaces this client's whole selection on the window, so Qt's own
            // events must be kept in it or Qt would stop receiving them. If the reply is missing,
            // the mask is left alone and obscured_ stays false.
            const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
            xcb_change_window_attributes(c_, window_, XCB_CW_EVENT_MASK, &mask);
            std::free(attributes);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XcbReels() override {
        // The application object may already be gone when this is destroyed.
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
        // The pixmaps and the graphics context live on the server, so they are freed by requests,
        // and the flush sends those off. The connection must still be open at this point.
        clearSymbols();
        xcb_free_gc(c_, gc_);
        xcb_flush(c_);
    }

    void setSymbol(int key, const QImage& image) override {
        auto it = pixmaps_.find(key);
        // The server works through requests in order, so copies already asked for from the old
        // pixmap are done before it is freed.
        if (it != pixmaps_.end()) xcb_free_pixmap(c_, it->second);
        const xcb_pixmap_t pixmap = xcb_generate_id(c_);
        const auto w = static_cast<uint16_t>(image.width()), h = static_cast<uint16_t>(image.height());
        xcb_create_pixmap(c_, 24, pixmap, window_, w, h);
        // In bands that fit one request.
        const size_t stride = static_cast<size_t>(image.bytesPerLine());
        // 64 bytes are kept back for the request's own fields. An image 100 pixels wide has 400
        // bytes a row, so with a limit of 262140 bytes 655 rows fit, and 1000 rows go as 655 and
        // 345. At least one row is sent each time, so the loop always advances.
        const int rowsPerRequest = std::max<int>(1, static_cast<int>((maxRequestBytes_ - 64) / stride));
        for (int top = 0; top < image.height(); top += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, image.height() - top);
            xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc_, w, static_cast<uint16_t>(rows), 0,
                          static_cast<int16_t>(top), 0, 24,
                          static_cast<uint32_t>(stride * static_cast<size_t>(rows)),
                          image.constScanLine(top));
        }
        pixmaps_[key] = pixmap;
    }
    bool hasSymbol(int key) const override { return pixmaps_.count(key) != 0; }
    void clearSymbols() override {
        for (auto& [key, pixmap] : pixmaps_) xcb_free_pixmap(c_, pixmap);
        pixmaps_.clear();
    }
    // Source and target may overlap, as they do when a reel moves by a few pixels: the server
    // copies as if from the untouched source. Parts of the source hidden by another window have no
    // pixels to copy, which is why obscured() matters to this call.
    void copyInWindow(const QRect& from, QPoint to) override {
        xcb_copy_area(c_, window_, window_, gc_, static_cast<int16_t>(from.x()),
                      static_cast<int16_t>(from.y()), static_cast<int16_t>(to.x()),
                      static_cast<int16_t>(to.y()), static_cast<uint16_t>(from.width()),
                      static_cast<uint16_t>(from.height()));
    }
    void copySymbol(int key, const QRect& from, QPoint to) override {
        auto it = pixmaps_.find(key);
        // An unknown key draws nothing and leaves the window as it was.
        if (it == pixmaps_.end()) return;
        xcb_copy_area(c_, it->second, window_, gc_, static_cast<int16_t>(from.x()),
                      static_cast<int16_t>(from.y()), static_cast<int16_t>(to.x()),
                      static_cast<int16_t>(to.y()), static_cast<uint16_t>(from.width()),
                      static_cast<uint16_t>(from.height()));
    }
    void flush() override { xcb_flush(c_); }
    bool obscured() const override { return obscured_; }

  private:
    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_gcontext_t gc_ = 0;
    size_t maxRequestBytes_ = 0;
    std::unordered_map<int, xcb_pixmap_t> pixmaps_;
    // Holds false until the first visibility event for this window arrives.
    bool obscured_ = false;

    // Sees every event of Qt's connection before Qt does; takes none.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // The message is an xcb event only under this type name, so the cast below depends on the
        // check.
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client and is masked off, so 0x8f and 0x0f both
        // count as type 15, the visibility event.
        if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        // The filter also sees events of the program's other windows, hence the comparison. Partly
        // and fully covered both count as obscured.
        if (visibility->window == window_) obscured_ = visibility->state != XCB_VISIBILITY_UNOBSCURED;
        return false;
    }
};

// True when the window's pixels are 32-bit little-endian 0x00RRGGBB words,
// exactly a Format_RGB32 image's: then nothing is converted on the way.
bool sameLayoutAsRgb32(xcb_connection_t* c, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    // A depth of 24 may be stored in 24 or 32 bits a pixel, and only the second matches the
    // image's four-byte words.
    bool pixmap32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) pixmap32 = f.data->bits_per_pixel == 32;
    if (!pixmap32) return false;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    bool ok = false;
    // A window of depth 32, one with an alpha channel, is refused here too.
    if (attributes && geometry && geometry->depth == 24) {
        for (auto s = xcb_setup_roots_iterator(setup); s.rem && !ok; xcb_screen_next(&s)) {
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem && !ok; xcb_depth_next(&d)) {
                if (d.data->depth != 24) continue;
                // The window tells only the id of its visual. The colour masks are in the
                // connection's setup data, so the visual is looked up there by that id.
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                    if (v.data->visual_id != attributes->visual) continue;
                    ok = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                         v.data->green_mask == 0x00ff00 && v.data->blue_mask == 0x0000ff;
                    break;
                }
            }
        }
    }
    // The replies belong to the caller. Either may be null after a failed request, which free()
    // accepts, and the answer is then false.
    free(attributes);
    free(geometry);
    return ok;
}

}  // namespace

std::unique_ptr<ServerReels> ServerReels::open(QWidget* window) {
    // The interface is null on platforms other than X11, such as Wayland, and then there are no
    // server reels.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || !window->isWindow()) return nullptr;
    xcb_connection_t* c = x11->connection();
    if (!c || xcb_connection_has_error(c)) return nullptr;
    // winId() creates the native window if there is none yet, so it is called only after the
    // cheaper checks have passed.
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (!id || !sameLayoutAsRgb32(c, id)) return nullptr;
    return std::make_unique<XcbReels>(c, id);
}
#else
// Built without xcb there is never a server to ask, so callers get the same null as on an
// unsuitable display.
std::unique_ptr<ServerReels> ServerReels::open(QWidget*) {
    return nullptr;
}
#endif

}  // namespace marroway
