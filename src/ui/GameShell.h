// The desktop game: the real ports, the main-screen model and the windows
// that show it, wired together. After every click and timer firing all
// windows show what the models now hold.
#pragma once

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

class CoveringWindows;
class DoubleUpWindow;
class Form1;
class GameRecallWindow;
class GameWindow;
class MenuWindow;
class MetersWindow;
class StatisticsWindow;
class ScoreCardWindow;
class WinShowInput;
class WindowPlacement;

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
    // Shows every model's state in its window (a window for each covering
    // screen now open); closes the game once quit is accepted.
    void refreshAll();
    // Escape on the main screen: closes what is on top when it may be closed;
    // with nothing open, asks whether to quit and quits as the Quit button does.
    void escape();

    // Full screen, or a window of the desktop (WindowPlacement keeps which, and where).
    bool windowed() const;
    void setWindowed(bool windowed);
    void toggleWindowMode();
    // The covering screens' windows: the score card, the recall and the meters
    // while open, the menu and the double-up once first opened, for tests.
    GameRecallWindow* recallWindow();
    ScoreCardWindow* scoreCard();
    MetersWindow* metersWindow();
    StatisticsWindow* statisticsWindow();
    DoubleUpWindow* doubleUpWindow();
    MenuWindow* menuWindow();

    // Mutes or unmutes the game's sounds (the main screen's Ctrl+M).
    void toggleMute();

    Form1& form() { return *form_; }
    GameWindow& window() { return *window_; }
    QtSettingsStore& store() { return store_; }
    QtReelSurface& surface() { return surface_; }
    modRes& display() { return display_; }
    QtSoundPlayer& sound() { return sound_; }

  private:
    // Keys of the whole game, on every screen.
    bool shellKey(int key);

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
    std::unique_ptr<CoveringWindows> covering_;
    WinShowInput* winShowInput_ = nullptr;  // owned by the main window
    std::unique_ptr<WindowPlacement> placement_;
    bool closing_ = false;
    // The session's time on the main screen and in the menu counts on while nothing else happens.
    QTimer sessionClock_;
};

}  // namespace marroway
