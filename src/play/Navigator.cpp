// The covering screens' stack and its rules.
#include "play/Navigator.h"

#include <algorithm>
#include <array>

namespace marroway {

namespace {
// One row per screen, in the order of Screen. The menu is a small window
// beside the game: it covers nothing. The double-up is left only by Take Win.
// The recall hides the menu it was opened from, so that no desktop keeps the
// menu above it, and so do the statistics.
constexpr std::array<ScreenRule, 6> kRules{{
    {Screen::Menu, false, false, true},
    {Screen::DoubleUp, true, false, false},
    {Screen::ScoreCard, true, false, true},
    {Screen::Recall, true, true, true},
    {Screen::Meters, true, false, true},
    {Screen::Statistics, true, true, true},
}};
}  // namespace

const ScreenRule& Navigator::rule(Screen screen) {
    return kRules[static_cast<size_t>(screen)];
}

void Navigator::attach(Screen screen, Page page) {
    pages_[static_cast<size_t>(screen)] = std::move(page);
}

bool Navigator::shows(Screen screen) const {
    const Page& p = page(screen);
    return p.shows && p.shows();
}

bool Navigator::covered() const {
    return std::any_of(kRules.begin(), kRules.end(),
                       [this](const ScreenRule& r) { return r.coversGame && shows(r.screen); });
}

bool Navigator::open(Screen screen) {
    // An entry whose screen closed goes first: this opening is a new entry.
    follow();
    if (!ready_() || covered()) return false;
    if (!shows(screen) && page(screen).open) page(screen).open();
    follow();
    return shows(screen);
}

bool Navigator::close(Screen screen) {
    if (!rule(screen).escapable || !shows(screen)) return false;
    page(screen).close();
    follow();
    return true;
}

Navigator::Escape Navigator::escape() {
    if (const std::optional<Entry> t = top()) return close(t->screen) ? Escape::Closed : Escape::Refused;
    return mayQuit() ? Escape::AskQuit : Escape::Refused;
}

void Navigator::closeAll() {
    follow();
    for (auto e = stack_.rbegin(); e != stack_.rend(); ++e)
        if (shows(e->screen) && page(e->screen).close) page(e->screen).close();
    follow();
}

const std::vector<Navigator::Entry>& Navigator::entries() {
    follow();
    return stack_;
}

std::optional<Navigator::Entry> Navigator::top() {
    follow();
    if (stack_.empty()) return std::nullopt;
    return stack_.back();
}

void Navigator::follow() {
    // Screens that went, wherever they stood; then screens their models
    // opened (the double-up a restart brings back, the menu a bet without
    // credits opens), in the order of Screen.
    std::erase_if(stack_, [this](const Entry& e) { return !shows(e.screen); });
    for (const ScreenRule& r : kRules) {
        const bool onStack =
            std::any_of(stack_.begin(), stack_.end(), [&r](const Entry& e) { return e.screen == r.screen; });
        if (!onStack && shows(r.screen)) stack_.push_back({nextId_++, r.screen, true});
    }
    bool hidden = false;
    for (auto e = stack_.rbegin(); e != stack_.rend(); ++e) {
        e->shown = !hidden;
        hidden = hidden || rule(e->screen).hidesBelow;
    }
}

}  // namespace marroway
