// The thirteen symbols and their roles.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "math/Translatable.h"

namespace marroway {

constexpr int16_t kSymbolCount = 13;  // symbols 0..12
constexpr int16_t ScatterSymbol = 9;  // pays by count anywhere, awards free games
constexpr int16_t WildSymbol = 11;    // substitutes on lines and doubles the win

constexpr std::array<std::string_view, kSymbolCount> kSymbolNames = {
    MARROWAY_TRANSLATABLE("Caption", "kookaburra"),
    "K",
    MARROWAY_TRANSLATABLE("Caption", "parrots"),
    "10",
    "9",
    MARROWAY_TRANSLATABLE("Caption", "rose"),
    "A",
    "Q",
    MARROWAY_TRANSLATABLE("Caption", "tulip"),
    MARROWAY_TRANSLATABLE("Caption", "apple"),
    "J",
    MARROWAY_TRANSLATABLE("Caption", "cockatoo"),
    MARROWAY_TRANSLATABLE("Caption", "lorikeet")};

constexpr bool isSymbol(int value) {
    return value >= 0 && value < kSymbolCount;
}

}  // namespace marroway
