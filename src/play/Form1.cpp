// The main screen's model: play cycle, free games, idle poll.
#include "play/Form1.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "math/Credits.h"
#include "math/GameInit.h"
#include "math/Globals.h"
#include "math/Scoring.h"
#include "math/Symbols.h"
#include "platform/Constants.h"
#include "play/Recovery.h"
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
    attachScreens();
}

namespace {
// Each opening starts afresh in the same object: a window of the last opening
// that has not gone yet never points at a model that is gone.
template <typename Model, typename... Args>
void openAfresh(std::unique_ptr<Model>& model, Args&&... args) {
    if (model)
        *model = Model(std::forward<Args>(args)...);
    else
        model = std::make_unique<Model>(std::forward<Args>(args)...);
}
}  // namespace

void Form1::attachScreens() {
    nav_.attach(Screen::Menu, {[this] { return menuOpen(); }, [this] { menu().show(); },
                               [this] { menu_->cmdExit_Click(); }});
    nav_.attach(Screen::DoubleUp,
                {[this] { return doubleUpOpen(); }, nullptr, [this] { doubleUp_->Form_Unload(); }});
    nav_.attach(Screen::ScoreCard, {[this] { return scoreCardOpen(); }, [this] { openAfresh(scoreCard_); },
                                    [this] { scoreCard_->Command2_Click(); }});
    nav_.attach(Screen::Recall, {[this] { return recallOpen(); }, [this] { openAfresh(recall_, recalled); },
                                 [this] { recall_->cmdExit_Click(); }});
    nav_.attach(Screen::Meters, {[this] { return metersOpen_; }, [this] { metersOpen_ = true; },
                                 [this] { metersOpen_ = false; }});
}

Form1::~Form1() = default;

HighResTimer& Form1::TickTimer() {
    if (!tickTimer_) {
        tickTimer_ = std::make_unique<HighResTimer>(ports_.counter, ports_.clock, ports_.events,
                                                    [this] { OnTimer(); });
        // Ticks on which no reel shows anything or stops may run at once
        // where the event loop allows it (virtual time): they then cost
        // nothing per tick, and every stop still comes on its own tick.
        tickTimer_->setQuietTicks(
            [this] {
                int32_t ahead = 0;
                bool any = false;
                for (size_t i = settledReels_; i < rollers_.size(); ++i) {
                    if (rollers_[i].settled()) continue;
                    const int32_t quiet = rollers_[i].quietTicks();
                    ahead = any ? std::min(ahead, quiet) : quiet;
                    any = true;
                }
                return ahead;
            },
            [this](int32_t ticks) {
                for (size_t i = settledReels_; i < rollers_.size(); ++i) {
                    if (!rollers_[i].settled()) rollers_[i].runQuietTicks(ticks);
                }
            });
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
    // The books must be writable before anything else: Retry once the player has made room or fixed the
    // folder.
    for (StoreResult<> writable = ports_.settings.checkWritable(frmMeter::kApp); !writable;
         writable = ports_.settings.checkWritable(frmMeter::kApp)) {
        if (!ports_.boxes.askRetryOrQuit("The game cannot keep its books: " + writable.error().message() +
                                             ".\n\n" + writable.error().remedy() +
                                             " Then choose Retry. Quit ends the game now; nothing is lost.",
                                         kGameTitle)) {
            endGame();
            return;
        }
    }
    if (const std::string problems = options_.load(); !problems.empty())
        ports_.boxes.showWarning("Some options could not be read and are as at first: " + problems + ".",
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
    // The game goes on where it stood when it last ran: after a quit, a kill
    // or a power loss alike. Only a store with nothing saved starts at 0.
    restore();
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
    if (nav_.open(Screen::Menu)) ports_.sound.play(Sound::ButtonPress);
}

// Quit asks nothing and loses nothing: the balance, the pending win and
// everything else the game holds is on record at every change, and the next
// start goes on from there. The lines and bet last chosen are stored here too.
void Form1::QuitCommand_Click() {
    if (!nav_.mayQuit()) return;
    if (!stateUnreadable) (void)record(saved(), {}, {});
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
    // The double-up is on record before it shows: a restart brings it back.
    SavedGame next = saved();
    DoubleUpRecord gamble = doubleUpScreen().record();
    gamble.stake = stake;
    gamble.amount = stake;
    gamble.guesses = 0;
    gamble.cards.clear();
    gamble.pendingGuess = gamble.drawn = -1;
    next.gamble = gamble;
    next.doubleUpOffer = 0;
    next.returned = game.figures.scored - stake + countUp.remaining();
    next.won = stake;  // the Won figure shows the stake in either game type
    if (!record(next, {}, "The double-up does not start")) return;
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

bool Form1::ReturnFromDoubleUp(int32_t credits) {
    // The screen has hidden: saved() holds no double-up any more.
    SavedGame next = saved();
    const int32_t wonBefore = game.figures.lblWonValue;
    if (game.GameType == kCreditsType) next.won = credits;
    next.returned = cappedSum(game.figures.scored, credits);
    if (!next.recall.empty()) {
        // The double-up belongs to the last game: it shows what was risked and handed back.
        const DoubleUpRecord gamble = doubleUpScreen().record();
        RecalledGame& last = next.recall.front();
        last.gambleStake = gamble.stake;
        last.gambleResult = credits;
        last.guesses = gamble.cards;
        last.creditsAfter =
            game.GameType == kCreditsType ? cappedSum(game.figures.played, credits) : next.returned;
    }
    if (!record(next, {}, "The double-up's result is not paid yet")) return false;
    recalled = next.recall;
    CountUpWins(credits);
    if (game.GameType == kCreditsType) game.figures.lblWonValue = credits;
    (void)wonBefore;
    Form_Paint();
    return true;
}

bool Form1::RecordDoubleUp() {
    return record(saved(), {}, "The card is not dealt");
}

void Form1::WithdrawDoubleUp() {
    cmdDoubleUp.visible = false;
    game.DoubUpStake = 0;
}

bool Form1::RecordMoney(const frmMeter::Amounts& amounts, const Figures& after, int16_t gameTypeAfter) {
    SavedGame next = saved();
    next.credits = after.played;
    next.won = after.lblWonValue;
    if (gameTypeAfter != game.GameType) {
        next.gameType = gameTypeAfter;
        next.returned = next.stakeShown = 0;
    }
    // Money in or out ends the double-up offer: the menu withdraws it.
    next.doubleUpOffer = 0;
    const char* refused = amounts[0] != 0   ? "The credits are not added"
                          : amounts[1] != 0 ? "The credits are not taken out"
                                            : "The game type does not change";
    return record(next, amounts, refused);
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
        ports_.boxes.showWarning("The sound setting holds until the game closes, but could not be kept: " +
                                     stored.error().message() + ".\n\n" + stored.error().remedy(),
                                 kGameTitle);
}

void Form1::cmdRecall_Click() {
    nav_.open(Screen::Recall);
}

void Form1::cmdMeters_Click() {
    nav_.open(Screen::Meters);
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
    // A saved game that does not read is never played over: play waits until it reads again.
    if (stateUnreadable && (!IsReady || !restore())) {
        setAutoPlay(false);
        ports_.boxes.showWarning("No game can start: " + stateUnreadable->message() + ".\n\n" +
                                     stateUnreadable->remedy() + " Then play again.",
                                 kGameTitle);
        return;
    }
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

    // The game goes on record before anything of it shows: its stake, the
    // stops drawn for it and the balance it leaves, with the meters, in one
    // update. A game that cannot be recorded does not start.
    SpinRecord spinning;
    spinning.paid = paid;
    spinning.stake = paid ? game.stake() : 0;
    spinning.creditsBefore = creditsHeld();
    spinning.number = gamesPlayed(ports_.settings).value_or(-1) + 1;  // the count this game will get
    const GameInit::Stops stops = GameInit::DrawStopsOnly(ports_.random);
    spinning.starts = stops.starts;
    spinning.pattern = stops.pattern;
    SavedGame next = saved();
    next.spin = spinning;
    next.stakeShown = game.stake();
    next.wonShown = false;
    next.doubleUpOffer = 0;
    if (paid && game.GameType == kCreditsType) next.credits -= spinning.stake;
    if (paid && game.GameType == kPercentType) next.credits += spinning.stake;
    if (game.FreeGamesLeft == 0) next.freeGamesLeft = -1;
    if (next.freeGamesLeft != -1) --next.freeGamesLeft;
    const bool credits = paid && game.GameType == kCreditsType;
    if (!record(next, {0, 0, credits ? spinning.stake : 0, 0}, "The game does not start")) {
        setAutoPlay(false);
        return;
    }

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
    spin = spinning;
    startSpin(spinning);
    show_.gameStarted(game.FreeGamesLeft >= 0);
    if (onGameStarted) onGameStarted();
}

void Form1::startSpin(const SpinRecord& s) {
    GameInit::ApplyStops(game, GameInit::Stops{s.starts, s.pattern});
    settledReels_ = 0;
    TickTimer().Enabled = true;
}

int32_t Form1::creditsHeld() const {
    const Figures& f = game.figures;
    if (game.GameType == kPercentType) return cappedSum(f.scored, countUp.remaining());
    return cappedSum(f.played, f.lblWonValue);
}

// "Credits": the last game's win joins the balance before the next stake is
// taken. A balance that cannot take it refuses the game: the win stays
// pending, so a win of the new game cannot overwrite it.
bool Form1::collectPendingWin() {
    Figures& f = game.figures;
    const int32_t pending = f.lblWonValue;
    if (!fitsCredits(int64_t{f.played} + pending)) {
        setAutoPlay(false);
        ports_.boxes.showMessage("The win of " + std::to_string(pending) +
                                     " cannot be collected: the credits would go beyond " +
                                     std::to_string(kMaxCredits) + ".",
                                 kGameTitle);
        return false;
    }
    {
        // The win joins the balance and the Credits Won meter together, or not at all.
        SavedGame next = saved();
        next.credits += pending;
        next.won = 0;
        if (!record(next, {0, 0, 0, pending}, "No game starts")) {
            setAutoPlay(false);
            return false;
        }
    }
    f.played += pending;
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
            f.played -= stake;  // recorded with the game (PlayGame)
        } else {
            f.played += stake;
        }
    }
    UpdateReturnPercent(game);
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
    int32_t total = 0;
    for (int16_t line = 1; line <= game.LinesPlayed; ++line)
        total += int32_t{game.LineWins(line)} * game.BetPerLine;

    // The settled game goes on record, its win as the pending win, once: the
    // game in flight leaves the record in the same update. A win that cannot
    // be recorded is not paid: the settle is tried again shortly.
    SavedGame next = saved();
    next.spin.reset();
    if (total > 0) {
        next.won = total;  // as the Won figure shows it, in either game type
        next.returned = cappedSum(next.returned, total);
        next.wonShown = true;
    }
    if (game.FreeGamesLeft >= 0 && LastFreeGamesLeft > 0) next.freeGamesWon += total;
    next.lastFreeGamesLeft = game.FreeGamesLeft;
    next.doubleUpOffer = game.DoubUpStake > 0 && game.FreeGamesLeft == -1 ? game.DoubUpStake : 0;
    RecalledGame settled = settledGame(total);
    // Credits with the win to collect, as the recall shows them: never past the credit range.
    settled.creditsAfter = game.GameType == kCreditsType ? cappedSum(next.credits, next.won) : next.returned;
    next.recall.insert(next.recall.begin(), settled);
    if (next.recall.size() > RecalledGame::kKept) next.recall.resize(RecalledGame::kKept);
    // A settle that cannot be recorded leaves the record as it was before the
    // spin: the player retries or quits, and the next start settles the game.
    for (StoreResult<> done = tryRecord(next, {}); !done; done = tryRecord(next, {})) {
        setAutoPlay(false);
        if (!ports_.boxes.askRetryOrQuit(unrecordedSettle(done.error()), kGameTitle)) {
            endGame();
            return;
        }
    }
    spin.reset();
    recalled = std::move(next.recall);  // `next` is done with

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

// ---- The record ----

SavedGame Form1::saved() const {
    SavedGame g;
    const Figures& f = game.figures;
    g.gameType = game.GameType;
    g.bet = game.BetPerLine;
    g.lines = game.LinesPlayed;
    g.credits = f.played;
    // A count-up still running is already the player's: it is stored as counted.
    g.returned = cappedSum(f.scored, countUp.remaining());
    g.stakeShown = f.lblBetValue;
    g.won = f.lblWonValue;
    g.wonShown = wonFigureShown;
    g.freeGamesLeft = game.FreeGamesLeft;
    g.freeGamesRequested = FreeGamesRequested;
    g.freeGamesWon = game.FreeGamesWon;
    g.lastFreeGamesLeft = LastFreeGamesLeft;
    g.doubleUpOffer = cmdDoubleUp.visible ? game.DoubUpStake : 0;
    for (int reel = 1; reel <= 5; ++reel) {
        const ReelStrip& strip = game.Reels(reel);
        // A reel stands where its spin ends.
        g.reels[static_cast<size_t>(reel - 1)] =
            strip.symbolCount() == 0
                ? int16_t{1}
                : GameInit::finalPosition(strip.position(), std::max<int>(0, strip.symbolsToAnimate()),
                                          strip.symbolCount());
    }
    g.pattern = game.StopPattern;
    for (int reel = 1; reel <= 5; ++reel) {
        const auto [entry, slice] = rollers_[static_cast<size_t>(reel - 1)].drawnSlice();
        g.drawn[static_cast<size_t>(reel - 1)] = {entry, slice};
    }
    g.betChosen = false;
    for (int i = 1; i <= 5; ++i) g.betChosen = g.betChosen || cmdBetSelected(i);
    g.spin = spin;
    if (doubleUpOpen()) g.gamble = doubleUp_->record();
    g.recall = recalled;
    return g;
}

bool Form1::record(const SavedGame& next, const frmMeter::Amounts& amounts, std::string_view refused) {
    const auto done = tryRecord(next, amounts);
    if (done) return true;
    // Every refusal is told: the player sees why nothing happens.
    if (!refused.empty())
        ports_.boxes.showWarning(
            std::string(refused) + ": " + done.error().message() + ".\n\n" + done.error().remedy(),
            kGameTitle);
    return false;
}

StoreResult<> Form1::tryRecord(const SavedGame& next, const frmMeter::Amounts& amounts) {
    if (stateUnreadable) return *stateUnreadable;
    // Only the meters where no saved game would ever be read back.
    const auto done =
        !ports_.settings.keepsSavedGame() ? meters.commit(amounts, {}) : recordWithGame(next, amounts);
    if (!done) return done.error();
    return {};
}

std::string Form1::unrecordedSettle(const StoreError& error) const {
    std::string todo = error.remedy();
    if (!todo.empty()) todo[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(todo[0])));
    return "The game's result could not be recorded: " + error.message() + ".\n\nTo go on, " + todo +
           " Then choose Retry. Quit ends the game now and loses nothing: the next start finishes this "
           "game from the stops it drew.";
}

StoreResult<frmMeter::Amounts> Form1::recordWithGame(const SavedGame& next,
                                                     const frmMeter::Amounts& amounts) {
    return meters.commit(
        amounts,
        [&](const SettingsStore::Lookup& current) -> StoreResult<std::vector<SettingsStore::KeyWrite>> {
            // A saved game damaged since it was read is not written over.
            const auto now = SavedGame::read(current, ports_.settings.location(frmMeter::kApp));
            if (!now) return now.error();
            return next.writes(&current);
        });
}

bool Form1::restore() {
    const Recovery r = Recovery::read(ports_.settings, meters, saved());
    const bool first = !stateUnreadable;
    // The player sees what was restored, and what not, before anything is written.
    // A retry after a refusal is told by the refusal: the same story once is enough.
    if (!r.message.empty() && first) ports_.boxes.showWarning(r.message, kGameTitle);
    const auto kept = r.stop ? StoreResult<>(*r.stop) : r.keepAside(ports_.settings);
    if (!kept) {
        stateUnreadable = kept.error();
        if (!r.stop) reportStoreProblem(kept.error(), "What could not be read was not set aside");
        return false;
    }
    stateUnreadable.reset();
    if (r.game) apply(*r.game);
    return true;
}

void Form1::apply(const SavedGame& g) {
    Figures& f = game.figures;
    game.GameType = g.gameType;
    f.played = g.credits;
    f.scored = g.returned;
    f.lblBetValue = g.stakeShown;
    f.lblWonValue = g.won;
    f.percent = 0;
    UpdateReturnPercent(game);
    wonFigureShown = g.wonShown;
    game.BetPerLine = g.bet;
    game.LinesPlayed = g.lines;
    for (int i = 1; i <= 5; ++i) {
        cmdPlayLines(i).enabled = kLines[static_cast<size_t>(i - 1)] != g.lines;
        cmdBetSelected(i) = g.betChosen && kBets[static_cast<size_t>(i - 1)] == g.bet;
    }
    LineMarkers().Show(game.LinesPlayed);
    if (menu_) menu_->followGameType();

    game.FreeGamesLeft = g.freeGamesLeft;
    FreeGamesRequested = g.freeGamesRequested;
    game.FreeGamesWon = g.freeGamesWon;
    LastFreeGamesLeft = g.lastFreeGamesLeft;
    recalled = g.recall;

    for (int reel = 1; reel <= 5; ++reel) {
        RollClass& r = Reel(reel);
        const int16_t at = g.reels[static_cast<size_t>(reel - 1)];
        r.setStartSymbol(at);
        r.setSymbolsToAnimate(0);
        // The column shows what it showed: the slice it was last drawn from,
        // or (for a game saved without it) the one a spin to `at` ends on.
        const auto [entry, slice] = g.drawn[static_cast<size_t>(reel - 1)];
        if (entry != 0) {
            r.setDrawnSlice({entry, slice});
        } else if (g.pattern != 0) {
            r.setDrawnSlice({at == 1 ? r.symbolCount() : static_cast<int16_t>(at - 1), int16_t{1}});
        }
    }
    game.StopPattern = g.pattern;

    // The feature's panel as its settle left it.
    if (game.FreeGamesLeft > 0 || (g.spin && game.FreeGamesLeft >= 0)) {
        FreeGamesPanel(FreeGamesOperation::Set);
        if (FreeGamesRequested) cmdGoPlayFree.visible = false;
    } else if (game.FreeGamesLeft == 0) {
        FreeGamesPanel(FreeGamesOperation::Set);
        FreeGamesPanel(FreeGamesOperation::Show);
    }
    game.DoubUpStake = g.doubleUpOffer;
    cmdDoubleUp.visible = g.doubleUpOffer > 0 && game.FreeGamesLeft == -1;

    if (g.spin) {
        // The game in flight is finished with its own stops: its stake is taken
        // already, its win will be counted once, at its settle.
        spin = g.spin;
        IsReady = false;
        wonFigureShown = false;
        if (game.FreeGamesLeft >= 0) ShowFreeGamesInfo();
        startSpin(*g.spin);
    } else {
        showSettledGame();
        if (g.gamble) doubleUpScreen().Restore(*g.gamble);
    }
    Form_Paint();
}

// The last game as its settle showed it: the lines it won drawn over the
// reels and taking turns with their amounts (no banner, panel or cue).
void Form1::showSettledGame() {
    if (recalled.empty() || game.StopPattern < 1) return;
    const RecalledGame& last = recalled.front();
    // Evaluated as it was played: its lines, bet and multiplier; what the
    // evaluation sets beyond the lines' wins is put back.
    const int16_t lines = game.LinesPlayed, bet = game.BetPerLine, left = game.FreeGamesLeft;
    const int32_t offer = game.DoubUpStake;
    game.LinesPlayed = last.lines;
    game.BetPerLine = last.bet;
    game.FreeGamesLeft = last.free ? int16_t{0} : int16_t{-1};
    Scoring::EvaluateGame(game);
    for (int16_t line = 1; line <= game.LinesPlayed; ++line) {
        if (game.LineWins(line) != 0 && !game.LineBelowScatter(line))
            WinLines::DrawWinLine(winLines, ports_.surface, line);
    }
    show_.restored(game, last.free);
    game.LinesPlayed = lines;
    game.BetPerLine = bet;
    game.FreeGamesLeft = left;
    game.DoubUpStake = offer;
}

MeterReport Form1::meterReport() const {
    MeterReport r;
    for (size_t i = 0; i < frmMeter::kKeys.size(); ++i) {
        const auto v = meters.value(frmMeter::kKeys[i]);
        if (v) {
            r.meters[i] = *v;
        } else if (r.problem.empty()) {
            r.problem = v.error().message();
        }
    }
    const auto games = gamesPlayed(ports_.settings);
    if (games) {
        r.gamesPlayed = *games;
    } else if (r.problem.empty()) {
        r.problem = games.error().message();
    }
    if (game.GameType == kCreditsType) {
        r.credits = game.figures.played;
        // During a double-up the Won figure shows the stake at risk, which is the pending win until it ends.
        r.pendingWin = game.figures.lblWonValue;
        r.stakeInPlay = spin ? spin->stake : 0;
    }
    return r;
}

RecalledGame Form1::settledGame(int32_t total) const {
    (void)total;
    RecalledGame r;
    const SpinRecord s = spin.value_or(SpinRecord{});
    r.number = s.number;
    r.gameType = game.GameType;
    r.lines = game.LinesPlayed;
    r.bet = game.BetPerLine;
    r.free = !s.paid;
    r.creditsBefore = s.creditsBefore;
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= 5; ++reel)
            r.symbols[static_cast<size_t>((row - 1) * 5 + reel - 1)] = Scoring::SymbolAt(game, reel, row);
    }
    for (int line = 1; line <= 9; ++line)
        r.lineWins[static_cast<size_t>(line - 1)] =
            line <= game.LinesPlayed ? game.LineWins(line) : int16_t{0};
    r.scatterPay = game.ScatterPay;
    r.multiplier = s.paid ? int16_t{1} : static_cast<int16_t>(Scoring::kFreeGameMultiplier);
    r.freeGamesAwarded =
        Scoring::CountSymbolInView(game, ScatterSymbol) >= 3 ? Scoring::kFreeGamesAward : int16_t{0};
    return r;
}

void Form1::reportStoreProblem(const StoreError& error, std::string_view what) {
    // Tell the player once per key and kind of problem in a run: the same
    // problem comes back every game, with another amount, and a message box
    // each time would stop auto play.
    if (!toldStoreProblems_.emplace(error.key, error.kind).second) return;
    ports_.boxes.showWarning(std::string(what) + ": " + error.message() + ".\n\n" + error.remedy(),
                             kGameTitle);
}

}  // namespace marroway
