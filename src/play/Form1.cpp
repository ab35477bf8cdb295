// The main screen's named handlers and timers: the controls, the idle poll, the
// play cycle from a bet to a settled game, the count-up and the free games.
// Each change of the game goes through PlayCycle and Form1::commit (GameRecord.cpp).
#include "play/Form1.h"

#include <algorithm>

#include "math/Credits.h"
#include "math/GameInit.h"
#include "math/Scoring.h"
#include "platform/Constants.h"
#include "reels/ScatterFrames.h"

namespace marroway {

// ---- Start-up and controls ----

void Form1::Form_Load() {
    // The books must be writable before anything else: Retry once the player has made room or fixed the
    // folder.
    for (StoreResult<> writable = ports_.settings.checkWritable(frmMeter::kApp); !writable;
         writable = ports_.settings.checkWritable(frmMeter::kApp)) {
        if (!ports_.boxes.askRetryOrQuit(
                Message(MessageId::BooksNotKept, {writable.error().said(), writable.error().toDo()}),
                Message(MessageId::GameTitle))) {
            endGame();
            return;
        }
    }
    std::string problems = options_.load();
    if (const std::string limits = autoPlaySettings_.load(); !limits.empty())
        problems += (problems.empty() ? "" : "; ") + limits;
    if (!problems.empty())
        ports_.boxes.showWarning(Message(MessageId::OptionsNotRead, {Message::plain(problems)}),
                                 Message(MessageId::GameTitle));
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
        LineMarkers().Add(line, &imgPay(k), PayMarkerPicture::encode(line, true),
                          PayMarkerPicture::encode(line, false));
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
    // The game as it stands before anything is read: what a store with nothing saved starts from.
    state = SavedGame{};
    reelsNow(state.reels, state.drawn);
    // The game goes on where it stood when it last ran: after a quit, a kill
    // or a power loss alike. Only a store with nothing saved starts at 0.
    restore();
    session_.credits.start(PlayCycle::creditsHeld(state));  // the session begins with the game
    LowStressPoll->arm();
}

void Form1::Form_Paint() {
    RepaintTimer->arm();
}

void Form1::Form_Unload() {
    // The main screen is closing, for whatever reason: its tick loop ends too.
    IsRunning = false;
    nav_.closeAll();
    if (doubleUp_) doubleUp_->Form_Unload();  // its timers run while it is hidden too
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
    keep(PlayCycle::chooseBet(state, kBets[static_cast<size_t>(index - 1)]));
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
    keep(PlayCycle::chooseLines(state, kLines[static_cast<size_t>(index - 1)]));
}

void Form1::setAutoPlay(bool on) {
    AutoPlayOn = on;
    AutoPlayShowsStop = on;
    if (!on) autoPlay_.end();
}

int64_t Form1::held() const {
    return state.gameType == kCreditsType ? int64_t{state.credits} + state.won
                                          : int64_t{state.returned} - state.credits;
}

void Form1::AutoPlay_Click() {
    if (covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    if (AutoPlayOn) {
        setAutoPlay(false);
        return;
    }
    autoPlay_.start(autoPlaySettings_.limits(), held());
    setAutoPlay(true);
    LowStressPoll->recheck();
    PlayGame();
    startSpinSoon();
}

void Form1::Command2_Click() {
    if (nav_.open(Screen::Menu)) ports_.sound.play(Sound::ButtonPress);
}

// Quit asks nothing and loses nothing: the balance, the pending win and
// everything else the game holds is on record at every change, and the next
// start goes on from there. The lines and bet last chosen are stored here too.
// Quit ends the session: the next start begins a new one.
void Form1::QuitCommand_Click() {
    if (!nav_.mayQuit()) return;
    if (!stateUnreadable) {
        SavedGame last = state;
        if (last.session) last.session->ended = true;
        (void)commit(std::move(last), {}, {});
    }
    endGame();
}

void Form1::endGame() {
    IsRunning = false;
    closeRequested = true;
    LowStressPoll->disarm();
    Form_Unload();
}

void Form1::cmdGoPlayFree_Click() {
    if (!takesClicks(cmdGoPlayFree) || covered()) return;
    ports_.sound.play(Sound::ButtonPress);
    keep(PlayCycle::requestFreeGames(state));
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
    const int32_t stake = state.doubleUpOffer;
    // The double-up is on record before it shows: a restart brings it back.
    if (!commit(PlayCycle::enterDoubleUp(state, doubleUpScreen().record()), {},
                Message(MessageId::DoubleUpDoesNotStart)))
        return;
    // Return gives back what the count-up of this win has added so far; the
    // rest is not added at all, so the figure is right however soon the
    // gamble ends.
    countUp.stop();
    tmrCountUpWins->disarm();
    showState();
    doubleUpScreen().Enter(stake);
    game.DoubUpStake = 0;
}

void Form1::cmdScoreCard_Click() {
    if (nav_.open(Screen::ScoreCard)) ports_.sound.play(Sound::ButtonPress);
}

void Form1::Target_Click() {
    if (!covered()) QuickStop();
}

void Form1::ToggleMute() {
    if (const auto stored = options_.setMuted(!options_.muted());
        !stored && options_.firstTold(stored.error()))
        ports_.boxes.showWarning(
            Message(MessageId::SoundNotKept, {stored.error().said(), stored.error().toDo()}),
            Message(MessageId::GameTitle));
}

void Form1::cmdRecall_Click() {
    nav_.open(Screen::Recall);
}

void Form1::cmdMeters_Click() {
    nav_.open(Screen::Meters);
}

void Form1::cmdStatistics_Click() {
    nav_.open(Screen::Statistics);
}

// ---- The idle poll ----

void Form1::LowStressPoll_Timer() {
    // The tick loop lets events run, and this timer among them: only the
    // outermost poll drives the reels.
    if (inPoll_) return;
    inPoll_ = true;

    if (tidyDue()) keep(PlayCycle::tidyFreeGames(state));
    if (CanPlay() && game.FreeGamesLeft > 0 && FreeGamesRequested) tmrFreeGames->arm();

    HighResTimer& ticks = TickTimer();
    while (ticks.Enabled && IsRunning) {
        ticks.PollTimer();
        ports_.events.processEvents();
    }

    // Auto play lets a big win's banner and the free games' award show out.
    if (AutoPlayOn && !ticks.Enabled && countUp.remaining() == 0 && IsReady && !show_.holdsAutoPlay())
        PlayGame();
    inPoll_ = false;
}

bool Form1::LowStressPollIdle() const {
    // A firing inside the running poll returns at once.
    if (inPoll_ || !IsRunning) return true;
    const bool ticking = tickTimer_ && tickTimer_->Enabled;
    if (ticking) return false;
    if (tidyDue()) return false;
    if (CanPlay() && game.FreeGamesLeft > 0 && FreeGamesRequested && !tmrFreeGames->isArmed()) return false;
    if (AutoPlayOn && countUp.remaining() == 0 && IsReady && !show_.holdsAutoPlay()) return false;
    return true;
}

// The spin's evaluation may have added free games that its settle has not
// recorded yet: the tidy waits for the settle.
bool Form1::tidyDue() const {
    return PlayCycle::needsTidy(state) && !tmrEndOfGame->isArmed();
}

bool Form1::CanPlay() const {
    return !(tickTimer_ && tickTimer_->Enabled) && countUp.remaining() == 0 && IsReady && !doubleUpOpen();
}

// ---- The play cycle ----

void Form1::PlayGame() {
    // The gamble's stake shows as Won but is no pending win: auto play waits
    // for the gamble's end and its result.
    if (doubleUpOpen()) return;
    // A saved game that does not read is never played over: play waits until it reads again.
    if (stateUnreadable && (!IsReady || !restore())) {
        setAutoPlay(false);
        ports_.boxes.showWarning(
            Message(MessageId::NoGameCanStart, {stateUnreadable->said(), stateUnreadable->toDo()}),
            Message(MessageId::GameTitle));
        return;
    }
    // Between games, when its time has come: the reality check.
    if (realityCheckDue() && !realityCheck()) return;
    if (state.gameType == kCreditsType) {
        if (!collectPendingWin()) return;
        if (state.credits < game.stake()) {
            menu().show();
            setAutoPlay(false);
            return;
        }
    }

    if (TickTimer().Enabled || countUp.remaining() != 0 || !IsReady) return;

    const bool paid = state.freeGamesLeft < 1;
    if (refuseWhenFigureFull(paid)) return;

    // The game goes on record before anything of it shows: its stake, the
    // stops drawn for it, the balance it leaves and its count, with the
    // meters, in one update. A game that cannot be recorded does not start.
    const GameInit::Stops stops = GameInit::DrawStopsOnly(ports_.random);
    const bool credits = paid && state.gameType == kCreditsType;
    if (!commit(PlayCycle::stake(state, stops, nextGameNumber()), {0, 0, credits ? game.stake() : 0, 0},
                Message(MessageId::GameDoesNotStart))) {
        setAutoPlay(false);
        return;
    }
    followCount();
    autoPlay_.gameStarted(AutoPlayOn, paid);
    if (paid) FreeGamesPanel(FreeGamesOperation::Reset);
    IsReady = false;
    showState();
    UpdateReturnPercent(game);
    WinLines::EraseWinLines(winLines, ports_.surface);
    tmrCountUpWins->disarm();
    ShowFreeGamesInfo();
    startSpin(*state.spin);
    show_.gameStarted(game.FreeGamesLeft >= 0);
    if (onGameStarted) onGameStarted();
}

void Form1::startSpin(const SpinRecord& s) {
    GameInit::ApplyStops(game, GameInit::Stops{s.starts, s.pattern});
    settledReels_ = 0;
    TickTimer().Enabled = true;
}

// "Credits": the last game's win joins the balance before the next stake is
// taken. A balance that cannot take it refuses the game: the win stays
// pending, so a win of the new game cannot overwrite it.
bool Form1::collectPendingWin() {
    const int32_t pending = state.won;
    if (!fitsCredits(int64_t{state.credits} + pending)) {
        setAutoPlay(false);
        ports_.boxes.showMessage(
            Message(MessageId::WinNotCollected, {Message::number(pending), Message::number(kMaxCredits)}),
            Message(MessageId::GameTitle));
        return false;
    }
    // The win joins the balance and the Credits Won meter together, or not at all.
    if (!commit(PlayCycle::collect(state), {0, 0, 0, pending}, Message(MessageId::NoGameStarts))) {
        setAutoPlay(false);
        return false;
    }
    showState();
    return true;
}

// "Percent": the statistics cannot count another stake; choosing the game
// type again restarts them.
bool Form1::refuseWhenFigureFull(bool paid) {
    if (!paid || state.gameType != kPercentType || fitsCredits(int64_t{state.credits} + game.stake()))
        return false;
    setAutoPlay(false);
    ports_.boxes.showMessage(Message(MessageId::PlayedFull), Message(MessageId::GameTitle));
    return true;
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
    PlayCycle::Settle settled;
    for (int16_t line = 1; line <= game.LinesPlayed; ++line)
        settled.total += int32_t{game.LineWins(line)} * game.BetPerLine;
    const int32_t total = settled.total;
    settled.freeGamesLeft = game.FreeGamesLeft;
    settled.lineWinsStake = game.DoubUpStake;
    reelsNow(settled.reels, settled.drawn);
    settled.pattern = game.StopPattern;
    settled.game = settledGame();

    // The settled game goes on record, its win as the pending win, once: the
    // game in flight leaves the record in the same update. A win that cannot
    // be recorded is not paid. A settle that cannot be recorded leaves the
    // record as it was before the spin: the player retries or quits, and the
    // next start settles the game.
    SavedGame next = PlayCycle::settle(state, settled);
    for (StoreResult<> done = tryCommit(next, {}); !done; done = tryCommit(next, {})) {
        setAutoPlay(false);
        if (!ports_.boxes.askRetryOrQuit(unrecordedSettle(done.error()), Message(MessageId::GameTitle))) {
            endGame();
            return;
        }
    }
    session_.add(PlayCycle::statisticsOf(settled), PlayCycle::creditsHeld(state));

    ScatterFrames::MarkScatters(game, ports_.surface);
    ports_.surface.setDrawWidth(3);
    for (int16_t line = 1; line <= game.LinesPlayed; ++line) {
        if (game.LineWins(line) != 0 && !game.LineBelowScatter(line)) {
            WinLines::DrawWinLine(winLines, ports_.surface, line);
        }
    }
    if (total > 0) {
        ports_.sound.play(Sound::Win);
        CountUpWins(total);
    }
    showState();
    if (lastFreeGamesLeft < game.FreeGamesLeft) FreeGamesPanel(FreeGamesOperation::Set);
    if (game.FreeGamesLeft <= 0) FreeGamesPanel(FreeGamesOperation::Show);
    IsReady = true;
    show_.settled(game, total, lastFreeGamesLeft);
    if (autoPlay_.gameSettled(
            {total, game.stake(), game.FreeGamesLeft, lastFreeGamesLeft < game.FreeGamesLeft, held()}))
        setAutoPlay(false);
    if (onGameSettled) onGameSettled();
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

}  // namespace marroway
