// The marroway-sim command line: a run (whole, or one shard of it) and the
// merge of shard reports.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace marroway::sim {

constexpr int kExitBalanceFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBadReport = 3;  // a report to merge is unreadable or does not fit
// 4: the output could not be written (cli::kExitOutputFailed)

struct CliEnv {
    bool progressBar = false;     // draw progress on the error stream (a terminal)
    unsigned defaultThreads = 1;  // when --threads is not given
};

// Runs the program on `args` (without the program name); returns the exit status.
int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const CliEnv& env);

}  // namespace marroway::sim
