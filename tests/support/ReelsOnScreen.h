// Whether the reels the X server shows in the game's window are, pixel for
// pixel, the reel picture the game drew: read back from the server. And the
// spins the on-screen checks play, with what they do at moments of a spin.
#pragma once

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Constants.h"
#include "play/Form1.h"
#include "ui/GameShell.h"
#include "ui/view/GameWindow.h"
#include "ui/view/QtReelSurface.h"

namespace marroway::testreels {

inline QRect reelsInWindow(GameShell& shell) {
    using namespace ReelGeometry;
    const QImage& picture = shell.surface().image();
    const QPointF c =
        shell.window().toWindow(QPointF(kWindowLeft + kWindowWidth / 2.0, kWindowTop + kWindowHeight / 2.0));
    return {static_cast<int>(std::lround(c.x() - picture.width() / 2.0)),
            static_cast<int>(std::lround(c.y() - picture.height() / 2.0)), picture.width(), picture.height()};
}

// `hidden`, in the reel picture's pixels, is left out of the comparison
// (another window lies over it).
inline bool reelsOnScreen(GameShell& shell, const QRect& hidden = {}) {
    GameWindow& window = shell.window();
    QImage shown = window.screen()
                       ->grabWindow(window.winId())
                       .toImage()
                       .copy(reelsInWindow(shell))
                       .convertToFormat(QImage::Format_RGB32);
    if (hidden.isEmpty()) return shown == shell.surface().image();
    QImage picture = shell.surface().image().copy();
    for (QImage* image : {&shown, &picture}) {
        QPainter p(image);
        p.fillRect(hidden, Qt::black);
    }
    return shown == picture;
}

// Clicks a control of the main screen where it is drawn, as a player would.
inline void clickControl(GameWindow& w, const std::string& name) {
    for (const auto& c : w.controls())
        if (c.name == name) QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWindow(c.rect.center()).toPoint());
}

// Plays one game at a time by the bet button, in real time: a spin ends at
// its fifth reel stop. `during` runs at its times after the bet, on precise
// timers: the checks' moments are a few ticks apart.
class Spins {
  public:
    using During = std::vector<std::pair<int, std::function<void()>>>;
    explicit Spins(GameShell& shell) : shell_(shell) {
        shell.sound().setObserver([this](Sound sound) {
            if (sound == Sound::ReelStop && ++stops_ == 5 && loop_) loop_->quit();
        });
    }
    // True once the spin has stopped all its reels and the game can play again.
    bool operator()(const During& during) {
        Form1& form = shell_.form();
        GameWindow& window = shell_.window();
        if (!QTest::qWaitFor([&] { return form.CanPlay(); }, 20000)) return false;
        QTest::qWait(100);
        stops_ = 0;
        QEventLoop loop;
        loop_ = &loop;
        QTimer::singleShot(0, &window, [&window] { clickControl(window, "cmdBet1"); });
        for (const auto& [ms, action] : during) QTimer::singleShot(ms, Qt::PreciseTimer, &window, action);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        loop_ = nullptr;
        return stops_ == 5 && QTest::qWaitFor([&] { return form.CanPlay(); }, 20000);
    }

  private:
    GameShell& shell_;
    int stops_ = 0;
    QEventLoop* loop_ = nullptr;
};

}  // namespace marroway::testreels
