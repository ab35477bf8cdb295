// The count-up of a win into the Return figure: about ten equal steps, one a
// tick of tmrCountUpWins, and a closing tick once nothing is left.
#pragma once

#include <cstdint>

namespace marroway {

class CountUp {
  public:
    // Starts counting `credits`: steps of a tenth, rounded half to even, at least 1.
    void start(int32_t credits);
    // One tick: adds the next step to `scored` (which stays full at its 32-bit
    // limit) and answers true; false on the closing tick, when nothing was left.
    bool tick(int32_t& scored);
    // Drops whatever was still to be counted.
    void stop() { Remaining = 0; }

    int32_t remaining() const { return Remaining; }
    int32_t step() const { return Step; }

  private:
    int32_t Remaining = 0;
    int32_t Step = 0;
};

}  // namespace marroway
