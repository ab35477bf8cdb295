// The windows of the screens that cover the main screen: one for each entry of
// the navigator's stack, made when the entry comes and closed when it goes.
// The menu's and the double-up's windows are kept and only hidden, as their
// models are; the score card's, the recall's, the meters' and the statistics' go with their entry.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "play/Navigator.h"

namespace marroway {

class Art;
class DisplayWindow;
class DoubleUpWindow;
class Form1;
class GameRecallWindow;
class GameWindow;
class MenuWindow;
class MetersWindow;
class ScoreCardWindow;
class StatisticsWindow;
class modRes;

class CoveringWindows {
  public:
    CoveringWindows(Form1& form, Art& art, modRes& display, GameWindow& main);

    // Runs after a click or key on one of the windows, and when one closes.
    void setAfterChange(std::function<void()> hook) { afterChange_ = std::move(hook); }
    // Keys of the whole game, on every full-screen window.
    void setShellKeys(std::function<bool(int key)> hook) { shellKeys_ = std::move(hook); }
    // The menu's window-mode choice: what it shows, and what a click on it does.
    void setWindowMode(std::function<bool()> windowed, std::function<void(bool)> choose) {
        windowed_ = std::move(windowed);
        chooseWindowed_ = std::move(choose);
    }

    // Follows the navigator: a window for each new entry, the windows of
    // entries that went closed, and every open window shows its model.
    void refresh();
    // The main window moved or changed size: the full-screen windows cover it
    // again and the menu takes the display's scale.
    void followMain();
    // The window in front of the game: the topmost covering screen's, or the main window.
    QWidget& front();

    // The windows while their screens are open (the menu's and the
    // double-up's once first made), for tests.
    MenuWindow* menu() { return menu_; }
    DoubleUpWindow* doubleUp() { return doubleUp_; }
    ScoreCardWindow* scoreCard();
    GameRecallWindow* recall();
    MetersWindow* meters();
    StatisticsWindow* statistics();

  private:
    struct Open {
        Navigator::Entry entry;
        QPointer<QWidget> window;
    };
    QWidget* make(Screen screen);
    void close(const Open& open);
    void show(QWidget& window);
    QWidget* windowOf(Screen screen);

    Form1& form_;
    Art& art_;
    modRes& display_;
    GameWindow& main_;
    std::vector<Open> open_;
    MenuWindow* menu_ = nullptr;          // owned by the main window
    DoubleUpWindow* doubleUp_ = nullptr;  // owned by the main window
    std::function<void()> afterChange_;
    std::function<bool(int)> shellKeys_;
    std::function<bool()> windowed_;
    std::function<void(bool)> chooseWindowed_;
};

}  // namespace marroway
