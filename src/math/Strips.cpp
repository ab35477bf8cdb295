// The strips of set 2 and the four entries in which sets 0 and 1 differ.
#include "math/Strips.h"

namespace marroway {

namespace {
constexpr StripTableT kSet2 = {{
    {0, 1, 2, 3, 0, 4, 5, 6, 2, 10, 8, 6, 0, 7, 9, 10, 11, 4, 0, 10, 5, 7, 8, 10, 12, 7, 2, 10, 12, 3},
    {1, 2, 10, 4, 8, 10, 4, 8, 10, 5, 4, 10, 8, 1, 2, 10, 9, 7, 3, 5, 10, 8, 4, 0, 6, 12, 10, 11, 6, 0},
    {3, 4, 8, 6, 7, 2, 1, 7, 5, 1, 3, 12, 7, 1, 12, 6, 7, 12, 3, 10, 9, 3, 7, 11, 3, 7, 0, 3, 6, 5},
    {10, 6, 5, 1, 12, 7, 0, 4, 1, 0, 4, 11, 1, 6, 12, 1, 2, 4, 1, 8, 6, 2, 3, 9, 10, 0, 4, 8, 3, 5},
    {9, 7,  8, 10, 12, 7, 0, 3, 2, 10, 5, 1, 12, 7, 2, 1,  11, 10, 2, 6, 12, 4,
     8, 10, 2, 6,  8,  4, 0, 3, 5, 6,  0, 3, 8,  7, 5, 12, 3,  0,  5, 6, 2,  1},
}};
}  // namespace

StripTableT StripTable(int16_t reelVariant) {
    StripTableT table = kSet2;
    // (reel, position): values of sets 0 and 1; set 2's are in the table.
    if (reelVariant == 0 || reelVariant == 1) {
        table[0][8] = reelVariant == 0 ? 0 : 2;
        table[0][9] = reelVariant == 0 ? 7 : 10;
        table[2][28] = 1;
        table[2][29] = 7;
    }
    return table;
}

}  // namespace marroway
