// The visible-window rule of a reel.
#include "math/ReelStrip.h"

namespace marroway {

int16_t ReelStrip::GetResult(int16_t offset) const {
    if (offset < 1 || offset > 3) contractBroken(guard_, "GetResult(offset): offset out of range (0->3)");
    // An empty reel has no entry to show; answer the first symbol rather than divide by zero.
    if (SymbolCount == 0) return 0;
    int k = (Position - offset) % SymbolCount;
    if (k < 1) k += SymbolCount;
    return Symbols[static_cast<size_t>(k - 1)];
}

}  // namespace marroway
