// The screens that cover the main screen (the player menu, the double-up, the
// score card, the game recall, the meters, the statistics) as one stack: which are open, in
// which order, what Escape closes, and whether the game may quit now. Each
// screen's model says whether it shows; the navigator follows the models, so
// a screen that a model opens or closes by itself is on the stack or off it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace marroway {

enum class Screen : uint8_t { Menu, DoubleUp, ScoreCard, Recall, Meters, Statistics };

// What a covering screen does to the game and the screens under it.
struct ScreenRule {
    Screen screen;
    bool coversGame;  // the main screen's buttons take no clicks while it shows
    bool hidesBelow;  // the screens under it hide until it closes
    bool escapable;   // Escape or the desktop closes it, as its own exit does
};

class Navigator {
  public:
    // How the navigator reaches a screen's model.
    struct Page {
        std::function<bool()> shows;  // the screen shows now
        std::function<void()> open;   // makes it show
        std::function<void()> close;  // its own way out (for the double-up: the game closing)
    };
    // One opening of a screen, bottom of the stack first.
    struct Entry {
        uint32_t id = 0;  // new at every opening
        Screen screen = Screen::Menu;
        bool shown = true;  // no screen above hides it
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // What Escape did.
    enum class Escape { Closed, Refused, AskQuit };

    static const ScreenRule& rule(Screen screen);

    // `ready`: no game is being played or settled.
    explicit Navigator(std::function<bool()> ready) : ready_(std::move(ready)) {}

    void attach(Screen screen, Page page);

    // Opens the screen while the game is ready and nothing covers it; true
    // when it shows (the menu may be open already).
    bool open(Screen screen);
    // Closes the screen by its own way out when its rule lets the player do
    // so; false when it was not open or may not close.
    bool close(Screen screen);
    // Escape: closes what is on top when its rule allows it; with nothing
    // open, AskQuit when the game may quit now.
    Escape escape();
    // The game is closing: every screen goes, whatever its rule.
    void closeAll();

    // A screen that covers the main screen shows.
    bool covered() const;
    // Quit is taken: the game is ready and nothing covers it.
    bool mayQuit() const { return ready_() && !covered(); }
    bool shows(Screen screen) const;

    // The stack as the models now have it, bottom first.
    const std::vector<Entry>& entries();
    std::optional<Entry> top();

  private:
    void follow();
    const Page& page(Screen screen) const { return pages_[static_cast<size_t>(screen)]; }

    std::function<bool()> ready_;
    Page pages_[6];
    std::vector<Entry> stack_;
    uint32_t nextId_ = 1;
};

}  // namespace marroway
