// The marroway-par command line: options, the report, and `eval` of single
// lines read from standard input.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marroway::par {

constexpr int kExitMalformedInput = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCheckFailed = 3;

struct CliEnv {
    bool progressBar = false;     // draw progress on the error stream (a terminal)
    unsigned defaultThreads = 1;  // when --threads is not given
    // Why standard input cannot be read (closed, a folder), for eval.
    std::optional<std::string> inputProblem;
};

// Runs the program on `args` (without the program name); returns the exit status.
int runPar(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliEnv& env);

// Five symbols 0..12 separated by blanks or by commas (blanks allowed around
// a comma); an empty result with `error` set when the line is malformed.
std::optional<std::array<int16_t, 5>> parseSymbolLine(std::string_view line, std::string& error);

// `eval`: one line win per non-blank input line; stops at the first malformed
// line with an error naming it.
int evalLines(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace marroway::par
