// The simulator's report: its readable and JSON forms, reading a JSON report
// back, and merging the reports of the parts of one run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Simulator.h"

namespace marroway::sim {

// A run's report: what was asked, what the chunks played and how fast.
struct Report {
    Options options;  // seed, lines, bet, type and the whole run's paid games
    Tally tally;
    double gamesPerSec = 0;           // games over the wall time
    double gamesPerSecPerThread = 0;  // games over the engines' own time
};

Report reportOf(const Options& options, const RunResult& run);

std::string jsonReport(const Report& report);
std::string textReport(const Report& report);

// Reads a report written by jsonReport; an error text when it is not one.
std::optional<std::string> readJsonReport(const std::string& text, Report& out);

// Adds reports of disjoint chunks of one run into the report of their union;
// an error text when they come from different runs, overlap or leave a gap.
std::optional<std::string> mergeReports(std::vector<Report> parts, Report& out);

}  // namespace marroway::sim
