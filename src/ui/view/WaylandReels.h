// The spinning reels on Wayland without a paint event: each reel column is a
// subsurface of the game window's surface, showing a shared-memory buffer
// that holds the column's picture twice over, one above the other. A scroll
// only moves the viewport's source rectangle by a slice, so a tick writes
// the new slice (at both places) and commits; the picture in view is always
// one contiguous run of the buffer.
//
// The compositor may read a committed buffer until the next one replaces it,
// so each column has two or three buffers and only a released one is
// written, first brought up to date with the rows it missed.
//
// The columns appear and go away in step with the window's own frames: they
// are placed (set_position, applied by the window's next commit) while the
// window paints, and handed back to the window in synchronized mode with a
// null buffer, so that they vanish with the same commit that brings the
// window's own picture of the reels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWindow;

namespace marroway {

class WaylandReels {
  public:
    // Where one visible row of a column's picture is read from (32-bit
    // pixels, the column's width of them), by visible row.
    using RowSource = std::function<const uchar*(int column, int row)>;

    virtual ~WaylandReels() = default;
    // The columns for this Wayland window, on Qt's own display connection
    // with an event queue of their own; null where there are none to have
    // (not Wayland, or a compositor without subsurfaces or viewports).
    static std::unique_ptr<WaylandReels> open(QWindow* window);

    // Whether the columns belong to this window's current surface and lie
    // where asked: `columns` in the reel picture's pixels, `origin` the
    // picture's top-left corner in the surface. The window paints a picture
    // pixel on a unit of its surface, and so the viewport shows it.
    virtual bool placedFor(QWindow* window, const std::vector<QRect>& columns, QPoint origin) const = 0;
    // Makes the columns for the window's surface and sets where they lie;
    // the window's next commit applies it. False when the window has no
    // surface. Columns shown stand down first.
    virtual bool place(QWindow* window, const std::vector<QRect>& columns, QPoint origin) = 0;
    // The window's surface went (hidden, or a new native window): the columns
    // go with it, and a new place() makes them again.
    virtual void drop() = 0;

    virtual int columnCount() const = 0;
    virtual QRect column(int index) const = 0;  // in the picture's device pixels
    virtual bool shown(int index) const = 0;
    virtual bool anyShown() const = 0;
    // The column's picture now comes from its subsurface, from the next
    // present() on; all its rows are read again then.
    virtual void show(int index) = 0;
    // Every column shown goes with the window's next commit.
    virtual void hideAll() = 0;
    // The column's picture moved down by `rows`: the rows that came in at the
    // top are read again at the next present.
    virtual void scroll(int index, int rows) = 0;
    // Rows [top, top + rows) of the column's picture changed.
    virtual void changed(int index, int top, int rows) = 0;
    // Brings what changed to the compositor; true when a column was committed.
    virtual bool present(const RowSource& rows) = 0;
    // A shown column has changes not committed yet (its buffers were all held).
    virtual bool behind() const = 0;

    // What the compositor was last given for a shown column: its picture as
    // the viewport cuts it from the buffer (for tests).
    virtual QImage committed(int index) const = 0;
};

}  // namespace marroway
