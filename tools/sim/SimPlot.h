// The distribution of wins as an SVG chart: the simulated whole paid game
// beside the exact base game.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "SimReport.h"

namespace marroway::sim {

// Writes the chart to `path`; an error text when it cannot. `exactBase` gives
// the exact base game's shares by band; it is asked only once the file is open.
std::optional<std::string> writePlot(const std::string& path, const Report& report,
                                     const std::function<std::array<double, kWinBands>()>& exactBase);

}  // namespace marroway::sim
