// Window repaints paced by the display's frames.
#include "ui/view/FramePacer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace marroway {

FramePacer::FramePacer(QWidget& widget, bool paced) : widget_(widget), paced_(paced) {}

bool FramePacer::defaultPaced() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void FramePacer::update(const QRect& rect) {
    QWindow* window = widget_.windowHandle();
    if (!paced_ || !window || !widget_.isVisible()) {
        widget_.update(rect);
        return;
    }
    if (window != watched_) {
        // A new native window (full screen and back may make one): what waited goes now.
        if (watched_) watched_->removeEventFilter(this);
        window->installEventFilter(this);
        watched_ = window;
        requested_ = false;
        flush();
    }
    pending_ += rect;
    if (!requested_) {
        requested_ = true;
        window->requestUpdate();
    }
}

void FramePacer::flush() {
    if (pending_.isEmpty()) return;
    widget_.update(pending_);
    pending_ = QRegion();
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    // Only the request made here is taken: the widget's window would repaint
    // everything on it.
    if (watched == watched_ && event->type() == QEvent::UpdateRequest && requested_) {
        requested_ = false;
        // Painted now, not posted: the frame is due.
        if (!pending_.isEmpty()) widget_.repaint(pending_);
        pending_ = QRegion();
        return true;
    }
    return false;
}

}  // namespace marroway
