// Builds without Qt draw no chart.
#include "SimPlot.h"

namespace marroway::sim {

std::optional<std::string> writePlot(const std::string&, const Report&,
                                     const std::function<std::array<double, kWinBands>()>&) {
    return "this build draws no charts: it was made without Qt's SVG module";
}

}  // namespace marroway::sim
