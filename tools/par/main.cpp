// marroway-par: the exact par sheet of the game, and line evaluation from stdin.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "CliText.h"
#include "ParCli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A closed output is refused at once: nothing the program prints could be seen.
    if (auto problem = marroway::cli::streamProblem(STDOUT_FILENO)) {
        std::cerr << "marroway-par: " << *problem << '\n';
        return marroway::cli::kExitOutputFailed;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    marroway::par::CliEnv env;
    env.progressBar = isatty(STDERR_FILENO) == 1;
    env.defaultThreads = std::clamp(std::thread::hardware_concurrency(), 1u, 64u);
    env.inputProblem = marroway::cli::streamProblem(STDIN_FILENO);
    return marroway::par::runPar(args, std::cin, std::cout, std::cerr, env);
}
