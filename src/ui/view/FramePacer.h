// Repaints a window's changed rectangles at most once a frame of the display.
// On Wayland the rectangles wait for the compositor's call for the next frame
// (the frame callback): the reels change 100 times a second, the compositor
// shows 60 frames, and every frame a client sends costs Qt's shared-memory
// backing store a copy of the whole window. Elsewhere they are repainted at once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWindow>

class QWidget;

namespace marroway {

class FramePacer final : public QObject {
  public:
    // `paced`: wait for the display's frames (true on Wayland by default).
    explicit FramePacer(QWidget& widget, bool paced = defaultPaced());
    static bool defaultPaced();

    // Asks for `rect` (widget pixels) to be repainted.
    void update(const QRect& rect);
    // Repaints what waits now (a real exposure or a change of window).
    void flush();
    bool paced() const { return paced_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Longer than a few frames of any display.
    static constexpr int kLateMs = 100;
    void paintNow();

    QWidget& widget_;
    bool paced_;
    QRegion pending_;
    bool requested_ = false;  // asked of the window, not delivered yet: it is taken here
    QTimer late_;
    QPointer<QWindow> watched_;
};

}  // namespace marroway
