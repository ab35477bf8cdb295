// Window repaints paced by the display's frames.
#include "ui/view/FramePacer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace marroway {

FramePacer::FramePacer(QWidget& widget, bool paced) : widget_(widget), paced_(paced) {
    // A compositor that holds back its frames (a covered window, a stalled
    // output) does not stop the reels: what waits is painted after a while.
    late_.setSingleShot(true);
    late_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&late_, &QTimer::timeout, this, [this] { paintNow(); });
}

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
    if (!late_.isActive()) late_.start(kLateMs);
}

void FramePacer::paintNow() {
    late_.stop();
    // Painted now, not posted: the frame is due.
    if (!pending_.isEmpty()) widget_.repaint(pending_);
    pending_ = QRegion();
}

void FramePacer::flush() {
    late_.stop();
    if (pending_.isEmpty()) return;
    widget_.update(pending_);
    pending_ = QRegion();
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    // Only the request made here is taken: the widget's window would repaint
    // everything on it.
    if (watched == watched_ && event->type() == QEvent::UpdateRequest && requested_) {
        requested_ = false;
        paintNow();
        return true;
    }
    return false;
}

}  // namespace marroway
