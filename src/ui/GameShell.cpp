// The desktop game wired together.
#include "ui/GameShell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThreadPool>

#include "play/Form1.h"
#include "ui/Language.h"
#include "ui/view/AccessibleDisplay.h"
#include "ui/view/CoveringWindows.h"
#include "ui/view/GameStyle.h"
#include "ui/view/GameWindow.h"
#include "ui/view/Keys.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/WinShowPainter.h"
#include "ui/view/WindowPlacement.h"

namespace marroway {

// Builds the ports, the main-screen model and its windows, and ties them together with callbacks,
// so that a click, a timer firing or a closing message box ends in refreshAll. There the windows
// are brought up to date with the model, and a close request in the form's view starts the
// shutdown. start comes after construction: it fixes the picture scale, loads the form, then shows
// the window, or quits when loading already asked to close. Once closing_ is set, refreshAll and
// the session clock return at once.
GameShell::GameShell(const QString& storeDir, ShellOverrides o)
    : surface_(art_, GameWindow::kBackground), store_(storeDir) {
    // Everything runs on the one user-interface thread. Qt would otherwise
    // split every large image copy across helper threads and wake them 100
    // times a second while the reels spin, for more CPU, not less.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    installAccessibleDisplays();
    // Language keeps this pointer in a static, so the destructor has to clear it before store_
    // goes.
    Language::keepChoiceIn(&store_);
    // Each override replaces one port by itself. The real event pump is built on counter_, so
    // replacing only the counter leaves the pump on the real one.
    const Ports ports{o.counter ? *o.counter : counter_,
                      o.clock ? *o.clock : clock_,
                      o.events ? *o.events : events_,
                      o.timers ? *o.timers : timers_,
                      surface_,
                      sound_,
                      store_,
                      o.random ? *o.random : random_,
                      boxes_};
    // The order matters: the windows are built on *form_, and the covering windows also on
    // *window_.
    form_ = std::make_unique<Form1>(ports);
    window_ = std::make_unique<GameWindow>(*form_, art_, surface_, display_);
    covering_ = std::make_unique<CoveringWindows>(*form_, art_, display_, *window_);
    covering_->setAfterChange([this] { refreshAll(); });
    covering_->setShellKeys([this](int key) { return shellKey(key); });
    // Both lambdas reach covering_ through this when they are called, so it is made before the
    // placement.
    placement_ = std::make_unique<WindowPlacement>(
        *window_, store_, [this] { covering_->followMain(); },
        [this]() -> QWidget& { return covering_->front(); });
    // The placement is made after the covering windows, so they learn the window mode through
    // callbacks set here instead of in their constructor.
    covering_->setWindowMode([this] { return placement_->windowed(); },
                             [this](bool on) { placement_->setWindowed(on); });
    timers_.setAfterFire([this] { refreshAll(); });
    events_.setBeforeEvents([this] { surface_.present(); });
    window_->setAfterClick([this] { refreshAll(); });
    window_->setOnEscape([this] { escape(); });
    window_->setShellKeys([this](int key) { return shellKey(key); });
    // The covering windows move with the main window first, then the placement is told of the
    // move.
    window_->setOnGeometry([this] {
        covering_->followMain();
        placement_->windowMoved();
    });
    // A plain pointer, because the main window owns the object; it is valid only while window_
    // lives.
    winShowInput_ = new WinShowInput(*form_, *window_);
    winShowInput_->setAfterChange([this] { refreshAll(); });
    // The active window is asked for through a callback, so a box raised over a covering screen
    // gets that screen as its parent; the main window serves when none is active.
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
    // Only what changed repaints: the session's minutes, once a minute.
    sessionClock_.setInterval(2000);
    // Only the main window and a visible menu are refreshed here, not the whole of refreshAll. The
    // menu pointer can be null, hence the test before isVisible.
    QObject::connect(&sessionClock_, &QTimer::timeout, [this] {
        if (closing_) return;
        window_->refresh();
        if (MenuWindow* menu = covering_->menu(); menu && menu->isVisible()) menu->refresh();
    });
    sessionClock_.start();
}

GameShell::~GameShell() {
    Language::keepChoiceIn(nullptr);
    // The windows go before the model they show.
    placement_.reset();
    // The covering windows were built on *window_, so they go before it; the placement, whose
    // callbacks use covering_, has already gone.
    covering_.reset();
    window_.reset();
}

void GameShell::start(QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    // The size is saved before the next line changes it, because both ways out of the game restore
    // the saved one.
    display_.SaveDisplaySize(screen);
    display_.SetDisplaySize(800, 600);
    // The reels' images are made at the resolution the window will have.
    const QRect geometry = placement_->place(*screen);
    // The smaller ratio lets the whole 800 by 600 picture fit. A 1920 by 1080 window gives 2.4 and
    // 1.8, so s is 1.8; with a device pixel ratio of 2 the surface scale becomes 3.6.
    const double s = std::min(geometry.width() / 800.0, geometry.height() / 600.0);
    surface_.setScale(s * screen->devicePixelRatio());
    form_->Form_Load();
    if (form_->view().closeRequested) {  // Quit chosen at the store check: no window shows
        display_.SetDisplaySize(display_.SavedScreenWidth, display_.SavedScreenHeight);
        // Queued, because a quit called before the event loop runs has no effect; the posted call
        // is carried out once the loop starts.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    window_->refresh();
    placement_->show(*screen);
}

bool GameShell::windowed() const {
    return placement_->windowed();
}
void GameShell::setWindowed(bool windowed) {
    placement_->setWindowed(windowed);
}
void GameShell::toggleWindowMode() {
    placement_->toggle();
}

// True means the key was used up. The main window and the covering windows both call this, so the
// window mode key works on either.
bool GameShell::shellKey(int key) {
    if (!Keys::matches(Keys::Screen::Anywhere, Keys::Action::WindowMode, key)) return false;
    toggleWindowMode();
    return true;
}

void GameShell::escape() {
    // The navigator decides and may already have closed a screen, so only Closed needs a refresh.
    // A yes to the question goes through the Quit button's own press, which keeps a single way of
    // quitting.
    switch (form_->navigator().escape()) {
        case Navigator::Escape::Closed:
            refreshAll();
            return;
        case Navigator::Escape::Refused:
            return;
        case Navigator::Escape::AskQuit:
            if (boxes_.askYesNo(Message(MessageId::QuitQuestion), Message(MessageId::GameTitle)))
                window_->press("QuitCommand");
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
StatisticsWindow* GameShell::statisticsWindow() {
    return covering_->statistics();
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
        // Set before the calls below, since closing windows can set off callbacks that lead back
        // here; they then return at the top.
        closing_ = true;
        // The placement is kept while the windows still stand, before the display size is restored
        // and they close.
        placement_->keepNow();
        display_.SetDisplaySize(display_.SavedScreenWidth, display_.SavedScreenHeight);
        QApplication::closeAllWindows();
    }
}

}  // namespace marroway
