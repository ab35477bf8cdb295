// A player who takes every double-up offered and plays it through the real
// double-up screen: red, or one fixed suit, up to a set number of times, then
// "Take Win". Tallies what went into the gambles and what came back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marroway {
class Form1;
}

namespace marroway::sim {

enum class GambleMode { Never, Colour, Suit };

// "never", "colour" or "suit"; empty for anything else.
std::optional<GambleMode> gambleModeFrom(std::string_view text);
const char* gambleModeName(GambleMode mode);

struct GambleTally {
    int64_t offers = 0;              // double-ups taken: every one offered
    int64_t staked = 0;              // credits handed to them
    int64_t returned = 0;            // credits they handed back
    double rtp = 0;                  // returned / staked
    double rtpLow = 0, rtpHigh = 0;  // 95% confidence interval, each double-up one sample
};

class Gambler {
  public:
    Gambler(Form1& form, GambleMode mode, int steps);

    // A game has just settled: take its double-up when it is offered.
    void gameSettled();
    // Between events: guess while guesses are left, then take the win; notes
    // the result when the double-up has ended.
    void poll();
    // The tally, with the return and its interval.
    GambleTally tally() const;

  private:
    void record(double amount);

    Form1& form_;
    GambleMode mode_;
    int steps_;
    bool open_ = false;
    int guesses_ = 0;
    int32_t stake_ = 0;
    GambleTally tally_;
    // Sums for the ratio estimator's variance.
    double sumSS_ = 0, sumRR_ = 0, sumRS_ = 0;
};

}  // namespace marroway::sim
