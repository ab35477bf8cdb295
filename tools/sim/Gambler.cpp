// The simulator's gambling player.
#include "Gambler.h"

#include "play/Form1.h"

namespace marroway::sim {

// Plays double-ups as a small state machine that the caller drives by calling act between events.
// Each call makes at most one click and returns, so the game can work through its events before
// the next. open_ carries the state: closed until an offer is taken, then open until the outcome
// is answered, with stake_ and guesses_ belonging to that one double-up.
std::optional<GambleMode> gambleModeFrom(std::string_view text) {
    if (text == "never") return GambleMode::Never;
    if (text == "colour") return GambleMode::Colour;
    if (text == "suit") return GambleMode::Suit;
    return std::nullopt;
}

const char* gambleModeName(GambleMode mode) {
    return mode == GambleMode::Colour ? "colour" : mode == GambleMode::Suit ? "suit" : "never";
}

Gambler::Gambler(Form1& form, GambleMode mode, int steps) : form_(form), mode_(mode), steps_(steps) {}

std::optional<DoubleUpOutcome> Gambler::act() {
    if (mode_ == GambleMode::Never) return std::nullopt;
    if (!open_) {
        if (!form_.view().cmdDoubleUp.visible) return std::nullopt;
        stake_ = form_.view().game.DoubUpStake;
        form_.cmdDoubleUp_Click();
        open_ = form_.doubleUpOpen();
        guesses_ = 0;
        return std::nullopt;
    }
    doubleUp& screen = form_.doubleUpScreen();
    const doubleUpView& v = screen.view();
    if (v.visible && !v.back.visible) return std::nullopt;  // a card is being turned or shown
    if (v.visible && guesses_ < steps_) {
        // Counted when the guess is made, so with steps_ = 2 the third chance takes the win.
        ++guesses_;
        mode_ == GambleMode::Colour ? screen.red_Click() : screen.heart_Click();
        return std::nullopt;
    }
    // The amount is whole: a whole stake doubled or quadrupled, or 0 after a loss.
    const auto back = static_cast<int64_t>(v.amount);
    // A screen that is no longer visible needs no click, but its amount is still answered.
    if (v.visible) screen.back_Click();
    open_ = false;
    return DoubleUpOutcome{stake_, back};
}

}  // namespace marroway::sim
