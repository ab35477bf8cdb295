// The bands a win falls in, in multiples of the total bet: nothing, under 1x,
// 1x-2x, 2x-5x, 5x-10x, 10x-20x, 20x-50x, 50x-100x, 100x-500x, 500x and over.
// The par sheet, the simulator and the statistics screen all count by them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace marroway {

constexpr int kWinBands = 10;
// Lower edges of bands 2..9, in multiples of the total bet.
constexpr std::array<int64_t, kWinBands - 2> kWinBandEdges = {1, 2, 5, 10, 20, 50, 100, 500};

// Band 0..9 of a win of `win` credits at a total bet of `totalBet` credits.
constexpr int winBand(int64_t win, int64_t totalBet) {
    if (win <= 0) return 0;
    for (size_t k = 0; k < kWinBandEdges.size(); ++k) {
        if (win < kWinBandEdges[k] * totalBet) return static_cast<int>(k) + 1;
    }
    return kWinBands - 1;
}

// "0", "under 1x", "1x-2x", ..., "500x and over".
inline std::string winBandLabel(int band) {
    if (band <= 0) return "0";
    if (band == 1) return "under 1x";
    if (band >= kWinBands - 1) return std::to_string(kWinBandEdges.back()) + "x and over";
    return std::to_string(kWinBandEdges[static_cast<size_t>(band - 2)]) + "x-" +
           std::to_string(kWinBandEdges[static_cast<size_t>(band - 1)]) + "x";
}

using WinBandCounts = std::array<uint64_t, kWinBands>;

}  // namespace marroway
