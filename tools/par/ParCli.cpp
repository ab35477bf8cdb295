// Option parsing, the progress bar and the eval command of marroway-par.
#include "ParCli.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>

#include "CliText.h"
#include "ParReport.h"
#include "math/NumberText.h"
#include "math/Scoring.h"
#include "math/Symbols.h"

namespace marroway::par {

namespace {

// Turns the command line into one job: print the help, score lines from standard input, export a
// game definition, or analyse a game and print its figures. runPar refuses bad arguments before it
// starts any job but the help, then hands over to evalLines or loads a game and passes it to
// analyse. The value each job returns is the exit status of the program. Results go to the output
// stream and complaints to the error stream, and output is flushed before its state is tested,
// because a buffered write may fail only then.
constexpr const char* kProgram = "marroway-par";

// The numbers here restate the code: the line limit is kMaxLineBytes, statuses 1 to 3 are the
// constants in ParCli.h, and the screen count is 30 x 30 x 30 x 30 x 44 stops times 6 patterns for
// the game's own strips. Change them together.
constexpr const char* kUsage =
    "Usage: marroway-par [--strips 0|1|2 | --game FILE] [--json] [--threads N]\n"
    "       marroway-par --export-game [--strips 0|1|2]\n"
    "       marroway-par eval\n"
    "\n"
    "Exact return to player, hit frequencies and volatility of Marroway, found by\n"
    "enumerating every final position of the five reels under each of the six stop\n"
    "patterns (213,840,000 screens), without sampling.\n"
    "\n"
    "Options:\n"
    "  --strips N    strip set 0, 1 or 2 (default 2, the set the game plays)\n"
    "  --game FILE   the par sheet of a game definition (JSON) in place of the game's own\n"
    "  --export-game print the game's own definition (of --strips' set) as JSON, the\n"
    "                form --game reads\n"
    "  --json        print the figures as one JSON object instead of the report\n"
    "  --threads N   threads for the enumeration, 1 to 64 (default: the cores available)\n"
    "  -h, --help    show this help\n"
    "\n"
    "eval reads lines of five symbol numbers 0..12, separated by blanks or commas, from\n"
    "standard input and prints each line's own win in multiples of the bet per line\n"
    "(before the scatter pay and free-game tripling), one number per line, in order.\n"
    "Blank lines are skipped and print nothing. A malformed line, or one longer than\n"
    "4096 bytes, prints no number: the run stops there with an error naming the line.\n"
    "\n"
    "Options may be written --name value or --name=value, each at most once.\n"
    "\n"
    "Exit status: 0 done, 1 malformed or unreadable eval input or game file, 2 usage\n"
    "error, 3 the enumeration disagrees with the per-reel sums (a fault in the\n"
    "program), 4 the output could not be written.\n";

// The longest eval line read: five symbols take a few bytes, and endless input
// must not grow a line without bound.
constexpr size_t kMaxLineBytes = 4096;
// The largest game file read: the game's own is about 2 KB.
constexpr size_t kMaxGameBytes = size_t{1} << 20;

int usageError(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << message << "\nTry '" << kProgram << " --help'.\n";
    return kExitUsage;
}

// Writes the report, then checks that all of it was written.
int written(std::ostream& out, std::ostream& err, const std::string& text) {
    // A stream reports only that it failed, so the reason comes from errno. Clearing it first
    // keeps an older error from being named as the cause.
    errno = 0;
    out << text;
    out.flush();
    if (out) return 0;
    // Copied at once, since writing to the error stream may change errno.
    const int why = errno;
    err << kProgram << ": the report could not be written"
        << (why ? std::string(": ") + std::strerror(why) : "") << '\n';
    return cli::kExitOutputFailed;
}

// The carriage return counts as a blank so that lines ending in CR LF parse. evalLines skips blank
// lines by the same three characters, and the two sets must stay equal.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A symbol number as the tables write it: digits with an optional minus, no "+".
WholeNumber<int64_t> symbolNumber(std::string_view text) {
    // Reported as NotWhole, so "+5" is called no symbol number rather than out of range.
    if (!text.empty() && text.front() == '+') return {0, WholeProblem::NotWhole};
    return readWhole(text, 0, kSymbolCount - 1);
}

}  // namespace

// Splits the whole line first, then checks each field, then the count. A bad field is therefore
// reported ahead of a wrong number of fields: "1 2 x" complains about x, not about finding three.
// Blanks and commas may be mixed, so "1, 2 3,4 ,5" gives five fields.
std::optional<std::array<int16_t, 5>> parseSymbolLine(std::string_view line, std::string& error) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i])) ++i;
    };
    skipBlanks();
    while (i < line.size()) {
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != ',') ++i;
        // No characters were taken, so a comma stands where a field should start. In "1,,2" the
        // first comma is consumed after field 1 and the second one stops here as field 2.
        if (i == start) {
            error = "field " + std::to_string(fields.size() + 1) + " is empty";
            return std::nullopt;
        }
        fields.push_back(line.substr(start, i - start));
        skipBlanks();
        if (i < line.size() && line[i] == ',') {
            ++i;
            skipBlanks();
            // This must be tested here, because the outer loop would simply end and "1,2,3,4,5,"
            // would pass as five fields.
            if (i == line.size()) {
                error = "the line ends with a comma";
                return std::nullopt;
            }
        }
    }
    for (std::string_view field : fields) {
        const auto value = symbolNumber(field);
        if (value.problem == WholeProblem::NotWhole) {
            error = cli::quoted(field) + " is not a symbol number";
            return std::nullopt;
        }
        if (!value) {
            error = "symbol " + cli::quoted(field, 20) + " is out of range 0..12";
            return std::nullopt;
        }
    }
    if (fields.size() != 5) {
        error = "expected 5 symbols, found " + std::to_string(fields.size());
        return std::nullopt;
    }
    std::array<int16_t, 5> symbols{};
    // Every field has passed the range check above, so reading it again cannot fail and the
    // narrowing to 16 bits loses nothing.
    for (size_t k = 0; k < 5; ++k) symbols[k] = static_cast<int16_t>(symbolNumber(fields[k]).value);
    return symbols;
}

// Prints each result as it goes, so the wins of the lines before a malformed one still come out.
// The loop also ends once the output has failed, which stops it reading endless input for nobody.
// Blank lines print nothing but are counted, so the number in an error matches the line in the
// input.
int evalLines(std::istream& in, std::ostream& out, std::ostream& err) {
    const PayTableT pays = Scoring::makePayTable();
    std::string line;
    for (long number = 1; out; ++number) {
        const cli::LineRead read = cli::readLine(in, line, kMaxLineBytes);
        if (read == cli::LineRead::End) break;
        if (read == cli::LineRead::TooLong) {
            // Flushed before the error so that the results already found come out ahead of the
            // message.
            out.flush();
            err << kProgram << " eval: line " << number << " is longer than " << kMaxLineBytes << " bytes\n";
            return kExitMalformedInput;
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        const auto symbols = parseSymbolLine(line, error);
        if (!symbols) {
            out.flush();
            err << kProgram << " eval: line " << number << ": " << error << '\n';
            return kExitMalformedInput;
        }
        out << Scoring::LineWin(pays, *symbols) << '\n';
    }
    errno = 0;
    out.flush();
    if (!out) {
        const int why = errno;
        err << kProgram << " eval: the results could not be written"
            << (why ? std::string(": ") + std::strerror(why) : "") << '\n';
        return cli::kExitOutputFailed;
    }
    // The loop ends on End for a read error as well as for the true end of input; the stream's bad
    // state tells them apart.
    if (in.bad()) {
        err << kProgram << " eval: standard input could not be read\n";
        return kExitMalformedInput;
    }
    return 0;
}

int runPar(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliEnv& env) {
    // Looked for before any parsing, so help is shown even beside arguments that would be refused,
    // such as "eval --help".
    for (const std::string& arg : args) {
        if (arg == "-h" || arg == "--help") {
            out << kUsage;
            out.flush();
            if (out) return 0;
            err << kProgram << ": the help could not be written\n";
            return cli::kExitOutputFailed;
        }
    }
    cli::ParsedArgs parsed;
    const std::vector<cli::OptionSpec> specs = {{"--strips", true},
                                                {"--json", false},
                                                {"--threads", true},
                                                {"--game", true},
                                                {"--export-game", false}};
    if (auto problem = cli::parseArgs(args, specs, parsed)) return usageError(err, *problem);
    const bool eval = !parsed.positional.empty() && parsed.positional.front() == "eval";
    // A positional argument exists here, so args is not empty. "--json eval" is refused by this
    // test, "eval --json" by the one on options below.
    if (eval && args.front() != "eval") return usageError(err, "'eval' must come first");
    if (eval && parsed.positional.size() > 1)
        return usageError(err, "unexpected argument " + cli::quoted(parsed.positional[1]));
    if (!eval && !parsed.positional.empty())
        return usageError(err, "unexpected argument " + cli::quoted(parsed.positional.front()));
    if (eval && !parsed.options.empty())
        return usageError(err, "eval takes no options (it reads standard input)");

    if (eval) {
        // Only eval reads standard input, so a closed one does not stop the other jobs.
        if (env.inputProblem) {
            err << kProgram << " eval: " << *env.inputProblem << '\n';
            return kExitMalformedInput;
        }
        return evalLines(in, out, err);
    }

    const auto& opt = parsed.options;
    // Options that would do nothing beside another are refused, naming both.
    const std::pair<const char*, const char*> clashes[] = {{"--game", "--strips"},
                                                           {"--export-game", "--game"},
                                                           {"--export-game", "--json"},
                                                           {"--export-game", "--threads"}};
    // Tested before the values are read, so a clash is named even when a value is wrong too.
    // --export-game with --strips is allowed, as it picks the set to print.
    for (const auto& [one, other] : clashes) {
        if (opt.count(one) && opt.count(other))
            return usageError(err, std::string(one) + " and " + other + " do not go together");
    }
    int16_t strips = 2;
    unsigned threads = env.defaultThreads;
    if (opt.count("--strips")) {
        const std::string& text = opt.at("--strips");
        const auto set = readWhole(text, 0, 2);
        // The failed read is tested first, so front() is reached only for text that was read as a
        // number.
        if (!set || text.front() == '+')
            return usageError(err, "--strips takes 0, 1 or 2, not " + cli::quoted(text));
        strips = static_cast<int16_t>(set.value);
    }
    if (opt.count("--threads")) {
        int64_t count = 0;
        if (auto e = cli::parseWhole("--threads", opt.at("--threads"), 1, 64, count))
            return usageError(err, *e);
        threads = static_cast<unsigned>(count);
    }
    const bool json = opt.count("--json") > 0;
    GameDefinition game = builtInGame(strips);
    // Returns before any enumeration, so an export costs no analysis.
    if (opt.count("--export-game")) return written(out, err, gameJson(game));
    if (opt.count("--game")) {
        const std::string& file = opt.at("--game");
        std::string text;
        // The text is parsed only if the file could be read; either problem ends in the same
        // message and status.
        auto problem = cli::readRegularFile(file, kMaxGameBytes, "a game definition", text);
        if (!problem) problem = readGame(text, game);
        if (problem) {
            err << kProgram << ": " << cli::quoted(file, 200) << ": " << *problem << '\n';
            return kExitMalformedInput;
        }
    }

    ParResult result;
    // The bar lives only inside this block, so it is gone before the report or a failed check is
    // written.
    if (env.progressBar) {
        cli::ProgressBar bar(err, "Enumerating screens ");
        result = analyse(game, threads, [&bar](uint64_t done, uint64_t total) {
            // An empty run counts as complete, which avoids dividing by zero. The product needs 64
            // bits: 213,840,000 x 100 is over 21 billion.
            bar.draw(total == 0 ? 100 : static_cast<int>(done * 100 / total));
        });
    } else {
        result = analyse(game, threads);
    }
    // The report is written even when the checks below fail, and an output failure takes
    // precedence over their status.
    if (const int status = written(out, err, json ? jsonReport(result) : textReport(result))) return status;
    // The enumeration and the per-reel sums must agree; say so loudly if not.
    const std::vector<std::string> problems = consistencyProblems(result);
    for (const std::string& problem : problems) err << kProgram << ": check failed: " << problem << '\n';
    return problems.empty() ? 0 : kExitCheckFailed;
}

}  // namespace marroway::par
