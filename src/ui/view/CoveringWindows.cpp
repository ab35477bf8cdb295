// The covering screens' windows, following the navigator's stack.
#include "ui/view/CoveringWindows.h"

#include <algorithm>

#include "play/Form1.h"
#include "ui/view/DoubleUpWindow.h"
#include "ui/view/GameRecallWindow.h"
#include "ui/view/GameWindow.h"
#include "ui/view/MenuWindow.h"
#include "ui/view/MetersWindow.h"
#include "ui/view/ScoreCardWindow.h"
#include "ui/view/StatisticsWindow.h"

namespace marroway {

// Keeps the open windows in step with the navigator's stack. refresh() drops windows whose entry
// has gone, makes windows for new entries, shows or hides each as its entry says, and settles the
// keyboard focus last. Entries are matched by id, not by screen. Clicks and shell keys on the
// windows come back through the hooks that make() wires in.
CoveringWindows::CoveringWindows(Form1& form, Art& art, modRes& display, GameWindow& main)
    : form_(form), art_(art), display_(display), main_(main) {}

void CoveringWindows::refresh() {
    const std::vector<Navigator::Entry> now = form_.navigator().entries();
    const auto entryOf = [&now](uint32_t id) {
        return std::find_if(now.begin(), now.end(), [id](const Navigator::Entry& e) { return e.id == id; });
    };
    bool uncovered = false, closedAny = false;
    for (auto it = open_.begin(); it != open_.end();) {
        if (entryOf(it->entry.id) != now.end()) {
            ++it;
            continue;
        }
        closedAny = true;
        uncovered = uncovered || Navigator::rule(it->entry.screen).coversGame;
        // Copied before the erase destroys the element, as close() still needs its screen and
        // window.
        const Open gone = *it;
        it = open_.erase(it);
        close(gone);
    }
    bool opened = false;
    for (const Navigator::Entry& e : now) {
        auto o = std::find_if(open_.begin(), open_.end(), [&e](const Open& x) { return x.entry.id == e.id; });
        if (o != open_.end()) {
            // The window stays, but its entry may have changed, such as whether it is shown, so
            // the stored copy is replaced.
            o->entry = e;
        } else {
            open_.push_back({e, make(e.screen)});
            opened = true;
        }
    }
    // Loops over a copy, so a change to open_ while a window is shown or hidden cannot invalidate
    // the iteration.
    for (const Open& o : std::vector<Open>(open_)) {
        if (!o.window) continue;
        if (o.entry.shown)
            show(*o.window);
        else
            o.window->hide();
    }
    if (menu_) menu_->refresh();
    for (const Open& o : open_)
        if (auto* d = dynamic_cast<DisplayWindow*>(o.window.data())) d->repaintIfChanged();
    // When another screen opened in the same pass, the focus is left to it, as show() has already
    // activated a newly shown window.
    if (uncovered && !opened) {
        // The main screen is uncovered; what is left on the stack has the focus.
        main_.activateWindow();
        form_.Form_Paint();
    }
    if (closedAny && !opened) {
        // The keyboard goes back to the screen on top (the menu's too, which
        // stands beside the game): else it would go nowhere.
        QWidget* top = &main_;
        // New entries are added at the end of open_, so the search runs backwards from the latest.
        // If no shown window is left, the main window gets the keyboard.
        for (auto o = open_.rbegin(); o != open_.rend(); ++o)
            if (o->entry.shown && o->window) {
                top = o->window;
                break;
            }
        top->activateWindow();
    }
}

QWidget* CoveringWindows::make(Screen screen) {
    // Reads afterChange_ when it runs, not when the window is made, so a hook set later still
    // takes effect.
    const auto changed = [this] {
        if (afterChange_) afterChange_();
    };
    const auto wire = [&](DisplayWindow& w) {
        w.setAfterClick(changed);
        // Without a hook the answer is false.
        w.setShellKeys([this](int key) { return shellKeys_ && shellKeys_(key); });
    };
    switch (screen) {
        case Screen::Menu:
            if (!menu_) {
                menu_ = new MenuWindow(form_.menu(), art_, &main_);
                menu_->setAfterClick(changed);
                // Handed over only here, when the menu is first made. setWindowMode() just stores
                // the two functions, so it has to be called before the menu first opens.
                menu_->setWindowMode(windowed_, chooseWindowed_);
                menu_->setScale(main_.scale());
            }
            return menu_;
        case Screen::DoubleUp:
            if (!doubleUp_) {
                doubleUp_ = new DoubleUpWindow(form_.doubleUpScreen(), art_, display_, &main_);
                wire(*doubleUp_);
            }
            return doubleUp_;
        case Screen::ScoreCard: {
            // The model is dereferenced unchecked, so the form must have its score card by the
            // time the entry is on the stack; the recall below needs the same.
            auto* w = new ScoreCardWindow(*form_.scoreCard(), art_, display_, &main_);
            wire(*w);
            return w;
        }
        case Screen::Recall: {
            auto* w = new GameRecallWindow(*form_.recall(), art_, display_, &main_);
            wire(*w);
            return w;
        }
        case Screen::Meters: {
            // Its Exit, Escape and the desktop's close all close the screen.
            auto* w = new MetersWindow(
                form_.meterReport(), [this] { form_.navigator().close(Screen::Meters); }, art_, display_,
                &main_);
            wire(*w);
            return w;
        }
        case Screen::Statistics: {
            StatisticsReport report{form_.sessionStatistics(), form_.saved().lifetime,
                                    form_.saved().lifetimeProblem};
            auto* w = new StatisticsWindow(
                std::move(report), [this] { form_.navigator().close(Screen::Statistics); }, art_, display_,
                &main_);
            wire(*w);
            return w;
        }
    }
    // A screen without a case gets a null window. Its entry still goes into open_, so refresh()
    // does not try to make it again.
    return nullptr;
}

void CoveringWindows::show(QWidget& window) {
    // A window already visible is left alone, so repeated refreshes neither raise it nor take the
    // keyboard from another one.
    if (window.isVisible()) return;
    if (auto* d = dynamic_cast<DisplayWindow*>(&window))
        d->cover(main_);
    else
        window.show();
    window.raise();
    // Every screen takes the keyboard when it opens, the menu too (Escape
    // closes it and gives the keys back to the game).
    window.activateWindow();
}

// Hides at once but leaves deletion to the event loop, so a window whose own click or key led here
// is not destroyed while its handler still runs.
void CoveringWindows::close(const Open& open) {
    if (!open.window) return;
    open.window->hide();
    // The menu's and the double-up's models live on, and their windows with them.
    if (open.entry.screen != Screen::Menu && open.entry.screen != Screen::DoubleUp)
        open.window->deleteLater();
}

void CoveringWindows::followMain() {
    for (const Open& o : open_)
        if (auto* d = dynamic_cast<DisplayWindow*>(o.window.data()); d && d->isVisible()) d->cover(main_);
    // The menu is scaled even while hidden, so it has the right size when it is shown again.
    if (menu_) menu_->setScale(main_.scale());
}

QWidget& CoveringWindows::front() {
    // Passes over screens that leave the game visible, hidden entries and windows that no longer
    // exist.
    for (auto o = open_.rbegin(); o != open_.rend(); ++o)
        if (Navigator::rule(o->entry.screen).coversGame && o->entry.shown && o->window) return *o->window;
    return main_;
}

QWidget* CoveringWindows::windowOf(Screen screen) {
    for (const Open& o : open_)
        if (o.entry.screen == screen) return o.window.data();
    return nullptr;
}

ScoreCardWindow* CoveringWindows::scoreCard() {
    // The unchecked cast rests on make() pairing this screen with this class; a null stays null.
    // The accessors below rely on the same pairing, so a change in make() must be matched here.
    return static_cast<ScoreCardWindow*>(windowOf(Screen::ScoreCard));
}

GameRecallWindow* CoveringWindows::recall() {
    return static_cast<GameRecallWindow*>(windowOf(Screen::Recall));
}

MetersWindow* CoveringWindows::meters() {
    return static_cast<MetersWindow*>(windowOf(Screen::Meters));
}

StatisticsWindow* CoveringWindows::statistics() {
    return static_cast<StatisticsWindow*>(windowOf(Screen::Statistics));
}

}  // namespace marroway
