// The count-up of a win.
#include "play/CountUp.h"

#include "math/Credits.h"
#include "math/Rounding.h"

namespace marroway {

void CountUp::start(int32_t credits) {
    Remaining = credits;
    Step = static_cast<int32_t>(roundHalfEven(credits / 10.0));
    if (Step < 1) Step = 1;
}

bool CountUp::tick(int32_t& scored) {
    if (Remaining == 0) return false;
    if (Remaining < Step) Step = Remaining;
    // Return keeps counting to its 32-bit limit; beyond it the figure stays full.
    scored = cappedSum(scored, Step);
    Remaining -= Step;
    return true;
}

}  // namespace marroway
