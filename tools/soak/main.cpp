// marroway-soak: plays millions of games through the game's engine in virtual
// time and checks after every game that the money adds up and no meter went
// down; prints the resident memory as it goes, which must stay flat. Built
// with the sanitizers it is the long sanitizer run.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CliText.h"
#include "gamble/doubleUp.h"
#include "math/NumberText.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

const char* kUsage =
    "usage: marroway-soak [--games N] [--seed S]\n"
    "Plays N games (free games included) at 9 lines and 5 a line through the game's\n"
    "engine in virtual time, under auto play, with credits added and taken out through\n"
    "the menu. After every game it checks credits = in - out - played + won and that no\n"
    "meter went down; it prints the resident memory at 1000 games, at every power of ten\n"
    "from 100000 on and at the end.\n"
    "Defaults: --games 100000 --seed 1. Options may be written --name value or\n"
    "--name=value, each at most once.\n"
    "Exit status: 0 every check held, 1 a check failed, 2 usage error, 4 the report\n"
    "could not be written.\n";

constexpr int16_t kLinesButton = 5;  // 9 lines
constexpr int16_t kBetButton = 3;    // 5 a line
constexpr int32_t kTopUp = 5000;
constexpr int64_t kTakeOutEvery = 1000;  // games between two take-outs

// Resident and peak resident memory in kB, from the kernel's own account.
std::pair<long, long> residentKb() {
    std::ifstream status("/proc/self/status");
    long rss = -1, hwm = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stol(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::stol(line.substr(6));
    }
    return {rss, hwm};
}

// The double-up: when the main screen offers it, take it, guess colours and
// suits at random (or take the win) until it ends, and answer true.
bool playDoubleUp(Form1& form, VirtualPlatform& vp, SeededRandom& choices) {
    if (!form.view().cmdDoubleUp.visible || form.doubleUpOpen()) return false;
    form.cmdDoubleUp_Click();
    doubleUp& du = form.doubleUpScreen();
    while (form.doubleUpOpen()) {
        if (!du.revealing()) {
            const double c = choices.next();
            if (c < 0.1)
                du.back_Click();
            else if (c < 0.325)
                du.red_Click();
            else if (c < 0.55)
                du.black_Click();
            else if (c < 0.6625)
                du.heart_Click();
            else if (c < 0.775)
                du.diamond_Click();
            else if (c < 0.8875)
                du.spade_Click();
            else
                du.club_Click();
        }
        vp.time.step();
    }
    return true;
}

int usageError(const std::string& what) {
    std::cerr << "marroway-soak: " << what << "\nTry 'marroway-soak --help'.\n";
    return 2;
}

// The standard output could not be written (a full disk, a closed pipe).
int outputFailed(int err) {
    std::cerr << "marroway-soak: the report could not be written"
              << (err ? std::string(": ") + std::strerror(err) : "") << '\n';
    return marroway::cli::kExitOutputFailed;
}

bool written() {
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto done = marroway::cli::startTool("marroway-soak", args, kUsage)) return *done;
    marroway::cli::ParsedArgs parsed;
    if (auto e = marroway::cli::parseArgs(args, {{"--games"}, {"--seed"}}, parsed)) return usageError(*e);
    if (!parsed.positional.empty())
        return usageError("unexpected argument " + marroway::cli::quoted(parsed.positional.front()));
    int64_t games = 100'000;
    uint64_t seed = 1;
    if (parsed.options.count("--games")) {
        // The meters are 32-bit: the stakes of all the games must fit with room for the wins.
        constexpr int64_t kMostGames = std::numeric_limits<int32_t>::max() / 2 / 45;
        if (auto e = marroway::cli::parseWhole("--games", parsed.options.at("--games"), 1, kMostGames, games))
            return usageError(*e + " (the meters would leave their 32-bit range)");
    }
    if (parsed.options.count("--seed")) {
        if (auto e =
                marroway::cli::parseWholeUnsigned("--seed", parsed.options.at("--seed"), UINT64_MAX, seed))
            return usageError(*e);
    }

    VirtualPlatform vp(seed);
    SeededRandom choices(seed ^ 0x9E3779B97F4A7C15ULL);  // the player's choices in the double-up
    Form1 form(vp.ports(vp.nullSurface, vp.silence));
    const Form1View& view = form.view();
    frmMenu& menu = form.menu();
    form.Form_Load();
    (void)form.options().setRealityCheckMinutes(0);  // a run has no player to ask
    menu.cmdExit_Click();
    form.cmdPlayLines_Click(kLinesButton);

    int64_t started = 0, settled = 0, gambles = 0, topUps = 0, takeOuts = 0, lastTakeOut = 0;
    std::string failure;
    std::array<int32_t, 4> lastMeters{};
    auto meter = [&](size_t k) {
        const auto r = view.meters.value(frmMeter::kKeys[k]);
        return r ? *r : -1;
    };
    auto check = [&](const char* when) {
        const Figures& f = view.game.figures;
        std::array<int32_t, 4> m{};
        for (size_t k = 0; k < 4; ++k) m[k] = meter(k);
        for (size_t k = 0; k < 4; ++k) {
            if (m[k] < lastMeters[k] && failure.empty())
                failure = std::string(frmMeter::kKeys[k]) + " went down from " +
                          std::to_string(lastMeters[k]) + " to " + std::to_string(m[k]) + " " + when;
        }
        lastMeters = m;
        const int64_t balance = int64_t{m[0]} - m[1] - m[2] + m[3];
        if (failure.empty() && (f.played != balance || f.played < 0 || f.lblWonValue < 0))
            failure = "credits " + std::to_string(f.played) +
                      " but in - out - played + won = " + std::to_string(balance) + " " + when;
    };
    auto addCredits = [&] {
        form.Command2_Click();
        menu.optInc_Click(2);
        while (menu.amount > 0) menu.picSub_Click();
        while (menu.amount < kTopUp) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
        ++topUps;
    };

    int64_t nextReport = 1000, lastReported = 0;
    int writeError = 0;  // the first failed write of the report
    const auto wallStart = std::chrono::steady_clock::now();
    auto report = [&](int64_t count) {
        lastReported = count;
        const auto [rss, hwm] = residentKb();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("  %12lld games  resident %7ld kB  peak %7ld kB  %8.1f s\n",
                    static_cast<long long>(count), rss, hwm, s);
        if (!written() && writeError == 0) writeError = errno ? errno : EIO;
    };
    form.onGameStarted = [&] { ++started; };
    form.onGameSettled = [&] {
        ++settled;
        check("after a game");
        if (settled == nextReport) {
            report(settled);
            nextReport = nextReport < 100'000 ? 100'000 : nextReport * 10;
        }
        // Off once the last game and the free games it awarded are played.
        if (settled >= games && view.game.FreeGamesLeft <= 0 && view.AutoPlayOn) form.AutoPlay_Click();
    };

    std::printf("marroway-soak: %lld games at 9 lines and 5 a line, seed %llu\n",
                static_cast<long long>(games), static_cast<unsigned long long>(seed));
    addCredits();
    form.cmdBet_Click(kBetButton);
    form.AutoPlay_Click();
    if (!written()) return outputFailed(errno);
    while (failure.empty() && writeError == 0) {
        const bool between = form.CanPlay() && !form.endOfGameTimer().isArmed();
        if (between && settled >= games && !view.AutoPlayOn) break;
        if (menu.visible) {
            // Too few credits stopped auto play and opened the menu.
            addCredits();
            check("after credits were added");
            if (!view.AutoPlayOn && settled < games) form.AutoPlay_Click();
        } else if (playDoubleUp(form, vp, choices)) {
            ++gambles;
            check("after a double-up");
        } else if (between && view.game.FreeGamesLeft <= 0 && settled - lastTakeOut >= kTakeOutEvery) {
            lastTakeOut = settled;
            form.Command2_Click();
            menu.cmdClear_Click();  // the virtual boxes answer Yes
            menu.cmdExit_Click();
            vp.boxes.questions.clear();  // they keep every question asked: memory of the soak, not the game
            ++takeOuts;
            check("after a take-out");
        }
        vp.time.step();
    }
    if (settled != lastReported) report(settled);
    std::printf(
        "  games started %lld, settled %lld; double-ups %lld; credits added %lld times, taken out %lld "
        "times\n",
        static_cast<long long>(started), static_cast<long long>(settled), static_cast<long long>(gambles),
        static_cast<long long>(topUps), static_cast<long long>(takeOuts));
    std::printf("  meters: in %d, out %d, played %d, won %d; credits %d, pending win %d\n", meter(0),
                meter(1), meter(2), meter(3), view.game.figures.played, view.game.figures.lblWonValue);
    if (!vp.boxes.messages.empty()) {
        failure = "the game showed a message: " + vp.boxes.messages.front();
    }
    if (!failure.empty()) {
        std::printf("FAILED: %s (game %lld)\n", failure.c_str(), static_cast<long long>(settled));
        if (!written()) return outputFailed(errno);
        return 1;
    }
    std::printf("  every check held\n");
    if (writeError != 0 || !written()) return outputFailed(writeError ? writeError : errno);
    return 0;
}
