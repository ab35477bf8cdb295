// A player who takes every double-up offered and plays it through the real
// double-up screen: red, or one fixed suit, up to a set number of times, then
// "Take Win".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marroway {
class Form1;
}

namespace marroway::sim {

enum class GambleMode { Never, Colour, Suit };

// "never", "colour" or "suit"; empty for anything else.
std::optional<GambleMode> gambleModeFrom(std::string_view text);
const char* gambleModeName(GambleMode mode);

// One double-up from start to end.
struct DoubleUpOutcome {
    int64_t stake = 0;     // the win handed to it
    int64_t returned = 0;  // what it handed back (0 when a guess lost)
};

class Gambler {
  public:
    Gambler(Form1& form, GambleMode mode, int steps);

    // Between events: takes the double-up when it is offered, guesses while
    // guesses are left, then takes the win. Answers the double-up once it has
    // ended, at the first call after that.
    std::optional<DoubleUpOutcome> act();
    // A double-up was taken and its end has not been answered yet.
    bool busy() const { return open_; }

  private:
    Form1& form_;
    GambleMode mode_;
    int steps_;
    bool open_ = false;
    int guesses_ = 0;
    int64_t stake_ = 0;
};

}  // namespace marroway::sim
