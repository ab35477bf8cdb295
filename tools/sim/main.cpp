// marroway-sim: plays games through the real engine and reports what they returned.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "CliText.h"
#include "SimCli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A closed output would be found only at the end of a long run, or taken
    // over by the chart's file: refuse at once.
    if (auto problem = marroway::cli::streamProblem(STDOUT_FILENO)) {
        std::cerr << "marroway-sim: " << *problem << '\n';
        return marroway::cli::kExitOutputFailed;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    marroway::sim::CliEnv env;
    env.progressBar = isatty(STDERR_FILENO) == 1;
    env.defaultThreads = std::clamp(std::thread::hardware_concurrency(), 1u, 256u);
    return marroway::sim::runSim(args, std::cout, std::cerr, env);
}
