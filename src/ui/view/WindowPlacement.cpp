// The main window's mode and place, kept in the settings store.
#include "ui/view/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <string>

#include "platform/Ports.h"

namespace marroway {

// Keeps the main window either full screen or as a framed desktop window, and carries the mode and
// the window's rectangle from run to run through the settings store. place() must come before
// show(), since it reads the mode that show() acts on; show() then starts the following of the
// screen. Moves reported to windowMoved() restart a half-second timer that writes the rectangle
// when it ends, while keepNow() writes it at once. setWindowed() switches mode at run time and
// uses the same stored rectangle, screen following and moved_ hook.
WindowPlacement::WindowPlacement(QWidget& window, SettingsStore& store, std::function<void()> moved,
                                 std::function<QWidget&()> front)
    : window_(window), store_(store), moved_(std::move(moved)), front_(std::move(front)) {
    // A window that is moved or resized is remembered once it stands still.
    saveWindowTimer_.setSingleShot(true);
    saveWindowTimer_.setInterval(500);
    QObject::connect(&saveWindowTimer_, &QTimer::timeout, [this] { rememberWindow(); });
}

QRect WindowPlacement::place(QScreen& screen) {
    const auto mode = store_.read("Marroway", kOptionsSection, kWindowModeKey);
    // Only the exact text "window" gives a window; a failed read, a missing key or other text
    // means full screen.
    windowed_ = mode && mode.value() && *mode.value() == "window";
    const QRect geometry = windowed_ ? storedWindowGeometry(screen) : screen.geometry();
    if (windowed_) window_.setWindowFlags(Qt::Window);
    window_.setGeometry(geometry);
    return geometry;
}

void WindowPlacement::show(QScreen& screen) {
    if (windowed_)
        window_.show();
    else
        window_.showFullScreen();
    followScreen(&screen);
}

void WindowPlacement::windowMoved() {
    // Starting a running timer restarts it, so a whole drag ends in one write, 500 ms after its
    // last move.
    if (windowed_) saveWindowTimer_.start();
}

void WindowPlacement::keepNow() {
    saveWindowTimer_.stop();
    rememberWindow();
}

void WindowPlacement::followScreen(QScreen* screen) {
    // This runs again on each change of screen or mode; without dropping the old connections their
    // handlers would pile up and still answer for the former screen.
    QObject::disconnect(screenGeometry_);
    QObject::disconnect(screenChange_);
    screen_ = screen;
    if (screen_) {
        // A screen that changes size (a new resolution, a rotated monitor) keeps the game on it whole.
        screenGeometry_ =
            QObject::connect(screen_, &QScreen::geometryChanged, &window_, [this](const QRect& g) {
                if (!windowed_) window_.setGeometry(g);
                if (moved_) moved_();
            });
    }
    // The native handle is null until the window has been created, which is why show() calls this
    // after showing it.
    if (QWindow* handle = window_.windowHandle()) {
        screenChange_ = QObject::connect(handle, &QWindow::screenChanged, &window_, [this](QScreen* now) {
            if (now == screen_) return;
            followScreen(now);
            if (!windowed_ && now) window_.setGeometry(now->geometry());
            if (moved_) moved_();
        });
    }
}

QRect WindowPlacement::storedWindowGeometry(const QScreen& screen) {
    const QRect area = screen.availableGeometry();
    // By default three quarters of the screen in the display's proportions, centred.
    const double s = std::min(area.width() * 0.75 / 800.0, area.height() * 0.75 / 600.0);
    // An available area of 1920 x 1040 gives s = min(1.8, 1.3) = 1.3, so the window is 1040 x 780.
    QRect fallback(0, 0, static_cast<int>(800 * s), static_cast<int>(600 * s));
    fallback.moveCenter(area.center());
    const auto stored = store_.read("Marroway", kOptionsSection, kWindowGeometryKey);
    if (!stored) {
        std::fprintf(stderr, "marroway: the window's place could not be read (%s); it opens in the middle\n",
                     stored.error().message().c_str());
        return fallback;
    }
    if (!stored.value()) return fallback;
    const QStringList parts = QString::fromStdString(*stored.value()).split(QLatin1Char(','));
    int v[4] = {};
    bool good = parts.size() == 4;
    // The first part that is not a number clears good and ends the loop.
    for (int i = 0; good && i < 4; ++i) v[i] = parts[i].trimmed().toInt(&good);
    const QRect r(v[0], v[1], v[2], v[3]);
    // A place on no screen any more (a monitor unplugged) is not used.
    bool onAScreen = false;
    // Every screen counts, not just the one passed in, and a partial overlap is enough, so a place
    // on a second monitor is kept.
    for (const QScreen* sc : QGuiApplication::screens())
        onAScreen = onAScreen || sc->geometry().intersects(r);
    if (!good || r.width() < 160 || r.height() < 120 || !onAScreen) {
        std::fprintf(stderr,
                     "marroway: %s \"%s\" is not a place on a screen (x,y,width,height, at least 160 x 120); "
                     "the window opens in the middle\n",
                     kWindowGeometryKey, stored.value()->c_str());
        return fallback;
    }
    return r;
}

void WindowPlacement::rememberWindow() {
    if (!windowed_ || !window_.isVisible()) return;
    const QRect g = window_.geometry();
    const std::string text = std::to_string(g.x()) + "," + std::to_string(g.y()) + "," +
                             std::to_string(g.width()) + "," + std::to_string(g.height());
    if (const auto done = store_.write("Marroway", kOptionsSection, kWindowGeometryKey, text); !done)
        std::fprintf(stderr, "marroway: the window's place was not kept: %s\n",
                     done.error().message().c_str());
}

void WindowPlacement::setWindowed(bool windowed) {
    if (windowed == windowed_) return;
    // Must run before windowed_ changes: rememberWindow() does nothing in full screen, so the last
    // place would be lost.
    if (windowed_) keepNow();
    windowed_ = windowed;
    if (const auto done =
            store_.write("Marroway", kOptionsSection, kWindowModeKey, windowed ? "window" : "fullscreen");
        !done)
        std::fprintf(stderr, "marroway: the window mode was not kept: %s\n", done.error().message().c_str());
    QScreen* screen = window_.screen();
    if (windowed) {
        const QRect place = storedWindowGeometry(*screen);
        // Changing the flags hides a visible window, so both branches have to show it again
        // afterwards.
        window_.setWindowFlags(Qt::Window);  // with the desktop's frame
        window_.setGeometry(place);
        window_.showNormal();
        // showNormal() can bring back an earlier normal size, so the place is set once more.
        window_.setGeometry(place);
    } else {
        window_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window_.setGeometry(screen->geometry());
        window_.showFullScreen();
    }
    // New flags can give the window a new native handle, so the screen signals are connected
    // afresh.
    followScreen(screen);
    if (moved_) moved_();
    QWidget& front = front_ ? front_() : window_;
    front.raise();
    front.activateWindow();
}

}  // namespace marroway
