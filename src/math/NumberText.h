// Text forms of the figures: the general number format for the percentage,
// and reading a figure or stored value back as a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marroway {

// At most 15 significant digits, no trailing zeros, no grouping: 95, 87.5,
// 93.3333333333333.
std::string formatGeneral(double value);

// Reads a decimal whole number: leading blanks are skipped, then an optional
// sign and digits; anything after the digits is ignored. Empty when there are
// no digits or the value lies outside the signed 32-bit range.
std::optional<int32_t> parseWhole(std::string_view text);

}  // namespace marroway
