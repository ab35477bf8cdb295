// The reel columns as Wayland subsurfaces, on Qt's own display connection:
// requests go out in the order they were made with Qt's own, and the
// columns' events (buffer releases) come on a queue of their own, so Qt's
// queue is never dispatched here.
#include "ui/view/WaylandReels.h"

#ifdef MARROWAY_HAVE_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "viewporter-client-protocol.h"
#endif

namespace marroway {

#ifdef MARROWAY_HAVE_WAYLAND
namespace {

// Two buffers take turns; a third is made only if the compositor is slow to
// let one go.
constexpr size_t kMaxBuffers = 3;

// The interfaces the columns need, as bound from the registry. A null pointer means the compositor
// announced none. open() fills this during its roundtrip and passes a copy to Subsurfaces, which
// then owns the bound objects and destroys them.
struct Globals {
    wl_compositor* compositor = nullptr;
    uint32_t compositorVersion = 0;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    wp_viewporter* viewporter = nullptr;
};

// Called for each announced global while the queue is dispatched. The null checks keep the first
// of several globals with the same interface, so a repeated one does not overwrite a bound pointer
// that still has to be destroyed.
void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* g = static_cast<Globals*>(data);
    const auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface) && !g->compositor) {
        // Surfaces take the version of the compositor that makes them. Version 4 brings
        // wl_surface_damage_buffer, which present() uses; binding above what the compositor
        // announced would be a protocol error, hence the minimum. An announced 6 binds as 4, a 3
        // stays 3.
        g->compositorVersion = std::min<uint32_t>(version, 4);
        g->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, g->compositorVersion));
    } else if (is(wl_subcompositor_interface) && !g->subcompositor) {
        g->subcompositor =
            static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    } else if (is(wl_shm_interface) && !g->shm) {
        g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (is(wp_viewporter_interface) && !g->viewporter) {
        g->viewporter =
            static_cast<wp_viewporter*>(wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
    }
}
// The listener needs a handler for this event too, as libwayland calls through the table without a
// default.
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

// One buffer of a column in memory of its own: the picture's rows twice.
struct Buffer {
    // The wl_buffer goes before its mapping does.
    wl_buffer* buffer = nullptr;
    uchar* pixels = nullptr;
    size_t bytes = 0;
    bool busy = false;           // committed and not released by the compositor yet
    std::vector<uint8_t> stale;  // by buffer row of the first copy: to be read again

    ~Buffer() {
        if (buffer) wl_buffer_destroy(buffer);
        if (pixels) munmap(pixels, bytes);
    }
};

// `data` is the Buffer given to wl_buffer_add_listener. It runs when present() dispatches the
// queue, so `busy` changes there and not in the middle of a write.
void onRelease(void* data, wl_buffer*) {
    static_cast<Buffer*>(data)->busy = false;
}
const wl_buffer_listener kBufferListener = {onRelease};

// Returns null when the memory cannot be had. For a 100 x 300 column the stride is 400 bytes and
// the buffer has 600 rows, 240000 bytes in all.
std::unique_ptr<Buffer> makeBuffer(wl_shm* shm, int width, int height) {
    const int stride = width * 4;
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(2 * height);
    const int fd = memfd_create("marroway-reel", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    auto b = std::make_unique<Buffer>();
    b->pixels = static_cast<uchar*>(pixels);
    b->bytes = bytes;
    // Nothing has been drawn yet, so every row counts as stale and the first present fills the
    // whole buffer.
    b->stale.assign(static_cast<size_t>(height), 1);
    // The pool is only the way to the buffer: the memory stays until the buffer goes.
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
    // XRGB8888 has the same pixel layout as QImage's Format_RGB32, so rows are copied as they are,
    // without conversion.
    b->buffer = wl_shm_pool_create_buffer(pool, 0, width, 2 * height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    // The listener keeps the raw address. The Buffer lives on the heap, so the address holds when
    // its unique_ptr moves into a column's list or into retired_.
    wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
    return b;
}

class Subsurfaces final : public WaylandReels {
  public:
    Subsurfaces(wl_display* display, wl_event_queue* queue, wl_display* wrapper, wl_registry* registry,
                Globals g)
        : display_(display), queue_(queue), wrapper_(wrapper), registry_(registry), g_(g) {}

    ~Subsurfaces() override {
        // Without Qt's connection there is nothing left to destroy on it.
        if (!qGuiApp) return;
        // Surfaces and buffers go first, then the globals they were made from, then the registry
        // and the wrapper. The queue goes last, because these proxies are assigned to it.
        drop();
        retired_.clear();
        wp_viewporter_destroy(g_.viewporter);
        wl_subcompositor_destroy(g_.subcompositor);
        wl_shm_destroy(g_.shm);
        wl_compositor_destroy(g_.compositor);
        wl_registry_destroy(registry_);
        wl_proxy_wrapper_destroy(wrapper_);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }

    // Null until the QWindow has a platform window. place() then returns false.
    static wl_surface* surfaceOf(QWindow* window) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (!native || !window || !window->handle()) return nullptr;
        return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    }

    bool placedFor(QWindow* window, const std::vector<QRect>& columns, QPoint origin) const override {
        if (!parent_ || window != window_ || origin != origin_ || columns.size() != columns_.size())
            return false;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] != columns_[i].rect) return false;
        // The same QWindow can get a new native surface, so the pointer is asked for again and
        // compared with the one the subsurfaces were made on.
        return surfaceOf(window) == parent_;
    }

    bool place(QWindow* window, const std::vector<QRect>& columns, QPoint origin) override {
        wl_surface* parent = surfaceOf(window);
        if (!parent) return false;
        // This comes before any change to the columns, so that no column is on show while its
        // buffers are replaced. Each needs a show() afterwards to appear again.
        hideAll();
        // A subsurface keeps the parent it was created with, so another parent means making all
        // columns anew. drop() also clears parent_ and window_, which is why they are set after
        // it.
        if (parent != parent_ || window != window_) drop();
        parent_ = parent;
        window_ = window;
        origin_ = origin;
        columns_.resize(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            Column& c = columns_[i];
            // Made once for each column. Later calls with the same parent reuse the surface and
            // only move or resize it.
            if (!c.surface) {
                c.surface = wl_compositor_create_surface(g_.compositor);
                c.subsurface = wl_subcompositor_get_subsurface(g_.subcompositor, c.surface, parent_);
                c.viewport = wp_viewporter_get_viewport(g_.viewporter, c.surface);
                // Clicks on the reels reach the window under them.
                wl_region* none = wl_compositor_create_region(g_.compositor);
                wl_surface_set_input_region(c.surface, none);
                wl_region_destroy(none);
                wl_subsurface_set_sync(c.subsurface);
            }
            // A new Column has Qt's null rectangle, so a real one differs and gets its size set
            // here.
            if (c.rect != columns[i]) {
                // Buffers of the old size go once the compositor lets them go.
                for (auto& b : c.buffers)
                    if (b->busy) retired_.push_back(std::move(b));
                // Destroys the buffers that were free; the busy ones have already moved to
                // retired_.
                c.buffers.clear();
                // It points at one of the buffers just given up, so it must not outlive them here.
                c.committed = nullptr;
                c.rect = columns[i];
                c.offset = 0;
                const int w = c.rect.width(), h = c.rect.height();
                wp_viewport_set_destination(c.viewport, w, h);
                // Opaque: the compositor draws nothing under the column.
                wl_region* all = wl_compositor_create_region(g_.compositor);
                wl_region_add(all, 0, 0, w, h);
                wl_surface_set_opaque_region(c.surface, all);
                wl_region_destroy(all);
            }
            // With the origin at (10, 20) and a column at (100, 50) in the picture, the subsurface
            // lies at (110, 70) in the window's surface.
            wl_subsurface_set_position(c.subsurface, origin.x() + c.rect.x(), origin.y() + c.rect.y());
        }
        wl_display_flush(display_);
        return true;
    }

    void drop() override {
        // Clearing the vector alone would free the buffers but not the surfaces, which are plain
        // pointers; destroy() has to run first.
        for (Column& c : columns_) c.destroy();
        columns_.clear();
        parent_ = nullptr;
        window_ = nullptr;
        wl_display_flush(display_);
    }

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    QRect column(int index) const override { return columns_[static_cast<size_t>(index)].rect; }
    bool shown(int index) const override { return columns_[static_cast<size_t>(index)].shown; }
    bool anyShown() const override {
        return std::any_of(columns_.begin(), columns_.end(), [](const Column& c) { return c.shown; });
    }

    void show(int index) override {
        Column& c = columns_[static_cast<size_t>(index)];
        if (c.shown) return;
        c.shown = true;
        // Makes the next present() commit the column even if nothing scrolls before then.
        c.moved = true;
        // Its own commits show at once from now on.
        wl_subsurface_set_desync(c.subsurface);
        // Rows may have changed without a call here while the column was hidden. Buffers made
        // later start out stale anyway.
        for (auto& b : c.buffers) std::fill(b->stale.begin(), b->stale.end(), 1);
    }

    void hideAll() override {
        bool any = false;
        for (Column& c : columns_) {
            // Columns already hidden are skipped, so a repeated call sends nothing.
            if (!c.shown) continue;
            // Held until the window commits its own picture of the reels.
            wl_subsurface_set_sync(c.subsurface);
            // A null buffer unmaps the surface. The switch to synchronized mode must come before
            // this commit, or the column would vanish at once and leave a gap until the window
            // paints. The buffers stay for the next show().
            wl_surface_attach(c.surface, nullptr, 0, 0);
            wl_surface_commit(c.surface);
            c.shown = false;
            c.moved = false;
            any = true;
        }
        if (any) wl_display_flush(display_);
    }

    void scroll(int index, int rows) override {
        Column& c = columns_[static_cast<size_t>(index)];
        const int h = c.rect.height();
        // The picture moves down when the view starts higher in the buffer. With h = 300, offset 0
        // and 20 rows, the offset becomes 280 and the view covers buffer rows 280 to 579. The
        // second modulo is there because % keeps a negative sign in C++.
        c.offset = ((c.offset - rows) % h + h) % h;
        // Must follow the new offset: picture rows 0 to 19 now fall on buffer rows 280 to 299, and
        // those are marked. The other 280 rows are already in the buffer.
        c.markStale(0, rows);
    }

    void changed(int index, int top, int rows) override {
        // `top` counts in the picture as it lies after the scrolls made so far.
        columns_[static_cast<size_t>(index)].markStale(top, rows);
    }

    bool present(const RowSource& source) override {
        // Releases already read from the connection (Qt reads it); never waits.
        wl_display_dispatch_queue_pending(display_, queue_);
        // Buffers of an earlier size are freed here, once the dispatch above has brought their
        // release.
        retired_.erase(
            std::remove_if(retired_.begin(), retired_.end(), [](const auto& b) { return !b->busy; }),
            retired_.end());
        bool committed = false;
        for (size_t i = 0; i < columns_.size(); ++i) {
            Column& c = columns_[i];
            if (!c.shown || !c.moved) continue;
            Buffer* b = c.freeBuffer(g_.shm);
            // `moved` stays set, so behind() reports the column and its stale marks are kept.
            if (!b) continue;  // all held: the next present catches up
            const int w = c.rect.width(), h = c.rect.height();
            const size_t stride = static_cast<size_t>(w) * 4;
            for (int row = 0; row < h; ++row) {
                if (!b->stale[static_cast<size_t>(row)]) continue;
                // The inverse of the mapping in markStale(). With offset 280 and h = 300, buffer
                // row 280 reads picture row 0 and buffer row 5 reads picture row 25.
                const uchar* from = source(static_cast<int>(i), (row - c.offset + h) % h);
                std::memcpy(b->pixels + stride * static_cast<size_t>(row), from, stride);
                // The second copy lets a view of h rows start at any offset from 0 to h - 1
                // without wrapping.
                std::memcpy(b->pixels + stride * static_cast<size_t>(row + h), from, stride);
                b->stale[static_cast<size_t>(row)] = 0;
            }
            // Takes effect with the commit below, together with the new buffer, so rows and offset
            // change in one step.
            wp_viewport_set_source(c.viewport, wl_fixed_from_int(0), wl_fixed_from_int(c.offset),
                                   wl_fixed_from_int(w), wl_fixed_from_int(h));
            wl_surface_attach(c.surface, b->buffer, 0, 0);
            // Everything in view moved.
            if (g_.compositorVersion >= 4)
                wl_surface_damage_buffer(c.surface, 0, 0, w, 2 * h);
            else
                wl_surface_damage(c.surface, 0, 0, w, h);
            wl_surface_commit(c.surface);
            // From here until onRelease() the pixels must not be written.
            b->busy = true;
            c.committed = b;
            // The offset may move on before the next commit, so committed() needs the one this
            // buffer was sent with.
            c.committedOffset = c.offset;
            c.moved = false;
            committed = true;
        }
        if (committed) wl_display_flush(display_);
        return committed;
    }

    bool behind() const override {
        return std::any_of(columns_.begin(), columns_.end(),
                           [](const Column& c) { return c.shown && c.moved; });
    }

    QImage committed(int index) const override {
        const Column& c = columns_[static_cast<size_t>(index)];
        // A null image when the column is hidden or has had no commit since its buffers were last
        // replaced.
        if (!c.shown || !c.committed) return {};
        const int w = c.rect.width(), h = c.rect.height();
        QImage view(w, h, QImage::Format_RGB32);
        for (int row = 0; row < h; ++row)
            std::memcpy(view.scanLine(row),
                        c.committed->pixels +
                            static_cast<size_t>(w) * 4 * static_cast<size_t>(row + c.committedOffset),
                        static_cast<size_t>(w) * 4);
        return view;
    }

  private:
    struct Column {
        QRect rect;
        wl_surface* surface = nullptr;
        wl_subsurface* subsurface = nullptr;
        wp_viewport* viewport = nullptr;
        std::vector<std::unique_ptr<Buffer>> buffers;
        // Kept within 0 to h - 1.
        int offset = 0;  // the buffer row that shows at the column's top
        bool shown = false;
        bool moved = false;  // changed since the last commit
        // Not owned; it points at a Buffer held elsewhere.
        const Buffer* committed = nullptr;
        int committedOffset = 0;

        // Marks the rows in every buffer, since each was last written at a different time and has
        // its own arrears. The range is clipped to the column, so a scroll by more than its height
        // simply marks all rows.
        void markStale(int top, int rows) {
            const int h = rect.height();
            for (auto& b : buffers)
                for (int r = std::max(0, top); r < std::min(h, top + rows); ++r)
                    b->stale[static_cast<size_t>((r + offset) % h)] = 1;
            moved = true;
        }
        // A buffer the compositor does not hold, made when there is none.
        Buffer* freeBuffer(wl_shm* shm) {
            // Null when all three are held or memory runs out; the caller tries again at the next
            // present.
            for (auto& b : buffers)
                if (!b->busy) return b.get();
            if (buffers.size() >= kMaxBuffers) return nullptr;
            auto b = makeBuffer(shm, rect.width(), rect.height());
            if (!b) return nullptr;
            buffers.push_back(std::move(b));
            return buffers.back().get();
        }
        void destroy() {
            buffers.clear();
            committed = nullptr;
            // The viewport and the subsurface belong to the surface, so they go before it.
            if (viewport) wp_viewport_destroy(viewport);
            if (subsurface) wl_subsurface_destroy(subsurface);
            if (surface) wl_surface_destroy(surface);
            viewport = nullptr;
            subsurface = nullptr;
            surface = nullptr;
            shown = false;
        }
    };

    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* wrapper_;
    wl_registry* registry_;
    Globals g_;
    // Qt's surface, kept for comparison and as the parent; it is not destroyed here.
    wl_surface* parent_ = nullptr;
    QWindow* window_ = nullptr;
    QPoint origin_;
    std::vector<Column> columns_;
    // Buffers of an old size that the compositor still held when the column was resized.
    std::vector<std::unique_ptr<Buffer>> retired_;
};

}  // namespace

std::unique_ptr<WaylandReels> WaylandReels::open(QWindow* window) {
    // A prefix test, as Qt's Wayland platform names include variants such as "wayland-egl".
    if (!qGuiApp || !window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native) return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!display) return nullptr;
    wl_event_queue* queue = wl_display_create_queue(display);
    if (!queue) return nullptr;
    // Objects made through the wrapper are on this queue from the start, and what they create
    // inherits it, down to the wl_buffers. Setting the queue after creating the registry on the
    // plain display could let an event slip into Qt's queue.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    Globals g;
    wl_registry_add_listener(registry, &kRegistryListener, &g);
    // Returns once the compositor has announced its globals and onGlobal() has bound them;
    // negative when the connection failed.
    const bool answered = wl_display_roundtrip_queue(display, queue) >= 0;
    // All four are required. On success Subsurfaces takes over the queue, wrapper, registry and
    // globals, so nothing is destroyed on this path.
    if (answered && g.compositor && g.subcompositor && g.shm && g.viewporter)
        return std::make_unique<Subsurfaces>(display, queue, wrapper, registry, g);
    // Whatever was bound goes again: the window paints the reels.
    if (g.viewporter) wp_viewporter_destroy(g.viewporter);
    if (g.subcompositor) wl_subcompositor_destroy(g.subcompositor);
    if (g.shm) wl_shm_destroy(g.shm);
    if (g.compositor) wl_compositor_destroy(g.compositor);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    // Last, after the proxies assigned to it.
    wl_event_queue_destroy(queue);
    return nullptr;
}
#else
// Built without Wayland support, it gives the same null as on another platform, so callers need no
// separate case.
std::unique_ptr<WaylandReels> WaylandReels::open(QWindow*) {
    return nullptr;
}
#endif

}  // namespace marroway
