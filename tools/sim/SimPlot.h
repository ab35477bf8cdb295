// The distribution of wins as an SVG chart: the simulated whole paid game
// beside the exact base game.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "SimReport.h"

namespace marroway::sim {

// Writes the chart to `path`; an error text when it cannot.
std::optional<std::string> writePlot(const std::string& path, const Report& report,
                                     const std::array<double, kWinBands>& exactBase);

}  // namespace marroway::sim
