// The thirteen symbols and their roles.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace marroway {

constexpr int16_t kSymbolCount = 13;  // symbols 0..12
constexpr int16_t ScatterSymbol = 9;  // pays by count anywhere, awards free games
constexpr int16_t WildSymbol = 11;    // substitutes on lines and doubles the win

constexpr std::array<std::string_view, kSymbolCount> kSymbolNames = {
    "kookaburra", "K", "parrots", "10", "9", "rose", "A", "Q", "tulip", "apple", "J", "cockatoo", "lorikeet"};

constexpr bool isSymbol(int value) {
    return value >= 0 && value < kSymbolCount;
}

}  // namespace marroway
