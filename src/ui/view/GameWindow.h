// The main screen's window: it covers the screen (or is a window of the
// desktop) and shows the 800 x 600 display of the game scaled to fit and
// centred, drawn at the device's resolution. It shows the main-screen model
// and forwards clicks and keys to it.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <functional>

#include "ui/view/DisplayWindow.h"
#include "ui/view/FramePacer.h"

namespace marroway {

class Form1;
class QtReelSurface;

class GameWindow final : public DisplayWindow {
  public:
    static const QColor kBackground;  // RGB(128, 128, 0)

    GameWindow(Form1& form, Art& art, QtReelSurface& surface, modRes& display);

    // Shows what the model now holds; called after every event and timer.
    void refresh() { repaintIfChanged(); }
    // Escape on the main screen: closes what stands on top, else asks whether to quit.
    void setOnEscape(std::function<void()> hook) { onEscape_ = std::move(hook); }
    // Runs when the window moves or changes size.
    void setOnGeometry(std::function<void()> hook) { onGeometry_ = std::move(hook); }

    std::vector<Control> controls() const override;
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp

  protected:
    std::vector<DisplayItem> items() const override;
    void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) override;
    bool keyAction(int key) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    enum Drawing { kReels = 1, kFreeGamesButton, kWinShow, kSpeakerMark };
    QRect reelRect() const;
    void drawReels(QPainter& p, const QRegion& dirty);
    void drawFreeGamesButton(QPainter& p, const QRectF& displayRect);
    void drawSpeaker(QPainter& p, const QRectF& displayRect, bool muted);

    Form1& form_;
    QtReelSurface& surface_;
    FramePacer reelFrames_{*this};  // the reels' changes, a display frame at a time
    QPointer<QWindow> filtered_;    // the native window whose exposures reach the model
    std::function<void()> onEscape_, onGeometry_;
};

}  // namespace marroway
