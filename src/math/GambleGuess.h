// One guess of a double-up and the card that answered it, as the game keeps
// it for a double-up in progress and for the game recall.
#pragma once

#include <cstdint>

namespace marroway {

struct RecalledGuess {
    char guess = 'R';  // 'R' red, 'B' black, or a suit: 'S' spades, 'C' clubs, 'H' hearts, 'D' diamonds
    int16_t card = 0;  // the suit drawn, 0..3 (spades, clubs, hearts, diamonds)
    friend bool operator==(const RecalledGuess&, const RecalledGuess&) = default;
};

}  // namespace marroway
