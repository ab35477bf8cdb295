// The report of a simulation run in text and JSON, and the merge of parts.
#include "SimReport.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "Json.h"

namespace marroway::sim {

namespace {

// Turns a finished run into a JSON or text report, reads JSON reports back, and joins the reports
// of a run's parts into one. Both writers derive their rates from the tally through figuresOf,
// while the reader takes in the raw counts and sums, so a merged report computes its rates afresh.
// Reading goes from the types of the members to the options, then the chunk range, and last to
// contradiction, which tests the figures against each other. A merge needs parts of the same run
// with adjoining chunks, adds them with overflow checks and puts the result through contradiction
// again. Failures come back as texts, and the caller's report is assigned only on success.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    // vsnprintf cuts whatever does not fit, so one call yields at most 511 characters. Longer
    // output has to be built from several calls, and the wide sums are appended as strings because
    // printf has no conversion for them.
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

std::string wideText(Wide value) {
    // The loop below yields no digits at all for zero.
    if (value == 0) return "0";
    std::string digits;
    // Digits come out lowest first and each goes in at the front: 305 gives 5, then 05, then 305.
    for (; value > 0; value /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    return digits;
}

std::string countList(const WinBandCounts& counts) {
    std::string out = "[";
    for (size_t b = 0; b < counts.size(); ++b) {
        if (b) out += ", ";
        out += std::to_string(counts[b]);
    }
    return out + "]";
}

// The fastest speed a report may claim, in games a second: far beyond any machine.
constexpr double kMaxSpeed = 1e15;
constexpr const char* kSpeedRange = "a number from 0 to 10^15";

// The total bet of one paid game in credits, for example 20 lines at 5 a line is 100. Widening the
// first factor makes the product 64-bit.
int64_t stakeOf(const Options& o) {
    return int64_t{o.lines} * o.bet;
}

}  // namespace

Report reportOf(const Options& options, const RunResult& run) {
    Report r{options, run.tally, 0, 0};
    // The two speeds divide the same games by different times: the wall clock, and the time summed
    // in the tally. With 8,000,000 games, 2 wall seconds and 8 tallied seconds they are 4,000,000
    // and 1,000,000 games a second. A time of zero gives a speed of 0 instead of a division by
    // zero.
    r.gamesPerSec = run.wallSeconds > 0 ? static_cast<double>(run.tally.games) / run.wallSeconds : 0.0;
    r.gamesPerSecPerThread =
        run.tally.seconds > 0 ? static_cast<double>(run.tally.games) / run.tally.seconds : 0.0;
    return r;
}

std::string jsonReport(const Report& r) {
    const Tally& t = r.tally;
    const Options& o = r.options;
    const Figures f = figuresOf(t, stakeOf(o));
    std::string out = "{\n";
    out += format("  \"games\": %" PRId64 ",\n", t.games);
    out += format("  \"paid_games\": %" PRId64 ",\n", t.paidGames);
    out += format("  \"free_games\": %" PRId64 ",\n", t.freeGames);
    out += format("  \"staked\": %" PRId64 ",\n", t.staked);
    out += format("  \"returned\": %" PRId64 ",\n", t.returned);
    // The rates and their intervals are for people and other tools. readJsonReport does not take
    // them in, so rounding them to ten digits costs a later merge nothing.
    out += format("  \"rtp\": %.10g,\n", f.rtp);
    out += format("  \"rtp_ci95\": [%.10g, %.10g],\n", f.rtpLow, f.rtpHigh);
    out += format("  \"hit_freq\": %.10g,\n", f.hitFreq);
    out += format("  \"trigger_freq\": %.10g,\n", f.triggerFreq);
    out += format("  \"free_games_per_trigger\": %.10g,\n", f.freeGamesPerTrigger);
    out += format("  \"max_win\": %" PRId64 ",\n", t.maxWin);
    // Speeds are rounded to whole games a second, and readJsonReport works the running time back
    // from them. A time recovered from a report is therefore approximate.
    out += format("  \"games_per_sec\": %.0f,\n", r.gamesPerSec);
    if (o.percentType) {
        out += "  \"type\": \"percent\",\n";
        // The key stays present in both game types, so its absence never has to be told apart from
        // null. The reader looks into it only for the credits type.
        out += "  \"meters\": null,\n";
    } else {
        out += "  \"type\": \"credits\",\n";
        out += format("  \"meters\": {\"CredIn\": %" PRId64 ", \"CredOut\": %" PRId64
                      ", \"CredPlayed\": %" PRId64 ", \"CredWon\": %" PRId64 "},\n",
                      t.meters.in, t.meters.out, t.meters.played, t.meters.won);
    }
    // What a merge of parts needs, and the spread of the whole game.
    out += format("  \"games_per_sec_per_thread\": %.0f,\n", r.gamesPerSecPerThread);
    out += format("  \"seed\": %" PRIu64 ",\n", o.seed);
    out += format("  \"lines\": %d,\n  \"bet\": %d,\n", o.lines, o.bet);
    out += format("  \"run_paid_games\": %" PRId64 ",\n", o.paidGames);
    out += format("  \"chunk_games\": %" PRId64 ",\n", o.chunkGames);
    // The range is zero-based and excludes its end: [4, 8] stands for the chunks that the text
    // report calls 5 to 8.
    out += format("  \"chunks\": [%" PRId64 ", %" PRId64 "],\n", t.chunks.first, t.chunks.end);
    out += format("  \"paid_hits\": %" PRId64 ",\n", t.paidHits);
    out += format("  \"awards\": %" PRId64 ",\n", t.awards);
    out += format("  \"sd_game\": %.10g,\n", f.sdGame);
    // The wide sums are written as strings because a JSON number beyond 64 bits would be parsed as
    // a floating-point value and lose its low digits, which a merge needs exactly.
    out += "  \"sample_square_sum\": \"" + wideText(t.sampleSquares) + "\",\n";
    out += format("  \"credits\": %" PRId64 ",\n", t.credits);
    out += format("  \"pending_win\": %" PRId64 ",\n", t.pendingWin);
    out += format("  \"credit_top_ups\": %" PRId64 ",\n", t.creditTopUps);
    out += format("  \"played_figure\": %" PRId64 ",\n", t.playedFigure);
    out += format("  \"scored_figure\": %" PRId64 ",\n", t.scoredFigure);
    // The labels tell a reader of the file what the two count lists below mean; they stand in the
    // same order. readJsonReport checks only the length of those lists, not the labels.
    out += "  \"win_bands\": [";
    for (int b = 0; b < kWinBands; ++b) {
        if (b) out += ", ";
        out += '"';
        out += winBandLabel(b);
        out += '"';
    }
    out += "],\n";
    out += "  \"game_win_bands\": " + countList(t.gameBands) + ",\n";
    out += "  \"spin_win_bands\": " + countList(t.spinBands) + ",\n";
    // Only a gambling run names its gamble: a run that never gambles writes
    // what it always has.
    if (o.gamble != GambleMode::Never) {
        const GambleSums& g = t.gamble;
        out += format("  \"gamble\": \"%s\",\n", gambleModeName(o.gamble));
        out += format("  \"gamble_steps\": %d,\n", o.gambleSteps);
        out += format("  \"gamble_offers\": %" PRId64 ",\n", g.offers);
        out += format("  \"gamble_staked\": %" PRId64 ",\n", g.staked);
        out += format("  \"gamble_returned\": %" PRId64 ",\n", g.returned);
        out += format("  \"gamble_rtp\": %.10g,\n", f.gambleRtp);
        out += format("  \"gamble_rtp_ci95\": [%.10g, %.10g],\n", f.gambleRtpLow, f.gambleRtpHigh);
        out += "  \"gamble_stake_square_sum\": \"" + wideText(g.stakeSquares) + "\",\n";
        out += "  \"gamble_return_square_sum\": \"" + wideText(g.returnSquares) + "\",\n";
        out += "  \"gamble_product_sum\": \"" + wideText(g.products) + "\",\n";
    }
    // This member comes last because it is written in every report and has no trailing comma, so
    // the optional gamble block above can end each of its lines with one.
    out += format("  \"balance_check\": %s\n", t.balanceOk ? "true" : "false");
    out += "}\n";
    return out;
}

std::string textReport(const Report& r) {
    const Tally& t = r.tally;
    const Options& o = r.options;
    const Figures f = figuresOf(t, stakeOf(o));
    std::string out = format("Marroway simulation: %" PRId64
                             " paid games, %d line%s at %d a line, seed %" PRIu64 ", \"%s\" game type\n",
                             o.paidGames, o.lines, o.lines == 1 ? "" : "s", o.bet, o.seed,
                             o.percentType ? "Percent" : "Credits");
    const int64_t chunks = chunksInRun(o);
    // A report that covers every chunk, whether from one run or from a merge, goes without this
    // note. The zero-based first chunk is raised by one, and the excluded end already equals the
    // one-based last chunk.
    if (t.chunks.first != 0 || t.chunks.end != chunks) {
        out += format("(part of the run: chunks %" PRId64 " to %" PRId64 " of %" PRId64 ", %" PRId64
                      " paid games)\n",
                      t.chunks.first + 1, t.chunks.end, chunks, t.paidGames);
    }
    out += "\n";
    out += format("  games played            %12" PRId64 "  (%" PRId64 " paid, %" PRId64 " free)\n", t.games,
                  t.paidGames, t.freeGames);
    out += format("  credits staked          %12" PRId64 "\n", t.staked);
    out += format("  credits returned        %12" PRId64 "\n", t.returned);
    out += format("  return to player        %12.4f %%  (95%% interval %.4f %% to %.4f %%)\n", 100 * f.rtp,
                  100 * f.rtpLow, 100 * f.rtpHigh);
    out += format("  hit frequency           %12.4f %%  of paid games\n", 100 * f.hitFreq);
    // When no award was seen the odds are printed as 1 in 0.0 rather than as a division by zero.
    out += format("  free-game awards        %12.6f per paid game (1 in %.1f)\n", f.triggerFreq,
                  f.triggerFreq > 0 ? 1 / f.triggerFreq : 0.0);
    out += format("  free games per award    %12.3f\n", f.freeGamesPerTrigger);
    out += format("  largest win             %12" PRId64 " credits\n", t.maxWin);
    out += format("  standard deviation      %12.4f x the total bet (a paid game with its free games)\n",
                  f.sdGame);
    out += format("  speed                   %12.0f games per second (%.0f per thread)\n", r.gamesPerSec,
                  r.gamesPerSecPerThread);

    out += "\n  wins by band of the total bet   whole paid game       paid spin alone\n";
    // Both columns are shares of paid games, since each paid game is counted once in either list.
    // Without any paid games the divisor 1 keeps the percentages at 0.
    const double n = t.paidGames > 0 ? static_cast<double>(t.paidGames) : 1.0;
    for (int b = 0; b < kWinBands; ++b) {
        const auto k = static_cast<size_t>(b);
        out += format("  %-30s %12" PRIu64 " %7.4f %%  %12" PRIu64 " %7.4f %%\n", winBandLabel(b).c_str(),
                      t.gameBands[k], 100 * static_cast<double>(t.gameBands[k]) / n, t.spinBands[k],
                      100 * static_cast<double>(t.spinBands[k]) / n);
    }

    if (o.gamble != GambleMode::Never) {
        const GambleSums& g = t.gamble;
        out += format("\n  double-ups (%s, up to %d guess%s): %" PRId64 " taken, %" PRId64
                      " credits staked, %" PRId64 " returned\n",
                      gambleModeName(o.gamble), o.gambleSteps, o.gambleSteps == 1 ? "" : "es", g.offers,
                      g.staked, g.returned);
        out += format("  double-up return        %12.4f %%  (95%% interval %.4f %% to %.4f %%)\n",
                      100 * f.gambleRtp, 100 * f.gambleRtpLow, 100 * f.gambleRtpHigh);
        // Swaps what the double-ups handed back for what was staked on them, which gives the
        // return as if no win had been gambled. With 1000 staked, 960 returned, 200 gambled and
        // 180 handed back, this is 960 - 180 + 200 = 980, so 98% stands beside the 96% above.
        const int64_t own = t.returned - g.returned + g.staked;
        out += format(
            "  the games' own return   %12.4f %%  (above, a gambled win counts at what its double-up "
            "handed back)\n",
            t.staked > 0 ? 100 * static_cast<double>(own) / static_cast<double>(t.staked) : 0.0);
    }

    // Each game type has its own evidence for balanceOk: the percent type compares the game's two
    // figures with the tally, and the credits type shows the meter equation.
    if (o.percentType) {
        out += format("\n  the game's figures: Played %" PRId64 ", Return %" PRId64 " %s\n", t.playedFigure,
                      t.scoredFigure,
                      t.balanceOk ? "(agree with the count above)" : "(DISAGREE with the count above)");
    } else {
        out += format("\n  meters: in %" PRId64 ", out %" PRId64 ", played %" PRId64 ", won %" PRId64
                      "; credits %" PRId64 ", pending win %" PRId64 "\n",
                      t.meters.in, t.meters.out, t.meters.played, t.meters.won, t.credits, t.pendingWin);
        out += format("  credits = in + won - out - played: %s\n", t.balanceOk ? "holds" : "DOES NOT HOLD");
    }
    return out;
}

namespace {

// Reads the members of one report, naming the first that is missing or wrong.
class Fields {
  public:
    // Keeps a reference only, so the parsed JSON must outlive this object. The readers return
    // false on failure and leave the reason in problem, which lets a caller chain them with && and
    // stop at the first bad member.
    explicit Fields(const nlohmann::json& root) : root_(root) {}

    bool whole(const char* key, int64_t& out) {
        const nlohmann::json* v = member(key);
        // tooLarge picks the wording: 2^63 is told its range, while 1.5, a text or a missing
        // member is told that a whole number is needed.
        if (!v || !wholeOf(*v, out)) return fail(key, tooLarge(v) ? kWholeRange : "a whole number");
        return true;
    }
    // A fraction from `min` to `max`: "inf", nan and 1e99999 are not speeds.
    bool real(const char* key, double min, double max, const char* range, double& out) {
        const nlohmann::json* v = member(key);
        if (!v || !v->is_number()) return fail(key, "a number");
        out = v->get<double>();
        // Written as a negated range test so that nan, which fails every comparison, is refused as
        // well.
        if (!(out >= min && out <= max)) return fail(key, range);
        return true;
    }
    bool flag(const char* key, bool& out) {
        const nlohmann::json* v = member(key);
        if (!v || !v->is_boolean()) return fail(key, "true or false");
        out = v->get<bool>();
        return true;
    }
    bool wide(const char* key, Wide& out) {
        const nlohmann::json* v = member(key);
        const std::string* text = v ? v->get_ptr<const std::string*>() : nullptr;
        // At most 38 digits are taken: the largest such number, 10^38 - 1, is below 2^128 (about
        // 3.4 * 10^38), so the sum below cannot overflow. Admitting digits alone also rules out
        // signs, spaces and exponents.
        if (!text || text->empty() || text->size() > 38 ||
            text->find_first_not_of("0123456789") != std::string::npos)
            return fail(key, "a string of digits");
        out = 0;
        for (char c : *text) out = out * 10 + static_cast<unsigned>(c - '0');
        return true;
    }
    bool wholes(const char* key, size_t count, int64_t* out) {
        const nlohmann::json* v = member(key);
        // The exact length is required because out points to an array of count elements. A bad
        // element stops the loop and leaves the earlier ones written, so the array is meaningful
        // only after a true result.
        if (!v || !v->is_array() || v->size() != count) return fail(key, "a list");
        for (size_t k = 0; k < count; ++k) {
            if (!wholeOf((*v)[k], out[k])) return fail(key, "a list of whole numbers");
        }
        return true;
    }
    // The seed: a whole number from 0 to 2^64 - 1.
    bool seed(const char* key, uint64_t& out) {
        const nlohmann::json* v = member(key);
        // The parser stores a non-negative integer as unsigned, so this one test refuses negative
        // numbers, fractions and texts. Anything above 2^64 - 1 arrives as a fraction and gets the
        // range wording.
        if (v && v->is_number_unsigned()) {
            out = v->get<uint64_t>();
            return true;
        }
        return fail(key, tooLarge(v) ? "a whole number below 2^64" : "a whole number");
    }
    const nlohmann::json* member(const char* key) const {
        const auto it = root_.find(key);
        return it == root_.end() ? nullptr : &*it;
    }
    bool fail(const char* key, const char* what) {
        // Only the first problem is kept; later failures leave it alone. The text reads, for
        // example: "bet" is missing or is not a whole number.
        if (problem.empty()) problem = std::string("\"") + key + "\" is missing or is not " + what;
        return false;
    }
    std::string problem;

  private:
    static constexpr const char* kWholeRange = "a whole number from -2^63 to 2^63 - 1";

    static bool wholeOf(const nlohmann::json& v, int64_t& out) {
        // This has to come before the integer test, which also accepts unsigned values: reading
        // 2^63 as int64_t would turn it into -2^63.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()})
            return false;
        if (!v.is_number_integer()) return false;
        out = v.get<int64_t>();
        return true;
    }
    // A whole number beyond 64 bits, which the parser keeps as a fraction.
    static bool tooLarge(const nlohmann::json* v) {
        if (!v) return false;
        if (v->is_number_unsigned())
            return v->get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()};
        if (!v->is_number_float()) return false;
        const double d = v->get<double>();
        // The comparison includes 2^63 itself because -2^63 - 1 is rounded to exactly -2^63 when
        // it is kept as a double. A fraction such as 1.5 fails the floor test and is not called
        // too large.
        return std::isfinite(d) && d == std::floor(d) && std::fabs(d) >= 0x1p63;
    }
    const nlohmann::json& root_;
};

// The first of the report's figures that cannot be right: a negative count
// or sum, counts that do not add up, more paid games than its chunks hold, or
// a balance it claims but its meters do not show.
std::optional<std::string> contradiction(const Report& r) {
    const Tally& t = r.tally;
    const Options& o = r.options;
    // The odd quotes inside the meter names complete the pair added by the message, so a negative
    // meter is reported as "meters" "CredIn".
    const std::pair<const char*, int64_t> counts[] = {
        {"games", t.games},
        {"paid_games", t.paidGames},
        {"free_games", t.freeGames},
        {"staked", t.staked},
        {"returned", t.returned},
        {"max_win", t.maxWin},
        {"paid_hits", t.paidHits},
        {"awards", t.awards},
        {"credits", t.credits},
        {"pending_win", t.pendingWin},
        {"credit_top_ups", t.creditTopUps},
        {"played_figure", t.playedFigure},
        {"scored_figure", t.scoredFigure},
        {"meters\" \"CredIn", t.meters.in},
        {"meters\" \"CredOut", t.meters.out},
        {"meters\" \"CredPlayed", t.meters.played},
        {"meters\" \"CredWon", t.meters.won},
        {"gamble_offers", t.gamble.offers},
        {"gamble_staked", t.gamble.staked},
        {"gamble_returned", t.gamble.returned},
    };
    // Negative values are refused first because the tests below convert some of these figures to
    // unsigned types, where -1 would become a huge number.
    for (const auto& [name, value] : counts) {
        if (value < 0) return "\"" + std::string(name) + "\" is negative: " + std::to_string(value);
    }
    int64_t chunkGames = 0;
    // Counts the paid games that the chunks should hold according to the options, so a report
    // cannot claim chunks it did not play in full.
    for (int64_t c = t.chunks.first; c < t.chunks.end; ++c) chunkGames += gamesInChunk(o, c);
    const std::string chunks = "chunks " + std::to_string(t.chunks.first + 1) + " to " +
                               std::to_string(t.chunks.end) + " of the run";
    if (t.paidGames != chunkGames)
        return "\"paid_games\" is " + std::to_string(t.paidGames) + ", but its " + chunks + " hold " +
               std::to_string(chunkGames) + " paid games";
    if (t.games != t.paidGames + t.freeGames)
        return "\"games\" (" + std::to_string(t.games) + ") is not \"paid_games\" + \"free_games\" (" +
               std::to_string(t.paidGames) + " + " + std::to_string(t.freeGames) + ")";
    const int64_t stake = int64_t{o.lines} * o.bet;
    // The product is taken in the wide type, since paid games times stake could pass 2^63 and a
    // wrapped result might match by chance.
    if (Wide(t.staked) != Wide(t.paidGames) * Wide(stake))
        return "\"staked\" (" + std::to_string(t.staked) + ") is not " + std::to_string(t.paidGames) +
               " paid games at a stake of " + std::to_string(stake);
    if (t.paidHits > t.paidGames || t.awards > t.paidGames)
        return "more paid games won or awarded free games than were played";
    // Each paid game falls into one band of either list, so both lists must add up to the number
    // of paid games.
    uint64_t gameSum = 0, spinSum = 0;
    for (size_t b = 0; b < t.gameBands.size(); ++b) {
        gameSum += t.gameBands[b];
        spinSum += t.spinBands[b];
    }
    if (gameSum != static_cast<uint64_t>(t.paidGames) || spinSum != static_cast<uint64_t>(t.paidGames))
        return "the wins by band do not add up to the " + std::to_string(t.paidGames) + " paid games";
    // Only a claim that the balance holds is tested. A report that admits a failed balance passes,
    // and a merge carries the failure on.
    if (t.balanceOk && !balanceHolds(t, o.percentType))
        return o.percentType ? "it says its balance holds, but its Played and Return figures disagree with "
                               "its stakes and return"
                             : "it says its balance holds, but its meters and credits do not balance";
    return std::nullopt;
}

// Adds `next` into `sum`, or names the first figure whose sum would overflow.
std::optional<std::string> addChecked(Tally& sum, const Tally& next) {
    // A new int64_t sum in the tally needs an entry here as well, or its overflow would go
    // unnoticed when parts are added.
    const std::pair<const char*, int64_t Tally::*> fields[] = {
        {"games", &Tally::games},
        {"paid_games", &Tally::paidGames},
        {"free_games", &Tally::freeGames},
        {"staked", &Tally::staked},
        {"returned", &Tally::returned},
        {"paid_hits", &Tally::paidHits},
        {"awards", &Tally::awards},
        {"credits", &Tally::credits},
        {"pending_win", &Tally::pendingWin},
        {"credit_top_ups", &Tally::creditTopUps},
        {"played_figure", &Tally::playedFigure},
        {"scored_figure", &Tally::scoredFigure},
    };
    // The additions in these loops only test for overflow and their results are dropped. The tally
    // stays unchanged until every check has passed, so a refused part leaves no half-added
    // figures.
    int64_t ignored = 0;
    for (const auto& [name, field] : fields) {
        if (__builtin_add_overflow(sum.*field, next.*field, &ignored))
            return "\"" + std::string(name) + "\" adds up beyond 2^63";
    }
    const std::pair<const char*, int64_t Meters::*> meters[] = {{"CredIn", &Meters::in},
                                                                {"CredOut", &Meters::out},
                                                                {"CredPlayed", &Meters::played},
                                                                {"CredWon", &Meters::won}};
    for (const auto& [name, field] : meters) {
        if (__builtin_add_overflow(sum.meters.*field, next.meters.*field, &ignored))
            return "the meter \"" + std::string(name) + "\" adds up beyond 2^63";
    }
    const std::pair<const char*, int64_t GambleSums::*> gamble[] = {
        {"gamble_offers", &GambleSums::offers},
        {"gamble_staked", &GambleSums::staked},
        {"gamble_returned", &GambleSums::returned}};
    for (const auto& [name, field] : gamble) {
        if (__builtin_add_overflow(sum.gamble.*field, next.gamble.*field, &ignored))
            return "\"" + std::string(name) + "\" adds up beyond 2^63";
    }
    const std::pair<const char*, Wide> wides[] = {
        {"sample_square_sum", sum.sampleSquares + next.sampleSquares},
        {"gamble_stake_square_sum", sum.gamble.stakeSquares + next.gamble.stakeSquares},
        {"gamble_return_square_sum", sum.gamble.returnSquares + next.gamble.returnSquares},
        {"gamble_product_sum", sum.gamble.products + next.gamble.products},
    };
    const Wide before[] = {sum.sampleSquares, sum.gamble.stakeSquares, sum.gamble.returnSquares,
                           sum.gamble.products};
    // These sums are unsigned, so an overflow wraps round, and a wrapped sum is smaller than
    // either of its terms. Comparing it with the value before the addition is therefore enough.
    for (size_t k = 0; k < 4; ++k) {
        if (wides[k].second < before[k])
            return "\"" + std::string(wides[k].first) + "\" adds up beyond 2^128";
    }
    sum.add(next);
    return std::nullopt;
}

}  // namespace

// Works on a local report and copies it to out at the very end, so a refused text leaves the
// caller's report as it was.
std::optional<std::string> readJsonReport(const std::string& text, Report& out) {
    nlohmann::json root;
    if (auto error = json::parse(text, root)) return "not JSON: " + *error;
    if (!root.is_object()) return "not a marroway-sim report";
    Fields in(root);
    Report r;
    Tally& t = r.tally;
    Options& o = r.options;
    // These values are read at full 64-bit width and moved into their narrower or unsigned fields
    // only once they have been bounded or checked.
    int64_t lines = 0, bet = 0, chunks[2] = {0, 0};
    int64_t bands[kWinBands] = {}, spin[kWinBands] = {};
    bool ok = in.whole("games", t.games) && in.whole("paid_games", t.paidGames) &&
              in.whole("free_games", t.freeGames) && in.whole("staked", t.staked) &&
              in.whole("returned", t.returned) && in.whole("max_win", t.maxWin) &&
              in.real("games_per_sec", 0, kMaxSpeed, kSpeedRange, r.gamesPerSec) &&
              in.real("games_per_sec_per_thread", 0, kMaxSpeed, kSpeedRange, r.gamesPerSecPerThread) &&
              in.whole("lines", lines) && in.whole("bet", bet) && in.whole("run_paid_games", o.paidGames) &&
              in.whole("chunk_games", o.chunkGames) && in.wholes("chunks", 2, chunks) &&
              in.whole("paid_hits", t.paidHits) && in.whole("awards", t.awards) &&
              in.wide("sample_square_sum", t.sampleSquares) && in.whole("credits", t.credits) &&
              in.whole("pending_win", t.pendingWin) && in.whole("credit_top_ups", t.creditTopUps) &&
              in.whole("played_figure", t.playedFigure) && in.whole("scored_figure", t.scoredFigure) &&
              in.wholes("game_win_bands", kWinBands, bands) && in.wholes("spin_win_bands", kWinBands, spin) &&
              in.flag("balance_check", t.balanceOk);
    uint64_t seedDigits = 0;
    // The seed is read apart from the rest because it may use all 64 bits, and whole would refuse
    // anything from 2^63 up.
    ok = ok && in.seed("seed", seedDigits);
    const nlohmann::json* type = in.member("type");
    if (ok && (!type || (*type != "credits" && *type != "percent")))
        ok = in.fail("type", "\"credits\" or \"percent\"");
    // A run that gambled names its gamble and carries its sums; one that did
    // not has none of them.
    const nlohmann::json* gamble = in.member("gamble");
    // A missing gamble member leaves the gamble options and sums at their defaults. Once it is
    // present, every other gamble member read here becomes required.
    if (ok && gamble) {
        const auto mode = gamble->is_string() ? gambleModeFrom(gamble->get<std::string>()) : std::nullopt;
        int64_t steps = 0;
        // The mode for not gambling is refused too, since jsonReport leaves the whole block out in
        // that case.
        if (!mode || *mode == GambleMode::Never) {
            ok = in.fail("gamble", "\"colour\" or \"suit\"");
        } else {
            o.gamble = *mode;
            GambleSums& g = t.gamble;
            ok = in.whole("gamble_steps", steps) && in.whole("gamble_offers", g.offers) &&
                 in.whole("gamble_staked", g.staked) && in.whole("gamble_returned", g.returned) &&
                 in.wide("gamble_stake_square_sum", g.stakeSquares) &&
                 in.wide("gamble_return_square_sum", g.returnSquares) &&
                 in.wide("gamble_product_sum", g.products);
            // Clamping before the conversion keeps a huge count from wrapping into a small,
            // plausible one.
            o.gambleSteps = static_cast<int>(std::clamp<int64_t>(steps, 0, 100));
        }
    }
    // From here on type is known to point at one of the two accepted words, so it can be
    // dereferenced without a test.
    if (!ok) return in.problem;
    o.seed = seedDigits;
    o.percentType = *type == "percent";
    // A plain conversion to int16_t would turn 65537 lines into 1, which looks playable. Clamped,
    // it becomes 100, and a negative value becomes 0; check then judges the result.
    o.lines = static_cast<int16_t>(std::clamp<int64_t>(lines, 0, 100));
    o.bet = static_cast<int16_t>(std::clamp<int64_t>(bet, 0, 100));
    if (!o.percentType) {
        const nlohmann::json* m = in.member("meters");
        const char* keys[4] = {"CredIn", "CredOut", "CredPlayed", "CredWon"};
        int64_t* fields[4] = {&t.meters.in, &t.meters.out, &t.meters.played, &t.meters.won};
        if (!m || !m->is_object()) return "\"meters\" is missing";
        // A second reader for the nested object, with a problem text of its own that is prefixed
        // to show where the member lies.
        Fields meters(*m);
        for (int k = 0; k < 4; ++k) {
            if (!meters.whole(keys[k], *fields[k])) return "in \"meters\": " + meters.problem;
        }
    }
    // The options are checked before chunksInRun and gamesInChunk work from them, and the chunk
    // range is checked before contradiction walks through it.
    if (auto problem = check(o)) return "its options cannot be played: " + *problem;
    t.chunks = {chunks[0], chunks[1]};
    // An empty range is refused along with one that runs past the end, so an accepted report
    // covers at least one chunk.
    if (t.chunks.first < 0 || t.chunks.end <= t.chunks.first || t.chunks.end > chunksInRun(o))
        return "its chunks do not belong to a run of " + std::to_string(o.paidGames) + " paid games";
    for (int b = 0; b < kWinBands; ++b) {
        // The counts must be known to be non-negative before they are stored as unsigned, where -1
        // would become 2^64 - 1.
        if (bands[b] < 0) return "\"game_win_bands\" holds a negative count";
        if (spin[b] < 0) return "\"spin_win_bands\" holds a negative count";
        t.gameBands[static_cast<size_t>(b)] = static_cast<uint64_t>(bands[b]);
        t.spinBands[static_cast<size_t>(b)] = static_cast<uint64_t>(spin[b]);
    }
    if (auto problem = contradiction(r)) return *problem;
    // The engines' time, so that merged parts report the speed of them all.
    t.seconds = r.gamesPerSecPerThread > 0 ? static_cast<double>(t.games) / r.gamesPerSecPerThread : 0.0;
    out = r;
    return std::nullopt;
}

// Takes the parts by value because it sorts them, so they may be given in any order. The result
// need not cover the whole run: adjoining parts from its middle merge into a larger part that can
// be merged again.
std::optional<std::string> mergeReports(std::vector<Report> parts, Report& out) {
    if (parts.empty()) return "nothing to merge";
    // This reference stays with the first element, which may be another report after the sort.
    // That does no harm, because by then the options that matter here have been found equal in all
    // parts.
    const Options& o = parts.front().options;
    for (size_t k = 1; k < parts.size(); ++k) {
        const Options& p = parts[k].options;
        // The number of steps counts only when the runs gamble; without gambling it has no effect
        // on the figures and may differ.
        const bool sameGamble =
            p.gamble == o.gamble && (p.gamble == GambleMode::Never || p.gambleSteps == o.gambleSteps);
        if (p.seed != o.seed || p.lines != o.lines || p.bet != o.bet || p.percentType != o.percentType ||
            p.paidGames != o.paidGames || p.chunkGames != o.chunkGames || !sameGamble)
            return "the reports come from different runs (seed, lines, bet, type, gamble, games or chunk "
                   "size differ)";
    }
    // With the parts in order of their first chunk, comparing each with the end of the merged
    // range is enough to find overlaps and gaps.
    std::stable_sort(parts.begin(), parts.end(), [](const Report& a, const Report& b) {
        return a.tally.chunks.first < b.tally.chunks.first;
    });
    Report merged = parts.front();
    // Each part's wall time is recovered from its games and speed, then summed. Two parts of
    // 1,000,000 games at 500,000 and 250,000 a second take 2 + 4 = 6 seconds, so the merged speed
    // is about 333,333 and not the mean of the two.
    double wallSeconds =
        merged.gamesPerSec > 0 ? static_cast<double>(merged.tally.games) / merged.gamesPerSec : 0;
    for (size_t k = 1; k < parts.size(); ++k) {
        const Tally& next = parts[k].tally;
        const ChunkRange have = merged.tally.chunks;
        if (next.chunks.first < have.end) {
            return "chunks " + std::to_string(next.chunks.first + 1) + " to " +
                   std::to_string(next.chunks.end) + " appear twice";
        }
        // With chunks up to an excluded end of 4 in hand and a next part starting at 6, the
        // zero-based chunks 4 and 5 are absent, and the message names them as 5 to 6.
        if (next.chunks.first > have.end) {
            return "chunks " + std::to_string(have.end + 1) + " to " + std::to_string(next.chunks.first) +
                   " are missing";
        }
        if (auto overflow = addChecked(merged.tally, next))
            return "the parts' figures overflow: " + *overflow;
        if (parts[k].gamesPerSec > 0) wallSeconds += static_cast<double>(next.games) / parts[k].gamesPerSec;
    }
    // The merged figures are checked as a whole: their meters must balance,
    // not merely each part say that its own did.
    bool everyPart = true;
    // One failed part fails the merge even when the totals balance, since errors in two parts
    // could cancel each other out.
    for (const Report& part : parts) everyPart = everyPart && part.tally.balanceOk;
    merged.tally.balanceOk = everyPart && balanceHolds(merged.tally, o.percentType);
    if (auto problem = contradiction(merged)) return "the merged figures do not fit: " + *problem;
    // The parts ran one after another or side by side: their speed is that
    // of one machine running them in turn.
    merged.gamesPerSec = wallSeconds > 0 ? static_cast<double>(merged.tally.games) / wallSeconds : 0.0;
    merged.gamesPerSecPerThread =
        merged.tally.seconds > 0 ? static_cast<double>(merged.tally.games) / merged.tally.seconds : 0.0;
    out = merged;
    return std::nullopt;
}

}  // namespace marroway::sim
