// The desktop game wired together.
#include "ui/GameShell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>
#include <cstdio>

#include "play/Form1.h"
#include "ui/view/CoveringWindows.h"
#include "ui/view/GameStyle.h"
#include "ui/view/GameWindow.h"
#include "ui/view/Keys.h"
#include "ui/view/WinShowPainter.h"

namespace marroway {

GameShell::GameShell(const QString& storeDir, ShellOverrides o)
    : surface_(art_, GameWindow::kBackground), store_(storeDir) {
    // Everything runs on the one user-interface thread. Qt would otherwise
    // split every large image copy across helper threads and wake them 100
    // times a second while the reels spin, for more CPU, not less.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const Ports ports{o.counter ? *o.counter : counter_,
                      o.clock ? *o.clock : clock_,
                      o.events ? *o.events : events_,
                      o.timers ? *o.timers : timers_,
                      surface_,
                      sound_,
                      store_,
                      o.random ? *o.random : random_,
                      boxes_};
    form_ = std::make_unique<Form1>(ports);
    window_ = std::make_unique<GameWindow>(*form_, art_, surface_, display_);
    covering_ = std::make_unique<CoveringWindows>(*form_, art_, display_, *window_);
    covering_->setAfterChange([this] { refreshAll(); });
    covering_->setShellKeys([this](int key) { return shellKey(key); });
    covering_->setWindowMode([this] { return windowed_; }, [this](bool on) { setWindowed(on); });
    timers_.setAfterFire([this] { refreshAll(); });
    events_.setBeforeEvents([this] { surface_.present(); });
    window_->setAfterClick([this] { refreshAll(); });
    window_->setOnEscape([this] { escape(); });
    window_->setShellKeys([this](int key) { return shellKey(key); });
    window_->setOnGeometry([this] {
        covering_->followMain();
        if (windowed_) saveWindowTimer_.start();
    });
    // A window that is moved or resized is remembered once it stands still.
    saveWindowTimer_.setSingleShot(true);
    saveWindowTimer_.setInterval(500);
    QObject::connect(&saveWindowTimer_, &QTimer::timeout, [this] { rememberWindow(); });
    winShowInput_ = new WinShowInput(*form_, *window_);
    winShowInput_->setAfterChange([this] { refreshAll(); });
    boxes_.setParent([this]() -> QWidget* {
        if (QWidget* active = QApplication::activeWindow()) return active;
        return window_.get();
    });
    // Message boxes wear the menu's look, sized by the display's scale.
    boxes_.setStyle([this](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box))
            styleMessageBox(*message, window_->scale());
        else
            box.setStyleSheet(gameStyleSheet(window_->scale()));
    });
    // A message box that closes uncovers the window under it.
    boxes_.setAfterClose([this] { refreshAll(); });
}

GameShell::~GameShell() {
    // The windows go before the model they show.
    covering_.reset();
    window_.reset();
}

void GameShell::start(QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    display_.SaveDisplaySize(screen);
    display_.SetDisplaySize(800, 600);
    const auto mode = store_.read("Marroway", kOptionsSection, kWindowModeKey);
    windowed_ = mode && mode.value() && *mode.value() == "window";
    // The reels' images are made at the resolution the window will have.
    const QRect geometry = windowed_ ? storedWindowGeometry(*screen) : screen->geometry();
    if (windowed_) window_->setWindowFlags(Qt::Window);
    window_->setGeometry(geometry);
    const double s = std::min(geometry.width() / 800.0, geometry.height() / 600.0);
    surface_.setScale(s * screen->devicePixelRatio());
    form_->Form_Load();
    window_->refresh();
    if (windowed_)
        window_->show();
    else
        window_->showFullScreen();
    followScreen(screen);
}

void GameShell::followScreen(QScreen* screen) {
    QObject::disconnect(screenGeometry_);
    QObject::disconnect(screenChange_);
    screen_ = screen;
    if (screen_) {
        // A screen that changes size (a new resolution, a rotated monitor) keeps the game on it whole.
        screenGeometry_ =
            QObject::connect(screen_, &QScreen::geometryChanged, window_.get(), [this](const QRect& g) {
                if (!windowed_) window_->setGeometry(g);
                covering_->followMain();
            });
    }
    if (QWindow* handle = window_->windowHandle()) {
        screenChange_ =
            QObject::connect(handle, &QWindow::screenChanged, window_.get(), [this](QScreen* now) {
                if (now == screen_) return;
                followScreen(now);
                if (!windowed_ && now) window_->setGeometry(now->geometry());
                covering_->followMain();
            });
    }
}

QRect GameShell::storedWindowGeometry(const QScreen& screen) {
    const QRect area = screen.availableGeometry();
    // By default three quarters of the screen in the display's proportions, centred.
    const double s = std::min(area.width() * 0.75 / 800.0, area.height() * 0.75 / 600.0);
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
    for (int i = 0; good && i < 4; ++i) v[i] = parts[i].trimmed().toInt(&good);
    const QRect r(v[0], v[1], v[2], v[3]);
    // A place on no screen any more (a monitor unplugged) is not used.
    bool onAScreen = false;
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

void GameShell::rememberWindow() {
    if (!windowed_ || !window_->isVisible()) return;
    const QRect g = window_->geometry();
    const std::string text = std::to_string(g.x()) + "," + std::to_string(g.y()) + "," +
                             std::to_string(g.width()) + "," + std::to_string(g.height());
    if (const auto done = store_.write("Marroway", kOptionsSection, kWindowGeometryKey, text); !done)
        std::fprintf(stderr, "marroway: the window's place was not kept: %s\n",
                     done.error().message().c_str());
}

void GameShell::setWindowed(bool windowed) {
    if (windowed == windowed_) return;
    if (windowed_) {
        saveWindowTimer_.stop();
        rememberWindow();
    }
    windowed_ = windowed;
    if (const auto done =
            store_.write("Marroway", kOptionsSection, kWindowModeKey, windowed ? "window" : "fullscreen");
        !done)
        std::fprintf(stderr, "marroway: the window mode was not kept: %s\n", done.error().message().c_str());
    QScreen* screen = window_->screen();
    if (windowed) {
        const QRect place = storedWindowGeometry(*screen);
        window_->setWindowFlags(Qt::Window);  // with the desktop's frame
        window_->setGeometry(place);
        window_->showNormal();
        window_->setGeometry(place);
    } else {
        window_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window_->setGeometry(screen->geometry());
        window_->showFullScreen();
    }
    followScreen(screen);
    covering_->followMain();
    QWidget& front = covering_->front();
    front.raise();
    front.activateWindow();
}

bool GameShell::shellKey(int key) {
    if (!Keys::matches(Keys::Screen::Anywhere, Keys::Action::WindowMode, key)) return false;
    toggleWindowMode();
    return true;
}

void GameShell::escape() {
    switch (form_->navigator().escape()) {
        case Navigator::Escape::Closed:
            refreshAll();
            return;
        case Navigator::Escape::Refused:
            return;
        case Navigator::Escape::AskQuit:
            if (boxes_.askYesNo("Do you want to quit Marroway?", "Marroway")) window_->press("QuitCommand");
            return;
    }
}

GameRecallWindow* GameShell::recallWindow() {
    return covering_->recall();
}
ScoreCardWindow* GameShell::scoreCard() {
    return covering_->scoreCard();
}
MetersWindow* GameShell::metersWindow() {
    return covering_->meters();
}
DoubleUpWindow* GameShell::doubleUpWindow() {
    return covering_->doubleUp();
}
MenuWindow* GameShell::menuWindow() {
    return covering_->menu();
}

void GameShell::toggleMute() {
    winShowInput_->toggleMute();
}

void GameShell::refreshAll() {
    if (closing_) return;
    timers_.recheckAll();  // a click may have given the idle poll something to do
    window_->refresh();
    winShowInput_->refresh();
    covering_->refresh();
    if (form_->view().closeRequested) {
        closing_ = true;
        saveWindowTimer_.stop();
        rememberWindow();
        display_.SetDisplaySize(display_.SavedScreenWidth, display_.SavedScreenHeight);
        QApplication::closeAllWindows();
    }
}

}  // namespace marroway
