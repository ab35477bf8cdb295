// The simulator's gambling player.
#include "Gambler.h"

#include <algorithm>
#include <cmath>

#include "play/Form1.h"

namespace marroway::sim {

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

void Gambler::gameSettled() {
    if (mode_ == GambleMode::Never || open_ || !form_.view().cmdDoubleUp.visible) return;
    stake_ = form_.view().game.DoubUpStake;
    form_.cmdDoubleUp_Click();
    open_ = form_.doubleUpOpen();
    guesses_ = 0;
}

void Gambler::poll() {
    if (!open_) return;
    doubleUp& screen = form_.doubleUp();
    const doubleUpView& v = screen.view();
    if (v.visible && !v.back.visible) return;  // a card is being turned or shown
    if (v.visible && guesses_ < steps_) {
        ++guesses_;
        mode_ == GambleMode::Colour ? screen.red_Click() : screen.heart_Click();
        return;
    }
    if (v.visible) screen.back_Click();
    record(v.amount);
}

void Gambler::record(double amount) {
    open_ = false;
    const auto back = static_cast<int64_t>(amount);
    ++tally_.offers;
    tally_.staked += stake_;
    tally_.returned += back;
    const double s = stake_, r = static_cast<double>(back);
    sumSS_ += s * s;
    sumRR_ += r * r;
    sumRS_ += r * s;
}

GambleTally Gambler::tally() const {
    GambleTally t = tally_;
    if (t.staked == 0) return t;
    // Ratio of two sums: the delta method gives its spread from the residuals
    // of each double-up's return about ratio x stake.
    const double n = static_cast<double>(t.offers);
    const double ratio = static_cast<double>(t.returned) / static_cast<double>(t.staked);
    const double meanStake = static_cast<double>(t.staked) / n;
    const double residuals = sumRR_ - 2 * ratio * sumRS_ + ratio * ratio * sumSS_;
    const double variance = n > 1 ? std::max(0.0, residuals) / (n - 1) : 0.0;
    const double half = 1.959963984540054 * std::sqrt(variance / n) / meanStake;
    t.rtp = ratio;
    t.rtpLow = ratio - half;
    t.rtpHigh = ratio + half;
    return t;
}

}  // namespace marroway::sim
