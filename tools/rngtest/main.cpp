// marroway-rngtest: tests the game's real random generator and the virtual one
// through the game's own draws, at the 99% level, or writes the game's draws
// raw for an outside battery of tests.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliText.h"
#include "RngTests.h"
#include "math/NumberText.h"
#include "ui/ports/QtPorts.h"
#include "virtual/VirtualPlatform.h"

namespace {

// Settles the number of draws, the source and the seed, then either streams raw draws or runs the
// test series on one or both generators. writeRaw writes to the file descriptor directly while
// report goes through stdio, and a run uses just one of the two, so their output never mixes.
// Outcomes travel up as exit statuses: a failed write takes precedence over a failed test, and a
// reader that leaves early counts as success.
constexpr const char* kProgram = "marroway-rngtest";

constexpr const char* kUsage =
    "usage: marroway-rngtest [--draws N] [--source real|virtual|both] [--seed S]\n"
    "       marroway-rngtest --raw [--draws N] [--source real|virtual] [--seed S]\n"
    "Draws N samples for each test from the game's real generator (the one the game\n"
    "plays with: the system's cryptographic generator) and from the virtual one of the\n"
    "tools and tests (xoshiro256**, seed 1 unless --seed is given), through the game's\n"
    "own draws, and prints each chi-square or z statistic with its p-value. A test fails\n"
    "when p < 0.01 (the 99% level); the exit status is then 1.\n"
    "Defaults: --draws 1000000 --source both.\n"
    "\n"
    "--raw writes the draws themselves to standard output, each draw u as floor(u x 2^32)\n"
    "in a little-endian 32-bit word, for an outside battery such as\n"
    "  marroway-rngtest --raw | dieharder -g 200 -a\n"
    "N draws with --draws, else until the reader stops reading (the number of draws\n"
    "written is then told on standard error); from the real generator unless --source virtual.\n"
    "Options may be written --name value or --name=value, each at most once.\n"
    "\n"
    "Exit status: 0 done, 1 a test failed, 2 usage error, 4 the output could not be written.\n";

int usageError(const std::string& what) {
    std::cerr << kProgram << ": " << what << "\nTry '" << kProgram << " --help'.\n";
    return 2;
}

// The error number comes in as an argument because writing to std::cerr may itself change errno.
int writeFailed(int err) {
    std::cerr << kProgram << ": standard output cannot be written: " << std::strerror(err) << '\n';
    return marroway::cli::kExitOutputFailed;
}

// runAll finishes the whole series before the first row is printed, so the rows appear together at
// the end. The answer is true only when each test passed; a failure does not cut the table short.
bool report(const char* title, marroway::RandomSource& random, int64_t draws) {
    std::printf("%s\n", title);
    std::printf("  %-30s %12s %14s %5s %10s  %s\n", "test", "samples", "statistic", "df", "p", "result");
    const auto start = std::chrono::steady_clock::now();
    bool all = true;
    for (const auto& r : marroway::rngtest::runAll(random, draws)) {
        // A df of 0 marks a z statistic, so the column shows the letter instead of a number.
        const std::string df = r.df ? std::to_string(r.df) : "z";
        std::printf("  %-30s %12lld %14.3f %5s %10.4f  %s\n", r.name.c_str(), static_cast<long long>(r.draws),
                    r.statistic, df.c_str(), r.p, r.passed ? "pass" : "FAIL");
        all = all && r.passed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  %s (%.1f s)\n\n", all ? "all pass at the 99% level" : "FAILED at the 99% level", seconds);
    // Pushes this table out before a second generator starts its own long run. The result is not
    // looked at here because a failed write leaves the stream's error flag set, which main checks
    // at the end.
    std::fflush(stdout);
    return all;
}

// Writes draws until `draws` are out (0: until the reader goes). A reader that
// goes ends the run cleanly; any other failed write is an error.
int writeRaw(marroway::RandomSource& random, uint64_t draws) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe answers EPIPE instead of ending us
    constexpr size_t kWords = 4096;
    unsigned char buffer[kWords * 4];
    // With 0 the first condition keeps the loop going for good. With 5000 draws the first block
    // holds 4096 words and the second the remaining 904.
    for (uint64_t done = 0; draws == 0 || done < draws;) {
        const uint64_t left = draws == 0 ? kWords : draws - done;
        const size_t words = left < kWords ? static_cast<size_t>(left) : kWords;
        for (size_t w = 0; w < words; ++w) {
            // u < 1, so u x 2^32 < 2^32 and the word is exact: the draw's top 32 bits.
            const auto word = static_cast<uint32_t>(random.next() * 4294967296.0);
            for (int b = 0; b < 4; ++b)
                buffer[w * 4 + static_cast<size_t>(b)] = static_cast<unsigned char>(word >> (8 * b));
        }
        // write may take fewer bytes than it is given, so at keeps the count already out and the
        // loop sends the rest; dropping the remainder would shift all later words for the reader.
        size_t at = 0;
        while (at < words * 4) {
            const ssize_t n = ::write(STDOUT_FILENO, buffer + at, words * 4 - at);
            if (n < 0) {
                // A signal came before any byte was written, so the same bytes are tried again.
                if (errno == EINTR) continue;
                if (errno == EPIPE) {
                    // How many draws went into the pipe (the reader took at most these).
                    std::cerr << kProgram << ": the reader stopped; " << done + at / 4
                              << " draws were written\n";
                    return 0;
                }
                return writeFailed(errno);
            }
            at += static_cast<size_t>(n);
        }
        // Advanced only once the whole block is out, so that done + at / 4 above is right in the
        // middle of a block: 10 bytes into it, 2 whole words count.
        done += words;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using marroway::cli::OptionSpec;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A value here is the exit status of a run that startTool has already settled, so nothing more
    // is done.
    if (const auto done = marroway::cli::startTool(kProgram, args, kUsage)) return *done;
    marroway::cli::ParsedArgs parsed;
    if (auto e = marroway::cli::parseArgs(
            args, {{"--draws"}, {"--source"}, {"--seed"}, OptionSpec{"--raw", false}}, parsed))
        return usageError(*e);
    if (!parsed.positional.empty())
        return usageError("unexpected argument " + marroway::cli::quoted(parsed.positional.front()));
    const auto& o = parsed.options;
    const bool raw = o.count("--raw") != 0;

    uint64_t draws = raw ? 0 : 1'000'000;
    if (o.count("--draws")) {
        // A typed 0 is refused even for raw output, where 0 is the internal mark for an endless
        // run.
        const uint64_t least = raw ? 1 : 1000;
        if (auto e =
                marroway::cli::parseWholeUnsigned("--draws", o.at("--draws"), 10'000'000'000'000ULL, draws))
            return usageError(*e);
        if (draws < least) return usageError("--draws must be at least " + std::to_string(least));
        // The parser's limit is the raw one, 10^13; the tests have this lower limit of their own.
        if (!raw && draws > 10'000'000'000ULL) return usageError("--draws must be at most 10000000000");
    }
    std::string source = raw ? "real" : "both";
    if (o.count("--source")) {
        source = o.at("--source");
        // "both" is accepted only for the tests, since raw output is a single stream of words from
        // one generator.
        if (source != "real" && source != "virtual" && (raw || source != "both"))
            return usageError(std::string("--source must be real") +
                              (raw ? " or virtual" : ", virtual or both") + ", not " +
                              marroway::cli::quoted(source));
    }
    uint64_t seed = 1;
    if (o.count("--seed")) {
        // Must come after the source is settled: --raw alone has already chosen "real", so --raw
        // --seed 5 is refused unless --source virtual is given.
        if (source == "real")
            return usageError("--seed sets the virtual generator only: the game's generator takes no seed");
        if (auto e = marroway::cli::parseWholeUnsigned("--seed", o.at("--seed"), UINT64_MAX, seed))
            return usageError(*e);
    }

    if (raw) {
        if (source == "real") {
            marroway::QtRandomSource real;
            return writeRaw(real, draws);
        }
        marroway::SeededRandom seeded(seed);
        return writeRaw(seeded, draws);
    }

    std::printf("marroway-rngtest: %llu draws per test; a test fails when p < 0.01\n\n",
                static_cast<unsigned long long>(draws));
    bool all = true;
    if (source != "virtual") {
        marroway::QtRandomSource real;
        // report stands before && so that it runs whatever all holds; the same order below keeps a
        // failure of the real generator from skipping the virtual one.
        all = report("the game's generator (the system's cryptographic generator)", real,
                     static_cast<int64_t>(draws)) &&
              all;
    }
    if (source != "real") {
        marroway::SeededRandom seeded(seed);
        const std::string title = "the virtual generator (xoshiro256**, seed " + std::to_string(seed) + ")";
        all = report(title.c_str(), seeded, static_cast<int64_t>(draws)) && all;
    }
    // ferror also catches a write that failed earlier, in a table already flushed, so a lost table
    // cannot end with status 0.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return writeFailed(errno);
    return all ? 0 : 1;
}
