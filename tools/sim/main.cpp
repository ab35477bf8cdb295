// marroway-sim: plays games through the real engine and reports what they returned.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "Simulator.h"

namespace {

const char* kUsage =
    "usage: marroway-sim [--games N] [--lines 1|3|5|7|9] [--bet 1|2|5|10|20] [--seed S]\n"
    "                    [--type credits|percent] [--gamble never|colour|suit [--gamble-steps 1..5]]\n"
    "                    [--json]\n"
    "Plays N paid games (and every free game they award) through the game engine in\n"
    "virtual time, under auto play, and reports the return to player. With --gamble it\n"
    "takes every double-up offered and guesses red (colour) or hearts (suit) up to\n"
    "--gamble-steps times, then takes the win.\n"
    "Defaults: --games 100000 --lines 9 --bet 1 --seed 1 --type credits --gamble never\n"
    "--gamble-steps 1.\n";

bool parseInt(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        const long long v = std::stoll(std::string(text), &used, 10);
        if (used != text.size()) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

int usageError(const std::string& what) {
    std::cerr << "marroway-sim: " << what << "\n" << kUsage;
    return 2;
}

void printJson(const marroway::sim::Result& r, bool gambling) {
    std::printf("{\n");
    std::printf("  \"games\": %lld,\n", static_cast<long long>(r.games));
    std::printf("  \"paid_games\": %lld,\n", static_cast<long long>(r.paidGames));
    std::printf("  \"free_games\": %lld,\n", static_cast<long long>(r.freeGames));
    std::printf("  \"staked\": %lld,\n", static_cast<long long>(r.staked));
    std::printf("  \"returned\": %lld,\n", static_cast<long long>(r.returned));
    std::printf("  \"rtp\": %.10g,\n", r.rtp);
    std::printf("  \"rtp_ci95\": [%.10g, %.10g],\n", r.rtpLow, r.rtpHigh);
    std::printf("  \"hit_freq\": %.10g,\n", r.hitFreq);
    std::printf("  \"trigger_freq\": %.10g,\n", r.triggerFreq);
    std::printf("  \"free_games_per_trigger\": %.10g,\n", r.freeGamesPerTrigger);
    std::printf("  \"max_win\": %lld,\n", static_cast<long long>(r.maxWin));
    std::printf("  \"games_per_sec\": %.0f,\n", r.gamesPerSec);
    if (r.percentType) {
        std::printf("  \"type\": \"percent\",\n");
        std::printf("  \"meters\": null,\n");
    } else {
        std::printf("  \"type\": \"credits\",\n");
        std::printf(
            "  \"meters\": {\"CredIn\": %lld, \"CredOut\": %lld, \"CredPlayed\": %lld, \"CredWon\": %lld},\n",
            static_cast<long long>(r.meters.at("CredIn")), static_cast<long long>(r.meters.at("CredOut")),
            static_cast<long long>(r.meters.at("CredPlayed")),
            static_cast<long long>(r.meters.at("CredWon")));
    }
    if (gambling) {
        std::printf("  \"gamble_offers\": %lld,\n", static_cast<long long>(r.gamble.offers));
        std::printf("  \"gamble_staked\": %lld,\n", static_cast<long long>(r.gamble.staked));
        std::printf("  \"gamble_returned\": %lld,\n", static_cast<long long>(r.gamble.returned));
        std::printf("  \"gamble_rtp\": %.10g,\n", r.gamble.rtp);
        std::printf("  \"gamble_rtp_ci95\": [%.10g, %.10g],\n", r.gamble.rtpLow, r.gamble.rtpHigh);
    }
    std::printf("  \"balance_check\": %s\n", r.balanceOk ? "true" : "false");
    std::printf("}\n");
}

void printReport(const marroway::sim::Options& o, const marroway::sim::Result& r) {
    std::printf(
        "Marroway simulation: %lld paid games, %d line%s at %d a line, seed %llu, \"%s\" game type\n\n",
        static_cast<long long>(o.paidGames), o.lines, o.lines == 1 ? "" : "s", o.bet,
        static_cast<unsigned long long>(o.seed), o.percentType ? "Percent" : "Credits");
    std::printf("  games played            %12lld  (%lld paid, %lld free)\n", static_cast<long long>(r.games),
                static_cast<long long>(r.paidGames), static_cast<long long>(r.freeGames));
    std::printf("  credits staked          %12lld\n", static_cast<long long>(r.staked));
    std::printf("  credits returned        %12lld\n", static_cast<long long>(r.returned));
    std::printf("  return to player        %12.4f %%  (95%% interval %.4f %% to %.4f %%)\n", 100 * r.rtp,
                100 * r.rtpLow, 100 * r.rtpHigh);
    std::printf("  hit frequency           %12.4f %%  of paid games\n", 100 * r.hitFreq);
    std::printf("  free-game awards        %12.6f per paid game (1 in %.1f)\n", r.triggerFreq,
                r.triggerFreq > 0 ? 1 / r.triggerFreq : 0.0);
    std::printf("  free games per award    %12.3f\n", r.freeGamesPerTrigger);
    std::printf("  largest win             %12lld credits\n", static_cast<long long>(r.maxWin));
    std::printf("  speed                   %12.0f games per second\n", r.gamesPerSec);
    if (o.gamble != marroway::sim::GambleMode::Never) {
        const marroway::sim::GambleTally& g = r.gamble;
        std::printf("\n  double-ups (%s, up to %d guess%s): %lld taken, %lld credits staked, %lld returned\n",
                    marroway::sim::gambleModeName(o.gamble), o.gambleSteps, o.gambleSteps == 1 ? "" : "es",
                    static_cast<long long>(g.offers), static_cast<long long>(g.staked),
                    static_cast<long long>(g.returned));
        std::printf("  double-up return        %12.4f %%  (95%% interval %.4f %% to %.4f %%)\n", 100 * g.rtp,
                    100 * g.rtpLow, 100 * g.rtpHigh);
    }
    if (r.percentType) {
        std::printf("\n  the game's figures: Played %lld, Return %lld, Percent %.10g %s\n",
                    static_cast<long long>(r.playedFigure), static_cast<long long>(r.scoredFigure),
                    r.percentFigure,
                    r.balanceOk ? "(agree with the count above)" : "(DISAGREE with the count above)");
    } else {
        std::printf(
            "\n  meters: in %lld, out %lld, played %lld, won %lld; credits %lld, pending win %lld\n",
            static_cast<long long>(r.meters.at("CredIn")), static_cast<long long>(r.meters.at("CredOut")),
            static_cast<long long>(r.meters.at("CredPlayed")), static_cast<long long>(r.meters.at("CredWon")),
            static_cast<long long>(r.credits), static_cast<long long>(r.pendingWin));
        std::printf("  credits = in + won - out - played: %s\n", r.balanceOk ? "holds" : "DOES NOT HOLD");
    }
}

}  // namespace

int main(int argc, char** argv) {
    marroway::sim::Options o;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--json") {
            json = true;
            continue;
        }
        const bool takesValue = arg == "--games" || arg == "--lines" || arg == "--bet" || arg == "--seed" ||
                                arg == "--type" || arg == "--gamble" || arg == "--gamble-steps";
        if (!takesValue) return usageError("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
        const std::string_view value = argv[++i];
        if (arg == "--type") {
            if (value == "credits") {
                o.percentType = false;
            } else if (value == "percent") {
                o.percentType = true;
            } else {
                return usageError("--type must be credits or percent, not '" + std::string(value) + "'");
            }
            continue;
        }
        if (arg == "--gamble") {
            const auto mode = marroway::sim::gambleModeFrom(value);
            if (!mode)
                return usageError("--gamble must be never, colour or suit, not '" + std::string(value) + "'");
            o.gamble = *mode;
            continue;
        }
        int64_t n = 0;
        if (!parseInt(value, n))
            return usageError(std::string(arg) + " needs a whole number, not '" + std::string(value) + "'");
        if (arg == "--games") o.paidGames = n;
        if (arg == "--lines") o.lines = static_cast<int16_t>(n >= -32768 && n <= 32767 ? n : 0);
        if (arg == "--bet") o.bet = static_cast<int16_t>(n >= -32768 && n <= 32767 ? n : 0);
        if (arg == "--gamble-steps") o.gambleSteps = static_cast<int>(n >= 1 && n <= 5 ? n : 0);
        if (arg == "--seed") {
            if (n < 0) return usageError("--seed must not be negative");
            o.seed = static_cast<uint64_t>(n);
        }
    }
    if (auto problem = marroway::sim::check(o)) return usageError(*problem);

    const bool bar = isatty(STDERR_FILENO);
    auto progress = [&](double done) {
        if (!bar) return;
        const int width = 40;
        const int filled = static_cast<int>(done * width);
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(width - filled), ' ').c_str(),
                     static_cast<int>(done * 100));
        std::fflush(stderr);
    };
    const marroway::sim::Result r = marroway::sim::simulate(o, progress);
    if (bar) std::fprintf(stderr, "\r%*s\r", 50, "");
    if (json) {
        printJson(r, o.gamble != marroway::sim::GambleMode::Never);
    } else {
        printReport(o, r);
    }
    return r.balanceOk ? 0 : 1;
}
