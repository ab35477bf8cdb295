// Paints the show of a game's win over the reels (frames, the line in turn
// with its amount, the big-win banner, the free-games panels) and the
// newcomer's hint, and passes the main screen's clicks and keys to the show.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <functional>

#include "play/WinShow.h"

class QPainter;

namespace marroway {

class Form1;
class GameWindow;

// Whether anything of the show or the hint is painted over the reels now.
bool winShowPaints(const Form1& form);

// Paints what the show holds. The painter is in window pixels; `origin` and
// `scale` place the 800 x 600 display in the window.
void paintWinShow(QPainter& p, const Form1& form, QPointF origin, double scale);

// Watches the main screen: a click or a key ends a banner or panel early
// (and goes on to the control as usual), Ctrl+M mutes or unmutes. After any
// change of what the show holds, refresh() repaints the reel window.
class WinShowInput final : public QObject {
  public:
    WinShowInput(Form1& form, GameWindow& window);
    // Runs after a change it made (the shell refreshes every window).
    void setAfterChange(std::function<void()> hook) { afterChange_ = std::move(hook); }
    // Repaints the reels' area when what shows over them has changed.
    void refresh();
    // Mutes or unmutes the game's sounds, as Ctrl+M does.
    void toggleMute();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Form1& form_;
    GameWindow& window_;
    uint32_t shownRevision_ = 0;
    bool shownHint_ = false;
    WinShowView shown_;  // what the last refresh asked to be painted
    std::function<void()> afterChange_;
};

}  // namespace marroway
