// The simulator: whole games through the main screen's model in virtual time.
#include "Simulator.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "math/Scoring.h"
#include "platform/virtual/VirtualPlatform.h"
#include "play/Form1.h"

namespace marroway::sim {

namespace {
constexpr int16_t indexOf(const std::array<int16_t, 5>& values, int16_t value) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) return static_cast<int16_t>(i + 1);
    }
    return 0;
}

// The in-memory store always reads; a meter it could not read would fail the balance check.
int64_t meterValue(const frmMeter& meters, const char* key) {
    const auto value = meters.value(key);
    return value ? *value : 0;
}
}  // namespace

std::optional<std::string> check(const Options& o) {
    if (o.paidGames < 1) return "--games must be at least 1";
    if (!indexOf(Form1::kLines, o.lines)) return "--lines must be 1, 3, 5, 7 or 9";
    if (!indexOf(Form1::kBets, o.bet)) return "--bet must be 1, 2, 5, 10 or 20";
    if (o.gambleSteps < 1 || o.gambleSteps > 5) return "--gamble-steps must be 1 to 5";
    // The game keeps its figures and meters in 32 bits: the stakes must fit.
    const int64_t stake = int64_t{o.lines} * o.bet;
    const int64_t limit = std::numeric_limits<int32_t>::max() / 2;
    if (o.paidGames > limit / stake) {
        return "--games " + std::to_string(o.paidGames) + " at a stake of " + std::to_string(stake) +
               " would stake more credits than the game's 32-bit figures hold; use at most " +
               std::to_string(limit / stake) + " games";
    }
    return std::nullopt;
}

Result simulate(const Options& o, const std::function<void(double)>& progress) {
    VirtualPlatform vp(o.seed);
    // Nothing is recorded: memory stays flat however many games are played.
    Form1 form(vp.ports(vp.nullSurface, vp.silence));
    const Form1View& view = form.view();
    form.Form_Load();
    Result r;
    r.percentType = o.percentType;
    const int32_t stake = int32_t{o.lines} * o.bet;

    // Each paid game with the free games it starts is one sample of the return.
    double sampleSum = 0, sampleSumSq = 0, sample = 0;
    bool haveSample = false;
    int16_t freeLeftAtStart = -1;
    bool startedPaid = false;
    int64_t hits = 0, triggers = 0;
    bool stopping = false;
    std::optional<Gambler> gambler;
    if (o.gamble != GambleMode::Never) gambler.emplace(form, o.gamble, o.gambleSteps);

    auto closeSample = [&] {
        if (!haveSample) return;
        const double x = sample / stake;
        sampleSum += x;
        sampleSumSq += x * x;
        sample = 0;
    };
    form.onGameStarted = [&] {
        ++r.games;
        startedPaid = view.game.FreeGamesLeft == -1;
        freeLeftAtStart = view.game.FreeGamesLeft;
        if (startedPaid) {
            closeSample();
            haveSample = true;
            ++r.paidGames;
            r.staked += stake;
            if (progress && (r.paidGames & 0x3FFF) == 0)
                progress(static_cast<double>(r.paidGames) / o.paidGames);
        } else {
            ++r.freeGames;
        }
    };
    form.onGameSettled = [&] {
        const int64_t won = view.game.DoubUpStake;
        r.returned += won;
        sample += static_cast<double>(won);
        if (won > r.maxWin) r.maxWin = won;
        if (startedPaid && won > 0) ++hits;
        if (startedPaid && view.game.FreeGamesLeft > freeLeftAtStart) ++triggers;
        if (r.paidGames >= o.paidGames && view.game.FreeGamesLeft <= 0 && view.AutoPlayOn) {
            stopping = true;
            form.AutoPlay_Click();  // off: the game that just ended is the last
        }
        if (gambler) gambler->gameSettled();
    };

    frmMenu& menu = form.menu();
    if (o.percentType) menu.optGType_Click(1);
    menu.cmdExit_Click();
    form.cmdPlayLines_Click(indexOf(Form1::kLines, o.lines));

    // Credits as a player adds them: with the arrows, in thousands.
    const int64_t topUp = std::max<int64_t>(1000, (int64_t{stake} * 100 + 999) / 1000 * 1000);
    auto addCredits = [&] {
        form.Command2_Click();
        menu.optInc_Click(2);
        while (menu.amount > 0) menu.picSub_Click();
        while (menu.amount < static_cast<double>(topUp)) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
        ++r.creditTopUps;
    };

    const auto wallStart = std::chrono::steady_clock::now();
    if (!o.percentType) addCredits();
    form.cmdBet_Click(indexOf(Form1::kBets, o.bet));  // the first game; auto play does the rest
    form.AutoPlay_Click();
    for (;;) {
        if (menu.visible && !stopping) {
            // Too few credits stopped auto play and opened the menu.
            addCredits();
            if (!view.AutoPlayOn) form.AutoPlay_Click();
        }
        if (stopping && form.CanPlay() && !form.countUpTimer().isArmed() && !form.endOfGameTimer().isArmed())
            break;
        vp.time.step();
        if (gambler) gambler->poll();
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    closeSample();

    const double n = static_cast<double>(r.paidGames);
    r.rtp = static_cast<double>(r.returned) / static_cast<double>(r.staked);
    const double mean = sampleSum / n;
    const double variance = n > 1 ? (sampleSumSq - n * mean * mean) / (n - 1) : 0.0;
    const double half = 1.959963984540054 * std::sqrt(std::max(0.0, variance) / n);
    r.rtpLow = r.rtp - half;
    r.rtpHigh = r.rtp + half;
    r.hitFreq = static_cast<double>(hits) / n;
    r.triggerFreq = static_cast<double>(triggers) / n;
    r.freeGamesPerTrigger = triggers ? static_cast<double>(r.freeGames) / static_cast<double>(triggers) : 0.0;
    r.gamesPerSec = r.seconds > 0 ? static_cast<double>(r.games) / r.seconds : 0.0;

    // What the player finally received: the games' wins, each gambled one
    // replaced by what its double-up handed back.
    int64_t received = r.returned;
    if (gambler) {
        r.gamble = gambler->tally();
        received += r.gamble.returned - r.gamble.staked;
    }
    const Figures& f = view.game.figures;
    if (o.percentType) {
        r.playedFigure = f.played;
        r.scoredFigure = f.scored;
        r.percentFigure = f.percent;
        // The game's own figure; with gambling it also holds the double-ups'
        // results, so the games' return stays the count above.
        if (!gambler) r.rtp = f.percent / 100.0;
        r.balanceOk = r.playedFigure == r.staked && r.scoredFigure == received;
    } else {
        for (const char* key : {"CredIn", "CredOut", "CredPlayed", "CredWon"})
            r.meters[key] = meterValue(view.meters, key);
        r.credits = f.played;
        r.pendingWin = f.lblWonValue;
        // Credits equal what came in and was won, less what went out and was
        // played; the last win, not yet collected, is on its way to both.
        r.balanceOk = r.credits == r.meters["CredIn"] + r.meters["CredWon"] - r.meters["CredOut"] -
                                       r.meters["CredPlayed"] &&
                      r.meters["CredPlayed"] == r.staked && r.meters["CredWon"] + r.pendingWin == received;
    }
    return r;
}

}  // namespace marroway::sim
