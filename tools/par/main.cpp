// marroway-par: the exact par sheet of the game, and line evaluation from stdin.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "ParCli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    marroway::par::CliEnv env;
    env.progressBar = isatty(STDERR_FILENO) == 1;
    env.defaultThreads = std::clamp(std::thread::hardware_concurrency(), 1u, 64u);
    return marroway::par::runPar(args, std::cin, std::cout, std::cerr, env);
}
