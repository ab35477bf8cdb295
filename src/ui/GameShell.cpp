// The desktop game wired together.
#include "ui/GameShell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>

#include "play/Form1.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"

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
    timers_.setAfterFire([this] { refreshAll(); });
    window_->setAfterClick([this] { refreshAll(); });
    window_->setOnScoreCard([this] { openScoreCard(); });
    window_->setOnDoubleUp([this] { refreshAll(); });
    boxes_.setParent([this]() -> QWidget* {
        if (QWidget* active = QApplication::activeWindow()) return active;
        return window_.get();
    });
    // A message box that closes uncovers the window under it.
    boxes_.setAfterClose([this] { refreshAll(); });
}

GameShell::~GameShell() {
    // The windows go before the model they show.
    window_.reset();
}

void GameShell::start(QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    display_.SaveDisplaySize(screen);
    display_.SetDisplaySize(800, 600);
    // The reels' images are made at the resolution the window will have.
    const QRect geometry = screen->geometry();
    window_->setGeometry(geometry);
    const double s = std::min(geometry.width() / 800.0, geometry.height() / 600.0);
    surface_.setScale(s * screen->devicePixelRatio());
    form_->Form_Load();
    window_->refresh();
    window_->showFullScreen();
}

void GameShell::openScoreCard() {
    frmScoreCard* model = form_->scoreCard();
    if (!model || scoreCard_) return;
    // Created for each opening and destroyed on exit; the main screen's
    // timers keep running behind it while it waits here.
    ScoreCardWindow card(*model, art_, display_, window_.get());
    card.setGeometry(window_->geometry());
    card.setWindowState(Qt::WindowFullScreen);
    scoreCard_ = &card;
    card.exec();
    scoreCard_ = nullptr;
}

void GameShell::openRecords() {
    if (openingRecords_) return;
    openingRecords_ = true;
    Form1& f = *form_;
    if (GameRecall* recall = f.recall(); recall && !recallWindow_) {
        // Full screen over the game, like the score card; it changes nothing.
        GameRecallWindow window(*recall, art_, display_, window_.get());
        window.setGeometry(window_->geometry());
        window.setWindowState(Qt::WindowFullScreen);
        recallWindow_ = &window;
        window.exec();
        recall->cmdExit_Click();
        recallWindow_ = nullptr;
        f.Form_Paint();
    }
    if (f.metersOpen) {
        MetersWindow meters(menuWindow_ ? static_cast<QWidget*>(menuWindow_) : window_.get());
        meters.present(f.meterReport());
        f.metersOpen = false;
    }
    openingRecords_ = false;
}

void GameShell::refreshAll() {
    if (closing_) return;
    Form1& f = *form_;
    window_->refresh();
    if (f.menuCreated()) {
        if (!menuWindow_) {
            menuWindow_ = new MenuWindow(f.menu(), art_, window_.get());
            menuWindow_->setAfterClick([this] {
                refreshAll();
                openRecords();
            });
        }
        menuWindow_->refresh();
    }
    if (f.doubleUpCreated()) {
        if (!doubleUpWindow_) {
            doubleUpWindow_ = new DoubleUpWindow(f.doubleUp(), art_, display_, window_.get());
            doubleUpWindow_->setAfterClick([this] { refreshAll(); });
        }
        const bool wasOpen = doubleUpWindow_->isVisible();
        doubleUpWindow_->refresh();
        if (wasOpen && !doubleUpWindow_->isVisible()) {
            window_->activateWindow();
            f.Form_Paint();  // the main screen is uncovered
        }
    }
    if (f.view().closeRequested) {
        closing_ = true;
        display_.SetDisplaySize(display_.SavedScreenWidth, display_.SavedScreenHeight);
        QApplication::closeAllWindows();
    }
}

}  // namespace marroway
