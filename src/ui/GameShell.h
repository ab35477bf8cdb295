// The desktop game: the real ports, the main-screen model and the windows
// that show it, wired together. After every click and timer firing all
// windows show what the models now hold.
#pragma once

#include <QMetaObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <memory>

#include "store/QtSettingsStore.h"
#include "ui/ports/QtPorts.h"
#include "ui/view/Art.h"
#include "ui/view/QtReelSurface.h"
#include "ui/view/modRes.h"

class QScreen;

namespace marroway {

class Form1;
class DisplayWindow;
class GameWindow;
class DoubleUpWindow;
class MenuWindow;
class ScoreCardWindow;
class WinShowInput;
class GameRecallWindow;

// Ports that replace the real ones, for tests: known stops, or time that
// runs only when the test moves it. The windows stay real.
struct ShellOverrides {
    RandomSource* random = nullptr;
    Counter* counter = nullptr;
    DayClock* clock = nullptr;
    EventPump* events = nullptr;
    TimerFactory* timers = nullptr;
};

class GameShell {
  public:
    explicit GameShell(const QString& storeDir = QtSettingsStore::defaultBaseDir(),
                       ShellOverrides overrides = {});
    ~GameShell();

    // The main screen's start-up on the given screen (the primary one when null).
    void start(QScreen* screen = nullptr);
    // Shows every model's state in its window; closes the game once quit is accepted.
    void refreshAll();
    // Opens the score card's window once the main screen has opened the card,
    // and waits until it is closed.
    void openScoreCard();
    // Escape on the main screen: closes the player menu when it is open, else
    // asks whether to quit and quits as the Quit button does.
    void escape();

    // Full screen, or a window of the desktop in which the display is scaled
    // and centred alike. The mode, and the window's place and size, are kept
    // in the settings store.
    bool windowed() const { return windowed_; }
    void setWindowed(bool windowed);
    void toggleWindowMode() { setWindowed(!windowed_); }
    static constexpr const char* kOptionsSection = "options";
    static constexpr const char* kWindowModeKey = "WindowMode";          // "window" or "fullscreen"
    static constexpr const char* kWindowGeometryKey = "WindowGeometry";  // x,y,w,h
    // Opens the game recall or the meters screen once the menu asked for it,
    // and waits until it is closed.
    void openRecords();
    GameRecallWindow* recallWindow() { return recallWindow_; }
    // The score card while it is open, and the double-up screen once it was
    // first used, for tests.
    ScoreCardWindow* scoreCard() { return scoreCard_; }
    DoubleUpWindow* doubleUpWindow() { return doubleUpWindow_; }

    // Mutes or unmutes the game's sounds (the main screen's Ctrl+M).
    void toggleMute();

    Form1& form() { return *form_; }
    GameWindow& window() { return *window_; }
    MenuWindow* menuWindow() { return menuWindow_; }
    QtSettingsStore& store() { return store_; }
    QtReelSurface& surface() { return surface_; }
    modRes& display() { return display_; }
    QtSoundPlayer& sound() { return sound_; }

  private:
    // Shows a full-screen window (score card, recall) over the game until it
    // closes; the main screen's timers keep running behind it.
    void coverGame(DisplayWindow& window);
    // Keys of the whole game, on every screen.
    bool shellKey(int key);
    // Fits the window to its screen (full screen) and lets the covering screens follow it.
    void followScreen(QScreen* screen);
    void placeCoveringWindows();
    void rememberWindow();
    QRect storedWindowGeometry(const QScreen& screen);

    QtCounter counter_;
    QtDayClock clock_;
    QtEventPump events_{counter_};
    QtTimerFactory timers_;
    Art art_;
    QtReelSurface surface_;
    QtSoundPlayer sound_;
    QtSettingsStore store_;
    QtRandomSource random_;
    QtMessageBoxes boxes_;
    modRes display_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<GameWindow> window_;
    MenuWindow* menuWindow_ = nullptr;  // owned by the main window
    ScoreCardWindow* scoreCard_ = nullptr;
    GameRecallWindow* recallWindow_ = nullptr;
    bool openingRecords_ = false;
    DoubleUpWindow* doubleUpWindow_ = nullptr;  // owned by the main window
    WinShowInput* winShowInput_ = nullptr;      // owned by the main window
    bool closing_ = false;
    bool windowed_ = false;
    QScreen* screen_ = nullptr;
    QMetaObject::Connection screenGeometry_, screenChange_;
    QTimer saveWindowTimer_;
};

}  // namespace marroway
