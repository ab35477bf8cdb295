// The double-up's cards and guesses: the suits and their colours, the draw
// that turns up a card, the letters a guess is kept as, and whether a guess
// wins and what it multiplies the amount by. The double-up, its record and the
// game recall all read a guess through these.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace marroway {

// Suit numbers: they pick the card face, the history picture and the colour.
namespace Suits {
constexpr int16_t kSpades = 0;
constexpr int16_t kClubs = 1;
constexpr int16_t kHearts = 2;
constexpr int16_t kDiamonds = 3;
constexpr int16_t kBlack = 0;  // colour numbers
constexpr int16_t kRed = 1;
constexpr int16_t colourOf(int16_t suit) {
    return suit >= kHearts ? kRed : kBlack;
}
// The suit that a uniform draw u in [0, 1) turns up: floor(4u), each suit a quarter.
constexpr int16_t fromDraw(double u) {
    const int suit = static_cast<int>(u * 4);
    return static_cast<int16_t>(suit < 0 ? 0 : suit > 3 ? 3 : suit);
}
// Keys of the suit pictures: "spades", "clubs", "hearts", "diamonds".
constexpr std::array<const char*, 4> kKeys = {"spades", "clubs", "hearts", "diamonds"};
}  // namespace Suits

// One guess of a double-up and the card that answered it, as the game keeps
// it for a double-up in progress and for the game recall.
struct RecalledGuess {
    char guess = 'R';  // 'R' red, 'B' black, or a suit: 'S' spades, 'C' clubs, 'H' hearts, 'D' diamonds
    int16_t card = 0;  // the suit drawn, 0..3 (spades, clubs, hearts, diamonds)
    friend bool operator==(const RecalledGuess&, const RecalledGuess&) = default;
};

namespace Gamble {

// The letters a guess is kept as: the two colours (black, red), then the suits in suit order.
constexpr std::string_view kGuessCodes = "BRSCHD";
constexpr std::array<std::string_view, 6> kGuessNames = {"Black", "Red",    "Spades",
                                                         "Clubs", "Hearts", "Diamonds"};

// A colour doubles the amount, a suit quadruples it.
constexpr int multiplier(bool onSuit) {
    return onSuit ? 4 : 2;
}

// A guess on a colour (Suits::kBlack, kRed) or on a suit (0..3).
constexpr char guessCode(int16_t guess, bool onSuit) {
    return kGuessCodes[static_cast<size_t>(onSuit ? 2 + guess : guess)];
}
constexpr bool isGuessCode(char code) {
    return kGuessCodes.find(code) != std::string_view::npos;
}

constexpr bool guessWins(int16_t guess, bool onSuit, int16_t card) {
    return onSuit ? guess == card : guess == Suits::colourOf(card);
}
// A kept guess: false for a letter that is no guess.
constexpr bool guessWins(const RecalledGuess& g) {
    const size_t at = kGuessCodes.find(g.guess);
    if (at == std::string_view::npos) return false;
    return at >= 2 ? guessWins(static_cast<int16_t>(at - 2), true, g.card)
                   : guessWins(static_cast<int16_t>(at), false, g.card);
}

// "Red", "Spades"...; empty for a letter that is no guess.
constexpr std::string_view guessName(char code) {
    const size_t at = kGuessCodes.find(code);
    return at == std::string_view::npos ? std::string_view{} : kGuessNames[at];
}

}  // namespace Gamble
}  // namespace marroway
