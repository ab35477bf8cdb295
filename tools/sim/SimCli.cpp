// Options, the progress bar, shards and merge of marroway-sim.
#include "SimCli.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <sstream>

#include "CliText.h"
#include "ParReport.h"
#include "SimPlot.h"
#include "SimReport.h"

namespace marroway::sim {

namespace {

// Reads the command line and leads it to one of three ends: a simulated run, a merge of earlier
// reports, or a listing of single games. A run and a merge both end in finish, which writes the
// optional chart and then the report, so they share their output checks and exit statuses. Options
// is filled step by step in runSim and checked as a whole before any game is played. Problems are
// told on err, and out carries only the help, the report or the games.
constexpr const char* kProgram = "marroway-sim";

// The largest report file merge reads.
constexpr size_t kMaxReportBytes = size_t{16} << 20;

// The ranges here are text only; runSim and check enforce them, so a new limit or default has to
// be changed in both places.
constexpr const char* kUsage =
    "usage: marroway-sim [--games N] [--lines 1|3|5|7|9] [--bet 1|2|5|10|20] [--seed S]\n"
    "                    [--type credits|percent] [--gamble never|colour|suit [--gamble-steps 1..5]]\n"
    "                    [--threads N] [--shard K/N] [--chunk-games N] [--json] [--plot FILE.svg]\n"
    "       marroway-sim --list-games [--games N] [--lines L] [--bet B] [--seed S] ...\n"
    "       marroway-sim merge [--json] [--plot FILE.svg] REPORT.json...\n"
    "\n"
    "Plays N paid games (and every free game they award) through the game engine in\n"
    "virtual time, under auto play, and reports the return to player, its 95% interval,\n"
    "the hit and award frequencies and the wins by band of the total bet.\n"
    "\n"
    "  --games N        paid games, 1 or more (default 100000)\n"
    "  --lines L        lines played (default 9)\n"
    "  --bet B          bet per line (default 1)\n"
    "  --seed S         0 to 18446744073709551615 (default 1): the same seed plays the same games\n"
    "  --type T         game type, credits or percent (default credits)\n"
    "  --gamble G       never (default), or take every double-up offered and guess red\n"
    "                   (colour) or hearts (suit), then take the win\n"
    "  --gamble-steps K guesses per double-up, 1 to 5 (default 1), unless a loss ends it first\n"
    "  --threads N      threads, 1 to 256 (default: the cores available); the report is\n"
    "                   the same for every thread count\n"
    "  --shard K/N      play only the K-th of N equal parts of the run, for a cluster;\n"
    "                   'merge' adds the parts' JSON reports into the report of the run\n"
    "  --chunk-games N  paid games per chunk (default 1000000); part of what defines a run\n"
    "  --json           print the report as JSON\n"
    "  --plot FILE.svg  draw the wins by band beside the exact base game\n"
    "  --list-games     instead of the report, print each game played, paid or free, in\n"
    "                   order: the reels' drawn stops and the game as the recall keeps it\n"
    "                   (one chunk only)\n"
    "\n"
    "A run is cut into chunks of paid games, each played by an engine of its own on a\n"
    "random stream of its own; threads and shards share out whole chunks.\n"
    "Options may be written --name value or --name=value, each at most once.\n"
    "\n"
    "Exit status: 0 done, 1 a balance check failed, 2 usage error, 3 a report to merge\n"
    "is unreadable or does not fit, 4 the output could not be written.\n";

// Gives back the exit status so that a caller can report and leave in one return statement.
int usageError(std::ostream& err, const std::string& what) {
    err << kProgram << ": " << what << "\nTry '" << kProgram << " --help'.\n";
    return kExitUsage;
}

std::optional<std::string> parseShard(const std::string& text, Options& o) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return "--shard needs K/N, such as 3/8, not " + cli::quoted(text);
    int64_t k = 0, n = 0;
    // N is read first because it is the upper limit of K: for 3/8 it reads 8, then accepts K from
    // 1 to 8. The options are touched only after both numbers are good.
    if (auto e = cli::parseWhole("--shard's N", text.substr(slash + 1), 1, 1'000'000'000, n)) return e;
    if (auto e = cli::parseWhole("--shard's K", text.substr(0, slash), 1, n, k)) return e;
    o.shard = k;
    o.shards = n;
    return std::nullopt;
}

// The exact base game's wins by band at the report's lines, for the chart.
std::array<double, kWinBands> exactBaseBands(const Options& o, unsigned threads) {
    // This is the full exact analysis of strip set 2, far more than the one row of bands taken
    // from it.
    const par::ParFigures exact = par::figuresOf(par::analyse(2, threads));
    // The search stops at the last choice at the latest, so the index stays inside the array even
    // when no choice equals o.lines.
    size_t choice = 0;
    while (choice + 1 < par::kLineChoices.size() && par::kLineChoices[choice] != o.lines) ++choice;
    return exact.baseWinBands[choice];
}

// Writes the report (and the chart), then checks that everything was written.
int finish(const Report& report, bool json, const std::optional<std::string>& plot, unsigned threads,
           std::ostream& out, std::ostream& err) {
    if (plot) {
        // Handed over as a function, so the costly exact analysis runs only if writePlot calls it.
        // It refers to report and threads, which outlive the call.
        const auto exact = [&] { return exactBaseBands(report.options, threads); };
        // The chart comes before the report: when it fails, nothing has gone to out and the run
        // ends with the output status.
        if (auto problem = writePlot(*plot, report, exact)) {
            err << kProgram << ": the chart " << cli::quoted(*plot, 200) << " was not written: " << *problem
                << '\n';
            return cli::kExitOutputFailed;
        }
    }
    // Cleared so that a number left over from earlier work is not given as the reason for a failed
    // write.
    errno = 0;
    out << (json ? jsonReport(report) : textReport(report));
    // Buffered text may fail only when it is pushed out, so the stream is tested after the flush.
    out.flush();
    if (!out) {
        // Kept before the message is written, since writing to err may change errno. A 0 means
        // that no reason is known, and the message then leaves it out.
        const int why = errno;
        err << kProgram << ": the report could not be written"
            << (why ? std::string(": ") + std::strerror(why) : std::string()) << '\n';
        return cli::kExitOutputFailed;
    }
    // A failed balance check still prints its report in full; only the exit status tells a script
    // about it.
    return report.tally.balanceOk ? 0 : kExitBalanceFailed;
}

// Reads the reports in the order given and stops at the first bad one, before anything goes to
// out. The first positional argument is the word "merge" itself, which runSim has made sure of, so
// the file names start at the second.
int merge(const cli::ParsedArgs& parsed, std::ostream& out, std::ostream& err, const CliEnv& env) {
    std::vector<std::string> files(parsed.positional.begin() + 1, parsed.positional.end());
    if (files.empty()) return usageError(err, "merge needs the JSON reports to merge");
    std::vector<Report> parts;
    for (const std::string& file : files) {
        auto refuse = [&](const std::string& why) {
            err << kProgram << ": " << cli::quoted(file, 200) << ' ' << why << '\n';
            return kExitBadReport;
        };
        std::string text;
        // The size limit is enforced while reading, before any of the text is parsed as JSON.
        if (auto problem = cli::readRegularFile(file, kMaxReportBytes, "a report", text))
            return refuse(*problem);
        Report part;
        if (auto problem = readJsonReport(text, part)) {
            err << kProgram << ": " << cli::quoted(file, 200)
                << " is not a report of marroway-sim: " << *problem << '\n';
            return kExitBadReport;
        }
        parts.push_back(part);
    }
    Report merged;
    // Whether the parts belong to one run and fit together is decided here, once all of them have
    // been read.
    if (auto problem = mergeReports(parts, merged)) {
        err << kProgram << ": the reports cannot be merged: " << *problem << '\n';
        return kExitBadReport;
    }
    const auto plot =
        parsed.options.count("--plot") ? std::optional(parsed.options.at("--plot")) : std::nullopt;
    // A merge accepts no --threads, so the default count serves the exact analysis for the chart.
    return finish(merged, parsed.options.count("--json") > 0, plot, env.defaultThreads, out, err);
}

// Each game of a run of one chunk, in order, in place of the report:
// "game N: stops S1 S2 S3 S4 S5 pattern P; recall TEXT".
int listGames(const Options& o, std::ostream& out, std::ostream& err) {
    // Chunks have engines and random streams of their own, so a listing in order is kept to one. A
    // run of 2000000 games in chunks of 1000000 is refused.
    if (chunksInRun(o) != 1 || o.shards != 1)
        return usageError(err,
                          "--list-games lists a run of one chunk: --games at most --chunk-games, no --shard");
    errno = 0;
    // Each game is printed from the callback while the chunk is being played, so nothing is
    // collected in memory. A write that fails midway leaves the stream in its failed state, and
    // the test after the flush finds it.
    const Tally t = playChunk(o, 0, {}, [&out](const PlayedGame& played) {
        const SpinRecord& s = played.spin;
        out << "game " << s.number << ": stops " << s.starts[0] << ' ' << s.starts[1] << ' ' << s.starts[2]
            << ' ' << s.starts[3] << ' ' << s.starts[4] << " pattern " << s.pattern << "; recall "
            << played.game.text() << '\n';
    });
    out.flush();
    if (!out) {
        const int why = errno;
        err << kProgram << ": the games could not be written"
            << (why ? std::string(": ") + std::strerror(why) : std::string()) << '\n';
        return cli::kExitOutputFailed;
    }
    // The tally is used only for its balance check; its sums are not printed in a listing.
    return t.balanceOk ? 0 : kExitBalanceFailed;
}

}  // namespace

// Handles the help first, then the choice between merging and running, then the options in a fixed
// order, and plays only when all of them are accepted. The first problem found ends the call with
// its exit status.
int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const CliEnv& env) {
    // Looked for before parsing, so --help works after merge and beside options that would
    // otherwise be refused.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            out.flush();
            if (out) return 0;
            err << kProgram << ": the help could not be written\n";
            return cli::kExitOutputFailed;
        }
    }
    // Only the first argument can select a merge: in "--json merge" the word is an ordinary
    // positional argument and is refused further down.
    const bool merging = !args.empty() && args.front() == "merge";
    // A merge knows just these two options, because the settings of the run come from the reports.
    // The others are added for a run, so "merge --games 5" fails in the parser.
    std::vector<cli::OptionSpec> specs = {{"--json", false}, {"--plot", true}};
    if (!merging) {
        for (const char* name : {"--games", "--lines", "--bet", "--seed", "--type", "--gamble",
                                 "--gamble-steps", "--threads", "--shard", "--chunk-games"})
            specs.push_back({name, true});
        specs.push_back({"--list-games", false});
    }
    cli::ParsedArgs parsed;
    if (auto problem = cli::parseArgs(args, specs, parsed)) return usageError(err, *problem);
    if (merging) return merge(parsed, out, err, env);
    if (!parsed.positional.empty())
        return usageError(err, "unexpected argument " + cli::quoted(parsed.positional[0]));

    Options o;
    o.threads = env.defaultThreads;
    // One scratch value for the signed whole-number options; each block copies it out, narrowed
    // where needed, before the next one reuses it.
    int64_t n = 0;
    const auto& opt = parsed.options;
    if (opt.count("--games")) {
        if (auto e = cli::parseWhole("--games", opt.at("--games"), 1, int64_t{1} << 53, n))
            return usageError(err, *e);
        o.paidGames = n;
    }
    if (opt.count("--lines")) {
        // The range alone lets 4 lines through, though the usage names only odd counts, so the
        // finer choice is left to check. The bet below works the same way: 3 lies within 1 to 20.
        if (auto e = cli::parseWhole("--lines", opt.at("--lines"), 1, 9, n)) return usageError(err, *e);
        o.lines = static_cast<int16_t>(n);
    }
    if (opt.count("--bet")) {
        if (auto e = cli::parseWhole("--bet", opt.at("--bet"), 1, 20, n)) return usageError(err, *e);
        o.bet = static_cast<int16_t>(n);
    }
    if (opt.count("--seed")) {
        if (auto e = cli::parseWholeUnsigned("--seed", opt.at("--seed"), UINT64_MAX, o.seed))
            return usageError(err, *e);
    }
    if (opt.count("--type")) {
        const std::string& type = opt.at("--type");
        if (type != "credits" && type != "percent")
            return usageError(err, "--type must be credits or percent, not " + cli::quoted(type));
        o.percentType = type == "percent";
    }
    if (opt.count("--gamble")) {
        const std::string& gamble = opt.at("--gamble");
        const auto mode = gambleModeFrom(gamble);
        if (!mode)
            return usageError(err, "--gamble must be never, colour or suit, not " + cli::quoted(gamble));
        o.gamble = *mode;
    }
    if (opt.count("--gamble-steps")) {
        if (auto e = cli::parseWhole("--gamble-steps", opt.at("--gamble-steps"), 1, 5, n))
            return usageError(err, *e);
        // Needs o.gamble to be settled, so the --gamble block must stay above this one. Steps are
        // refused both without --gamble and with --gamble never.
        if (o.gamble == GambleMode::Never)
            return usageError(err,
                              "--gamble-steps sets a double-up's guesses: it needs --gamble colour or suit");
        o.gambleSteps = static_cast<int>(n);
    }
    if (opt.count("--threads")) {
        if (auto e = cli::parseWhole("--threads", opt.at("--threads"), 1, 256, n)) return usageError(err, *e);
        o.threads = static_cast<unsigned>(n);
    }
    if (opt.count("--chunk-games")) {
        if (auto e = cli::parseWhole("--chunk-games", opt.at("--chunk-games"), 1, int64_t{1} << 53, n))
            return usageError(err, *e);
        o.chunkGames = n;
    }
    if (opt.count("--shard")) {
        if (auto e = parseShard(opt.at("--shard"), o)) return usageError(err, *e);
    }
    // Runs after all options are stored, so it sees them together, whatever order they were typed
    // in.
    if (auto problem = check(o)) return usageError(err, *problem);
    // Placed after the check, so a listing obeys the same rules as a run, and before simulate,
    // which it replaces with a single chunk.
    if (opt.count("--list-games")) {
        if (opt.count("--json") || opt.count("--plot"))
            return usageError(err,
                              "--list-games prints the games, not a report: it takes no --json or --plot");
        return listGames(o, out, err);
    }

    RunResult run;
    if (env.progressBar) {
        // The bar lives only in this block, so it is gone before finish writes the report. A
        // fraction of 0.375 is drawn as 37, cut and not rounded.
        cli::ProgressBar bar(err, "");
        run = simulate(o, [&bar](double done) { bar.draw(static_cast<int>(done * 100)); });
    } else {
        run = simulate(o);
    }
    const auto plot = opt.count("--plot") ? std::optional(opt.at("--plot")) : std::nullopt;
    // The chart's exact analysis uses the same number of threads as the run did.
    return finish(reportOf(o, run), opt.count("--json") > 0, plot, o.threads, out, err);
}

}  // namespace marroway::sim
