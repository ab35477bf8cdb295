// Option parsing, the progress bar and the eval command of marroway-par.
#include "ParCli.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "ParReport.h"
#include "math/Scoring.h"
#include "math/Symbols.h"

namespace marroway::par {

namespace {

constexpr const char* kProgram = "marroway-par";

constexpr const char* kUsage =
    "Usage: marroway-par [--strips 0|1|2] [--json] [--threads N]\n"
    "       marroway-par eval\n"
    "\n"
    "Exact return to player, hit frequencies and volatility of Marroway, found by\n"
    "enumerating every final position of the five reels under each of the six stop\n"
    "patterns (213,840,000 screens), without sampling.\n"
    "\n"
    "Options:\n"
    "  --strips N    strip set 0, 1 or 2 (default 2, the set the game plays)\n"
    "  --json        print the figures as one JSON object instead of the report\n"
    "  --threads N   threads for the enumeration, 1 to 64 (default: the cores available)\n"
    "  -h, --help    show this help\n"
    "\n"
    "eval reads lines of five symbol numbers 0..12, separated by blanks or commas, from\n"
    "standard input and prints each line's own win in multiples of the bet per line\n"
    "(before the scatter pay and free-game tripling), one number per line, in order.\n"
    "Blank lines are skipped and print nothing. A malformed line prints no number: the\n"
    "run stops there with an error naming the line.\n"
    "\n"
    "Exit status: 0 done, 1 malformed eval input, 2 usage error, 3 the enumeration\n"
    "disagrees with the per-reel sums (a fault in the program).\n";

int usageError(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << message << "\nTry '" << kProgram << " --help'.\n";
    return kExitUsage;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Draws "[#####.....]  45%" on a terminal, redrawing only when the percentage moves.
class ProgressBar {
  public:
    explicit ProgressBar(std::ostream& err) : err_(err) {}
    ~ProgressBar() {
        if (drawn_) err_ << '\r' << std::string(72, ' ') << '\r' << std::flush;
    }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void operator()(uint64_t done, uint64_t total) {
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent == percent_) return;
        percent_ = percent;
        drawn_ = true;
        const int filled = percent * kWidth / 100;
        err_ << "\rEnumerating screens [" << std::string(static_cast<size_t>(filled), '#')
             << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << percent << "%"
             << std::flush;
    }

  private:
    static constexpr int kWidth = 40;
    std::ostream& err_;
    int percent_ = -1;
    bool drawn_ = false;
};

}  // namespace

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
        if (i == start) {
            error = "field " + std::to_string(fields.size() + 1) + " is empty";
            return std::nullopt;
        }
        fields.push_back(line.substr(start, i - start));
        skipBlanks();
        if (i < line.size() && line[i] == ',') {
            ++i;
            skipBlanks();
            if (i == line.size()) {
                error = "the line ends with a comma";
                return std::nullopt;
            }
        }
    }
    for (std::string_view field : fields) {
        const std::optional<int> value = wholeNumber(field);
        const std::string_view unsigned_ = field.substr(field[0] == '-' ? 1 : 0);
        const bool digits =
            !unsigned_.empty() && unsigned_.find_first_not_of("0123456789") == std::string_view::npos;
        if (!value && !digits) {
            error = "'" + std::string(field) + "' is not a symbol number";
            return std::nullopt;
        }
        if (!value || !isSymbol(*value)) {
            error = "symbol " + std::string(field) + " is out of range 0..12";
            return std::nullopt;
        }
    }
    if (fields.size() != 5) {
        error = "expected 5 symbols, found " + std::to_string(fields.size());
        return std::nullopt;
    }
    std::array<int16_t, 5> symbols{};
    for (size_t k = 0; k < 5; ++k) symbols[k] = static_cast<int16_t>(*wholeNumber(fields[k]));
    return symbols;
}

int evalLines(std::istream& in, std::ostream& out, std::ostream& err) {
    const PayTableT pays = Scoring::makePayTable();
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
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
    out.flush();
    return 0;
}

int runPar(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliEnv& env) {
    int16_t strips = 2;
    bool json = false;
    unsigned threads = env.defaultThreads;
    bool eval = false;

    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "-h" || arg == "--help") {
            out << kUsage;
            return 0;
        }
    }
    for (size_t k = 0; k < args.size(); ++k) {
        std::string arg = args[k];
        std::optional<std::string> value;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (k + 1 < args.size()) return args[++k];
            return std::nullopt;
        };
        if (arg == "eval" && k == 0) {
            eval = true;
        } else if (arg == "--json" && !value) {
            json = true;
        } else if (arg == "--strips") {
            const std::optional<std::string> text = takeValue();
            if (!text) return usageError(err, "--strips needs a value: 0, 1 or 2");
            const std::optional<int> set = wholeNumber(*text);
            if (!set || *set < 0 || *set > 2)
                return usageError(err, "--strips takes 0, 1 or 2, not '" + *text + "'");
            strips = static_cast<int16_t>(*set);
        } else if (arg == "--threads") {
            const std::optional<std::string> text = takeValue();
            if (!text) return usageError(err, "--threads needs a value from 1 to 64");
            const std::optional<int> count = wholeNumber(*text);
            if (!count || *count < 1 || *count > 64) {
                return usageError(err, "--threads takes a number from 1 to 64, not '" + *text + "'");
            }
            threads = static_cast<unsigned>(*count);
        } else if (arg == "--json") {
            return usageError(err, "--json takes no value");
        } else if (arg == "eval") {
            return usageError(err, "'eval' must come first");
        } else if (!arg.empty() && arg[0] == '-') {
            return usageError(err, "unknown option '" + args[k] + "'");
        } else {
            return usageError(err, "unexpected argument '" + arg + "'");
        }
        if (eval && k > 0) return usageError(err, "eval takes no options (it reads standard input)");
    }

    if (eval) return evalLines(in, out, err);

    ParResult result;
    if (env.progressBar) {
        ProgressBar bar(err);
        result = analyse(strips, threads, std::ref(bar));
    } else {
        result = analyse(strips, threads);
    }
    out << (json ? jsonReport(result) : textReport(result));
    out.flush();
    // The enumeration and the per-reel sums must agree; say so loudly if not.
    const std::vector<std::string> problems = consistencyProblems(result);
    for (const std::string& problem : problems) err << kProgram << ": check failed: " << problem << '\n';
    return problems.empty() ? 0 : kExitCheckFailed;
}

}  // namespace marroway::par
