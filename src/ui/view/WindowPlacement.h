// Where the main window stands: full screen, or a window of the desktop in
// which the display is scaled and centred alike. The mode, and the window's
// place and size, are kept in the settings store; the window follows its
// screen when that changes size or the window moves to another one.
#pragma once

#include <QMetaObject>
#include <QRect>
#include <QTimer>
#include <functional>

class QScreen;
class QWidget;

namespace marroway {

class SettingsStore;

class WindowPlacement {
  public:
    static constexpr const char* kOptionsSection = "options";
    static constexpr const char* kWindowModeKey = "WindowMode";          // "window" or "fullscreen"
    static constexpr const char* kWindowGeometryKey = "WindowGeometry";  // x,y,w,h

    // `moved` runs when the window took a new place or size on its own
    // screen's account; `front` is the window to raise after a change of mode.
    WindowPlacement(QWidget& window, SettingsStore& store, std::function<void()> moved,
                    std::function<QWidget&()> front);

    // Gives the window the mode and place the store holds on this screen, not
    // shown yet; answers the place.
    QRect place(QScreen& screen);
    // Shows the window as placed and follows its screen from then on.
    void show(QScreen& screen);
    // The window moved or changed size: its place is kept once it stands still.
    void windowMoved();
    // The game closes: the window's place is kept now.
    void keepNow();

    bool windowed() const { return windowed_; }
    void setWindowed(bool windowed);
    void toggle() { setWindowed(!windowed_); }

  private:
    void followScreen(QScreen* screen);
    void rememberWindow();
    QRect storedWindowGeometry(const QScreen& screen);

    QWidget& window_;
    SettingsStore& store_;
    std::function<void()> moved_;
    std::function<QWidget&()> front_;
    bool windowed_ = false;
    QScreen* screen_ = nullptr;
    QMetaObject::Connection screenGeometry_, screenChange_;
    QTimer saveWindowTimer_;
};

}  // namespace marroway
