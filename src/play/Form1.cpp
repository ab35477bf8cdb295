// The main screen's model: play cycle, free games, idle poll.
#include "play/Form1.h"

#include <limits>

#include "math/Credits.h"
#include "math/GameInit.h"
#include "math/Globals.h"
#include "math/Scoring.h"
#include "platform/Constants.h"
#include "reels/ScatterFrames.h"
#include "screens/GamesPlayed.h"

namespace marroway {

namespace {
// The ports with the game's sounds going through the player's options.
Ports withSound(const Ports& p, SoundPlayer& sound) {
    return Ports{p.counter, p.clock, p.events, p.timers, p.surface, sound, p.settings, p.random, p.boxes};
}
}  // namespace

Form1::Form1(const Ports& ports)
    : Form1View(ports.settings),
      options_(ports.settings, ports.sound),
      ports_(withSound(ports, options_.sound())),
      show_(ports.timers, options_.sound(), [this] { return CanPlay() && !AutoPlayOn; }),
      rollers_{RollClass(game.Reels(1)), RollClass(game.Reels(2)), RollClass(game.Reels(3)),
               RollClass(game.Reels(4)), RollClass(game.Reels(5))},
      panel_(game, FreeGamesControls{cmdBet, cmdPlayLines, cmdGoPlayFree, lblFreeInfo, lblFreeInfoText},
             ports.boxes) {
    using namespace Durations;
    LowStressPoll = ports.timers.create(kIdlePollMs, [this] { LowStressPoll_Timer(); });
    LowStressPoll->setIdleWhen([this] { return LowStressPollIdle(); });
    tmrEndOfGame = ports.timers.create(kEndOfGameMs, [this] { tmrEndOfGame_Timer(); });
    tmrCountUpWins = ports.timers.create(kCountUpStepMs, [this] { tmrCountUpWins_Timer(); });
    tmrFreeGames = ports.timers.create(kFreeGameDelayMs, [this] { tmrFreeGames_Timer(); });
    RepaintTimer = ports.timers.create(kRepaintDelayMs, [this] { RepaintTimer_Timer(); });
}

Form1::~Form1() = default;

HighResTimer& Form1::TickTimer() {
    if (!tickTimer_) {
        tickTimer_ = std::make_unique<HighResTimer>(ports_.counter, ports_.clock, ports_.events,
                                                    [this] { OnTimer(); });
    }
    return *tickTimer_;
}

clsPayLines& Form1::LineMarkers() {
    if (!lineMarkers_) lineMarkers_ = std::make_unique<clsPayLines>();
    return *lineMarkers_;
}

frmMenu& Form1::menu() {
    if (!menu_) {
        menu_ = std::make_unique<frmMenu>(game, meters, ports_.boxes, static_cast<MenuHost&>(*this));
        menu_->options = &options_;
    }
    return *menu_;
}

doubleUp& Form1::doubleUpScreen() {
    if (!doubleUp_) {
        doubleUp_ = std::make_unique<doubleUp>(ports_.timers, ports_.sound, ports_.random,
                                               static_cast<DoubleUpHost&>(*this));
    }
    return *doubleUp_;
}

// ---- Start-up and controls ----

void Form1::Form_Load() {
    if (const std::string problems = options_.load(); !problems.empty())
        ports_.boxes.showMessage("Some options could not be read and are as at first: " + problems,
                                 kGameTitle);
    Scoring::SetGameType(game, kCreditsType);
    game.ReelVariant = 2;
    game.FreeGamesLeft = -1;
    setAutoPlay(false);

    // The reels: each entry with its picture, pending events let run between
    // the entries of reels 1 to 4; then their places and the game area.
    for (RollClass& reel : rollers_)
        reel.attach(&ports_.surface, &ports_.sound, &ports_.random, &ports_.boxes);
    GameInit::BuildReels(game, [this](int reel, int16_t symbol) {
        Reel(reel).AddSymbol(symbol);
        if (reel <= 4) ports_.events.processEvents();
    });
    for (int reel = 1; reel <= 5; ++reel) {
        Reel(reel).setTop(0);
        Reel(reel).setLeft(ReelGeometry::columnLeft(reel));
    }
    GameInit::ChooseFirstBet(game);

    TickTimer().HighResTimerInit(Durations::kReelTickMs);
    for (int16_t line = 1; line <= 9; ++line) {
        const int k = clsPayLines::kImgPayIndex[static_cast<size_t>(line - 1)];
        LineMarkers().Add(line, &imgPay(k), Pictures::payEnabled(line), Pictures::payDisabled(line));
        imgPay(k).visible = true;
    }
    LineMarkers().Arrange(0, ReelGeometry::kWindowTop, ReelGeometry::kWindowHeight);
    LineMarkers().Show(1);
    for (int i = 1; i <= 5; ++i) {
        cmdBetSelected(i) = false;
        cmdPlayLines(i).enabled = i != 1;
    }
    IsRunning = true;
    IsReady = true;
    LowStressPoll->arm();
}

void Form1::Form_Paint() {
    RepaintTimer->arm();
}

void Form1::Form_Unload() {
    // The main screen is closing, for whatever reason: its tick loop ends too.
    IsRunning = false;
    if (menu_) menu_->cmdExit_Click();
    if (doubleUp_) doubleUp_->Form_Unload();
    scoreCard_.reset();
}

namespace {
bool takesClicks(const Control& c) {
    return c.visible && c.enabled;
}
}  // namespace

void Form1::cmdBet_Click(int16_t index) {
    if (index < 1 || index > 5 || !takesClicks(cmdBet(index)) || covered()) return;
    if (TickTimer().Enabled) QuickStop();
    if (TickTimer().Enabled || !IsReady || countUp.remaining() != 0) return;
    for (int i = 1; i <= 5; ++i) cmdBetSelected(i) = i == index;
    game.BetPerLine = kBets[static_cast<size_t>(index - 1)];
    PlayGame();
    startSpinSoon();
}

// A click that started a spin need not wait up to 50 ms for the idle poll's
// next firing: the poll runs once as soon as the click's events have run (it
// guards itself, so only one tick loop ever drives the reels).
void Form1::startSpinSoon() {
    if (TickTimer().Enabled && IsRunning) LowStressPoll->fireSoon();
}

void Form1::cmdPlayLines_Click(int16_t index) {
    if (index < 1 || index > 5 || !takesClicks(cmdPlayLines(index)) || covered()) return;
    if (TickTimer().Enabled || !IsReady) return;
    ports_.sound.play(Sound::ButtonPress);
    for (int i = 1; i <= 5; ++i) cmdPlayLines(i).enabled = i != index;
    game.LinesPlayed = kLines[static_cast<size_t>(index - 1)];
    LineMarkers().Show(game.LinesPlayed);
}

void Form1::setAutoPlay(bool on) {
    AutoPlayOn = on;
    AutoPlayShowsStop = on;
}

void Form1::AutoPlay_Click() {
    if (covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    if (AutoPlayOn) {
        setAutoPlay(false);
        return;
    }
    setAutoPlay(true);
    LowStressPoll->recheck();
    PlayGame();
    startSpinSoon();
}

void Form1::Command2_Click() {
    if (!IsReady || covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    menu().show();
}

void Form1::QuitCommand_Click() {
    if (!IsReady || covered()) return;
    IsRunning = false;
    closeRequested = true;
    LowStressPoll->disarm();
    Form_Unload();
}

void Form1::cmdGoPlayFree_Click() {
    if (!takesClicks(cmdGoPlayFree) || covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    FreeGamesRequested = true;
    cmdGoPlayFree.visible = false;
    LowStressPoll->recheck();
}

// The win goes to the double-up. Its result comes back through
// ReturnFromDoubleUp and reaches the balance as the pending win, once: no game
// starts while the gamble runs, so the stake that Won shows meanwhile is never
// collected.
void Form1::cmdDoubleUp_Click() {
    if (!takesClicks(cmdDoubleUp) || covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    const int32_t stake = game.DoubUpStake;
    // Return gives back what the count-up of this win has added so far; the
    // rest is not added at all, so the figure is right however soon the
    // gamble ends.
    game.figures.scored -= stake - countUp.remaining();
    countUp.stop();
    tmrCountUpWins->disarm();
    game.figures.lblWonValue = stake;
    doubleUpScreen().Enter(stake);
    cmdDoubleUp.visible = false;
    game.DoubUpStake = 0;
}

void Form1::ReturnFromDoubleUp(int32_t credits) {
    CountUpWins(credits);
    if (game.GameType == kCreditsType) game.figures.lblWonValue = credits;
    Form_Paint();
}

void Form1::WithdrawDoubleUp() {
    cmdDoubleUp.visible = false;
    game.DoubUpStake = 0;
}

void Form1::cmdScoreCard_Click() {
    if (!IsReady || covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    scoreCard_ = std::make_unique<frmScoreCard>();
}

void Form1::Target_Click() {
    if (!covered()) QuickStop();
}

void Form1::ToggleMute() {
    if (const auto stored = options_.setMuted(!options_.muted()); !stored)
        reportStoreProblem(stored.error(),
                           "The sound setting holds until the game closes, but could not be kept");
}

// ---- The idle poll ----

void Form1::LowStressPoll_Timer() {
    // The tick loop lets events run, and this timer among them: only the
    // outermost poll drives the reels.
    if (inPoll_) return;
    inPoll_ = true;

    if (game.FreeGamesLeft <= 0) FreeGamesRequested = false;
    if (CanPlay() && game.FreeGamesLeft > 0 && FreeGamesRequested) tmrFreeGames->arm();
    if (game.FreeGamesLeft == -1) game.FreeGamesWon = 0;

    HighResTimer& ticks = TickTimer();
    while (ticks.Enabled && IsRunning) {
        ticks.PollTimer();
        ports_.events.processEvents();
    }

    if (AutoPlayOn && !ticks.Enabled && countUp.remaining() == 0 && IsReady) PlayGame();
    inPoll_ = false;
}

bool Form1::LowStressPollIdle() const {
    // A firing inside the running poll returns at once.
    if (inPoll_ || !IsRunning) return true;
    const bool ticking = tickTimer_ && tickTimer_->Enabled;
    if (ticking) return false;
    if (game.FreeGamesLeft <= 0 && FreeGamesRequested) return false;
    if (CanPlay() && game.FreeGamesLeft > 0 && FreeGamesRequested && !tmrFreeGames->isArmed()) return false;
    if (game.FreeGamesLeft == -1 && game.FreeGamesWon != 0) return false;
    if (AutoPlayOn && countUp.remaining() == 0 && IsReady) return false;
    return true;
}

bool Form1::CanPlay() const {
    return !(tickTimer_ && tickTimer_->Enabled) && countUp.remaining() == 0 && IsReady && !doubleUpOpen();
}

// ---- The play cycle ----

void Form1::PlayGame() {
    // The gamble's stake shows as Won but is no pending win: auto play waits
    // for the gamble's end and its result.
    if (doubleUpOpen()) return;
    if (game.GameType == kCreditsType) {
        if (!collectPendingWin()) return;
        if (game.figures.played < game.stake()) {
            menu().show();
            setAutoPlay(false);
            return;
        }
    }

    if (TickTimer().Enabled || countUp.remaining() != 0 || !IsReady) return;

    const bool paid = game.FreeGamesLeft < 1;
    if (refuseWhenFigureFull(paid)) return;

    cmdDoubleUp.visible = false;
    if (const auto counted = countGamePlayed(ports_.settings); !counted)
        reportStoreProblem(counted.error(), "This game could not be counted");
    if (paid) FreeGamesPanel(FreeGamesOperation::Reset);
    IsReady = false;
    wonFigureShown = false;
    takeStake(paid);
    if (game.FreeGamesLeft == 0) game.FreeGamesLeft = -1;
    WinLines::EraseWinLines(winLines, ports_.surface);
    tmrCountUpWins->disarm();
    if (game.FreeGamesLeft != -1) --game.FreeGamesLeft;
    ShowFreeGamesInfo();
    drawStops();
    show_.gameStarted(game.FreeGamesLeft >= 0);
    if (onGameStarted) onGameStarted();
}

// "Credits": the last game's win joins the balance before the next stake is
// taken. A balance that cannot take it refuses the game: the win stays
// pending, so a win of the new game cannot overwrite it.
bool Form1::collectPendingWin() {
    Figures& f = game.figures;
    const int32_t pending = f.lblWonValue;
    if (!addCredits(f.played, pending)) {
        setAutoPlay(false);
        ports_.boxes.showMessage("The win of " + std::to_string(pending) +
                                     " cannot be collected: the credits would go beyond " +
                                     std::to_string(kMaxCredits) + ".",
                                 kGameTitle);
        return false;
    }
    if (const auto won = meters.AddToCreditsWon(pending); !won)
        reportStoreProblem(won.error(), "The Credits Won meter could not record " + std::to_string(pending));
    f.lblWonValue = 0;
    return true;
}

// "Percent": the statistics cannot count another stake; choosing the game
// type again restarts them.
bool Form1::refuseWhenFigureFull(bool paid) {
    if (!paid || game.GameType != kPercentType || fitsCredits(int64_t{game.figures.played} + game.stake()))
        return false;
    setAutoPlay(false);
    ports_.boxes.showMessage(
        "The Played figure is full. Choose the game type again in the menu to restart "
        "the statistics.",
        kGameTitle);
    return true;
}

// Shows the stake and, for a paid game, takes it from the balance (recorded
// in the meters) or adds it to Played.
void Form1::takeStake(bool paid) {
    Figures& f = game.figures;
    const int32_t stake = game.stake();
    f.lblBetValue = stake;
    if (paid) {
        if (game.GameType == kCreditsType) {
            f.played -= stake;
            if (const auto staked = meters.AddToCreditsPlayed(stake); !staked)
                reportStoreProblem(staked.error(),
                                   "The Credits Played meter could not record " + std::to_string(stake));
        } else {
            f.played += stake;
        }
    }
    UpdateReturnPercent(game);
}

void Form1::drawStops() {
    GameInit::DrawStops(game, ports_.random);
    settledReels_ = 0;
    TickTimer().Enabled = true;
}

// With quick stop chosen, a press during a spin brings every reel to its
// drawn stop at once; the spin then ends as on its last tick (the stop
// sounds, then the settle 500 ms later). The reels run through the rest of
// their spin unseen, drawing their blur symbols as they would have, so the
// games that follow draw the same stops.
void Form1::QuickStop() {
    if (!options_.quickStop() || !TickTimer().Enabled) return;
    for (RollClass& reel : rollers_) reel.finishSpin(ports_.surface, game.StopPattern);
    OnTimer();
}

void Form1::OnTimer() {
    // Reels that have settled are passed over: each tick costs only the reels still moving.
    while (settledReels_ < rollers_.size() && rollers_[settledReels_].settled()) ++settledReels_;
    bool moving = false;
    for (size_t i = settledReels_; i < rollers_.size(); ++i) {
        if (rollers_[i].Animate(ports_.surface, game.StopPattern)) moving = true;
    }
    if (moving) return;
    TickTimer().Enabled = false;
    DoOnEndOfSpin();
}

void Form1::DoOnEndOfSpin() {
    Scoring::EvaluateGame(game);
    tmrEndOfGame->arm();
}

void Form1::tmrEndOfGame_Timer() {
    tmrEndOfGame->disarm();
    DoOnEndOfGameAfterDelay();
}

void Form1::DoOnEndOfGameAfterDelay() {
    const int32_t lastFreeGamesLeft = LastFreeGamesLeft;
    ScatterFrames::MarkScatters(game, ports_.surface);
    ports_.surface.setDrawWidth(3);

    int32_t total = 0;
    for (int16_t line = 1; line <= game.LinesPlayed; ++line) {
        total += int32_t{game.LineWins(line)} * game.BetPerLine;
        if (game.LineWins(line) != 0 && !game.LineBelowScatter(line)) {
            WinLines::DrawWinLine(winLines, ports_.surface, line);
        }
    }
    if (total > 0) {
        ports_.sound.play(Sound::Win);
        CountUpWins(total);
        game.figures.lblWonValue = total;
        wonFigureShown = true;
    }
    if (game.FreeGamesLeft >= 0 && LastFreeGamesLeft > 0) game.FreeGamesWon += total;
    if (LastFreeGamesLeft < game.FreeGamesLeft) FreeGamesPanel(FreeGamesOperation::Set);
    if (game.FreeGamesLeft <= 0) FreeGamesPanel(FreeGamesOperation::Show);
    LastFreeGamesLeft = game.FreeGamesLeft;
    OfferDoubleUp();
    IsReady = true;
    show_.settled(game, total, lastFreeGamesLeft);
    if (onGameSettled) onGameSettled();
}

void Form1::OfferDoubleUp() {
    cmdDoubleUp.visible = game.DoubUpStake > 0 && game.FreeGamesLeft == -1;
}

// ---- Count-up and repaint ----

void Form1::CountUpWins(int32_t credits) {
    countUp.start(credits);
    tmrCountUpWins->arm();
}

void Form1::tmrCountUpWins_Timer() {
    if (countUp.tick(game.figures.scored)) return;
    tmrCountUpWins->disarm();
    UpdateReturnPercent(game);
}

void Form1::RepaintTimer_Timer() {
    for (RollClass& reel : rollers_) reel.repaint(ports_.surface, game.StopPattern);
    WinLines::RedrawWinLines(winLines, ports_.surface);
    ScatterFrames::MarkScatters(game, ports_.surface);
    RepaintTimer->disarm();
}

// ---- Free games ----

void Form1::tmrFreeGames_Timer() {
    tmrFreeGames->disarm();
    PlayGame();
}

void Form1::reportStoreProblem(const StoreError& error, std::string_view what) {
    // Tell the player once per key and kind of problem in a run: the same
    // problem comes back every game, with another amount, and a message box
    // each time would stop auto play.
    if (!toldStoreProblems_.emplace(error.key, error.kind).second) return;
    ports_.boxes.showMessage(std::string(what) + ": " + error.message(), kGameTitle);
}

}  // namespace marroway
