// marroway-rngtest: tests the game's real random generator and the virtual one
// through the game's own draws, at the 99% level.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "RngTests.h"
#include "math/NumberText.h"
#include "platform/virtual/VirtualPlatform.h"
#include "ui/ports/QtPorts.h"

namespace {

const char* kUsage =
    "usage: marroway-rngtest [--draws N] [--source real|virtual|both] [--seed S]\n"
    "Draws N samples for each test from the game's real generator (the one the game\n"
    "plays with, seeded from the system unless --seed is given) and from the virtual one\n"
    "of the tools and tests (seed 1 unless --seed is given), through the game's own\n"
    "draws, and prints each chi-square or z statistic with its p-value. A test fails when\n"
    "p < 0.01 (the 99% level); the exit status is then 1.\n"
    "Defaults: --draws 1000000 --source both.\n";

int usageError(const std::string& what) {
    std::cerr << "marroway-rngtest: " << what << "\n" << kUsage;
    return 2;
}

bool report(const char* title, marroway::RandomSource& random, int64_t draws) {
    std::printf("%s\n", title);
    std::printf("  %-30s %12s %14s %5s %10s  %s\n", "test", "samples", "statistic", "df", "p", "result");
    const auto start = std::chrono::steady_clock::now();
    bool all = true;
    for (const auto& r : marroway::rngtest::runAll(random, draws)) {
        const std::string df = r.df ? std::to_string(r.df) : "z";
        std::printf("  %-30s %12lld %14.3f %5s %10.4f  %s\n", r.name.c_str(), static_cast<long long>(r.draws),
                    r.statistic, df.c_str(), r.p, r.passed ? "pass" : "FAIL");
        all = all && r.passed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  %s (%.1f s)\n\n", all ? "all pass at the 99% level" : "FAILED at the 99% level", seconds);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t draws = 1'000'000;
    std::string source = "both";
    std::optional<uint64_t> seed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg != "--draws" && arg != "--source" && arg != "--seed")
            return usageError("unknown option " + std::string(arg));
        if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        if (arg == "--source") {
            if (value != "real" && value != "virtual" && value != "both")
                return usageError("--source must be real, virtual or both, not '" + std::string(value) + "'");
            source = value;
        } else if (const auto n = marroway::readUnsigned(value, std::numeric_limits<uint64_t>::max())) {
            if (arg == "--draws") {
                if (n.value < 1000 || n.value > 10'000'000'000ULL)
                    return usageError("--draws must be from 1000 to 10000000000, not " + std::string(value));
                draws = n.value;
            } else {
                seed = n.value;
            }
        } else {
            return usageError(std::string(arg) + " needs a whole number, not '" + std::string(value) + "'");
        }
    }

    std::printf("marroway-rngtest: %llu draws per test; a test fails when p < 0.01\n\n",
                static_cast<unsigned long long>(draws));
    bool all = true;
    if (source != "virtual") {
        auto real = seed ? std::make_unique<marroway::QtRandomSource>(*seed)
                         : std::make_unique<marroway::QtRandomSource>();
        const std::string title =
            "the game's generator (QRandomGenerator64, " +
            (seed ? "seed " + std::to_string(*seed) : std::string("seeded from the system")) + ")";
        all = report(title.c_str(), *real, static_cast<int64_t>(draws)) && all;
    }
    if (source != "real") {
        marroway::SeededRandom seeded(seed.value_or(1));
        const std::string title =
            "the virtual generator (xoshiro256**, seed " + std::to_string(seed.value_or(1)) + ")";
        all = report(title.c_str(), seeded, static_cast<int64_t>(draws)) && all;
    }
    return all ? 0 : 1;
}
