// The main screen's model: play cycle, free games, count-up, panel, idle poll.
#include "play/Form1.h"

#include <limits>

#include "math/GameInit.h"
#include "math/Rounding.h"
#include "math/Scoring.h"
#include "play/GamesPlayed.h"

namespace marroway {

namespace {
// Adds without leaving the 32-bit range; false (and no change) when it would.
bool addCredits(int32_t& figure, int32_t amount) {
    const int64_t sum = int64_t{figure} + amount;
    if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) return false;
    figure = static_cast<int32_t>(sum);
    return true;
}
}  // namespace

Form1::Form1(const Ports& ports) : meters(ports.settings), ports_(ports) {
    LowStressPoll = ports.timers.create(50, [this] { LowStressPoll_Timer(); });
    tmrEndOfGame = ports.timers.create(500, [this] { tmrEndOfGame_Timer(); });
    tmrCountUpWins = ports.timers.create(100, [this] { tmrCountUpWins_Timer(); });
    tmrFreeGames = ports.timers.create(800, [this] { tmrFreeGames_Timer(); });
    RepaintTimer = ports.timers.create(20, [this] { RepaintTimer_Timer(); });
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
        menu_ =
            std::make_unique<frmMenu>(game, meters, ports_.boxes, [this] { cmdDoubleUp.visible = false; });
    }
    return *menu_;
}

// ---- Start-up and controls ----

void Form1::Form_Load() {
    Scoring::SetGameType(game, kCreditsType);
    game.ReelVariant = 2;
    game.FreeGamesLeft = -1;
    setAutoPlay(false);
    GameInit::InitGame(game, ports_, layOutGameArea);
    TickTimer().HighResTimerInit(10);
    for (int16_t line = 1; line <= 9; ++line) {
        const int k = clsPayLines::kImgPayIndex[static_cast<size_t>(line - 1)];
        LineMarkers().Add(line, &imgPay(k), Pictures::payEnabled(line), Pictures::payDisabled(line));
        imgPay(k).visible = true;
    }
    LineMarkers().Arrange(0, 108, 384);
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
    if (menu_) menu_->cmdExit_Click();
}

void Form1::cmdBet_Click(int16_t index) {
    if (index < 1 || index > 5) return;
    if (TickTimer().Enabled || !IsReady || CountUpRemaining != 0) return;
    for (int i = 1; i <= 5; ++i) cmdBetSelected(i) = i == index;
    game.BetPerLine = kBets[static_cast<size_t>(index - 1)];
    PlayGame();
}

void Form1::cmdPlayLines_Click(int16_t index) {
    if (index < 1 || index > 5) return;
    if (TickTimer().Enabled || !IsReady) return;
    for (int i = 1; i <= 5; ++i) cmdPlayLines(i).enabled = i != index;
    game.LinesPlayed = kLines[static_cast<size_t>(index - 1)];
    LineMarkers().Show(game.LinesPlayed);
}

void Form1::setAutoPlay(bool on) {
    AutoPlayOn = on;
    AutoPlayShowsStop = on;
}

void Form1::AutoPlay_Click() {
    if (AutoPlayOn) {
        setAutoPlay(false);
        return;
    }
    setAutoPlay(true);
    PlayGame();
}

void Form1::Command2_Click() {
    if (IsReady) menu().show();
}

void Form1::QuitCommand_Click() {
    if (!IsReady) return;
    IsRunning = false;
    closeRequested = true;
    LowStressPoll->disarm();
    Form_Unload();
}

void Form1::cmdGoPlayFree_Click() {
    FreeGamesRequested = true;
    cmdGoPlayFree.visible = false;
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

    if (AutoPlayOn && !ticks.Enabled && CountUpRemaining == 0 && IsReady) PlayGame();
    inPoll_ = false;
}

bool Form1::CanPlay() const {
    return !(tickTimer_ && tickTimer_->Enabled) && CountUpRemaining == 0 && IsReady;
}

// ---- The play cycle ----

void Form1::PlayGame() {
    Figures& f = game.figures;
    const int32_t stake = game.stake();

    if (game.GameType == kCreditsType) {
        // Collect the pending win. A balance that cannot take it keeps it pending.
        const int32_t pending = f.lblWonValue;
        if (addCredits(f.played, pending)) {
            if (const auto won = meters.AddToCreditsWon(pending); !won)
                reportStoreProblem(won.error(),
                                   "The Credits Won meter could not record " + std::to_string(pending));
            f.lblWonValue = 0;
        }
        if (f.played < stake) {
            menu().show();
            setAutoPlay(false);
            return;
        }
    }

    if (TickTimer().Enabled || CountUpRemaining != 0 || !IsReady) return;

    const bool paid = game.FreeGamesLeft < 1;
    if (paid && game.GameType == kPercentType &&
        int64_t{f.played} + stake > std::numeric_limits<int32_t>::max()) {
        // The statistics cannot count another stake; choosing the game type again restarts them.
        setAutoPlay(false);
        ports_.boxes.showMessage(
            "The Played figure is full. Choose the game type again in the menu to restart "
            "the statistics.",
            kTitle);
        return;
    }

    cmdDoubleUp.visible = false;
    if (const auto counted = countGamePlayed(ports_.settings); !counted)
        reportStoreProblem(counted.error(), "This game could not be counted");
    if (paid) FreeGamesPanel("reset");
    IsReady = false;
    lblWonValue.visible = false;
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
    if (game.FreeGamesLeft == 0) game.FreeGamesLeft = -1;
    WinLines::EraseWinLines(winLines, ports_.surface);
    tmrCountUpWins->disarm();
    if (game.FreeGamesLeft != -1) --game.FreeGamesLeft;
    ShowFreeGamesInfo();
    GameInit::DrawStops(game, ports_.random);
    TickTimer().Enabled = true;
    if (onGameStarted) onGameStarted();
}

void Form1::OnTimer() {
    bool moving = false;
    for (int reel = 1; reel <= 5; ++reel) {
        if (game.Reels(reel).Animate(ports_.surface, game.StopPattern)) moving = true;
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
    Scoring::MarkScatters(game, ports_.surface);
    ports_.surface.setDrawWidth(3);

    int32_t total = 0;
    for (int16_t line = 1; line <= game.LinesPlayed; ++line) {
        total += int32_t{game.LineWins(line)} * game.BetPerLine;
        if (game.LineWins(line) != 0 && !game.LineBelowScatter(line)) {
            WinLines::DrawWinLine(winLines, ports_.surface, line);
        }
    }
    if (total > 0) {
        ports_.sound.play(kWinSound);
        CountUpWins(total);
        game.figures.lblWonValue = total;
        lblWonValue.visible = true;
    }
    if (game.FreeGamesLeft >= 0 && LastFreeGamesLeft > 0) game.FreeGamesWon += total;
    if (LastFreeGamesLeft < game.FreeGamesLeft) FreeGamesPanel("set");
    if (game.FreeGamesLeft <= 0) FreeGamesPanel("show");
    LastFreeGamesLeft = game.FreeGamesLeft;
    OfferDoubleUp();
    IsReady = true;
    if (onGameSettled) onGameSettled();
}

void Form1::OfferDoubleUp() {
    cmdDoubleUp.visible = game.DoubUpStake > 0 && game.FreeGamesLeft == -1;
}

// ---- Count-up and repaint ----

void Form1::CountUpWins(int32_t credits) {
    CountUpRemaining = credits;
    CountUpStep = static_cast<int32_t>(roundHalfEven(credits / 10.0));
    if (CountUpStep < 1) CountUpStep = 1;
    tmrCountUpWins->arm();
}

void Form1::tmrCountUpWins_Timer() {
    if (CountUpRemaining == 0) {
        tmrCountUpWins->disarm();
        UpdateReturnPercent(game);
        return;
    }
    if (CountUpRemaining < CountUpStep) CountUpStep = CountUpRemaining;
    // Return keeps counting to its 32-bit limit; beyond it the figure stays full.
    if (!addCredits(game.figures.scored, CountUpStep))
        game.figures.scored = std::numeric_limits<int32_t>::max();
    CountUpRemaining -= CountUpStep;
}

void Form1::RepaintTimer_Timer() {
    for (int reel = 1; reel <= 5; ++reel) game.Reels(reel).repaint(ports_.surface, game.StopPattern);
    WinLines::RedrawWinLines(winLines, ports_.surface);
    Scoring::MarkScatters(game, ports_.surface);
    RepaintTimer->disarm();
}

// ---- Free games ----

void Form1::tmrFreeGames_Timer() {
    tmrFreeGames->disarm();
    PlayGame();
}

void Form1::FreeGamesPanel(std::string_view operation) {
    ShowFreeGamesInfo();
    auto showBetAndLines = [this](bool visible) {
        for (int i = 1; i <= 5; ++i) {
            cmdBet(i).visible = visible;
            cmdPlayLines(i).visible = visible;
        }
    };
    if (operation == "set") {
        showBetAndLines(false);
        cmdGoPlayFree.visible = true;
        lblFreeInfo.visible = true;
    } else if (operation == "show") {
        showBetAndLines(true);
        cmdGoPlayFree.visible = false;
        if (game.FreeGamesWon > 0) lblFreeInfoText = std::to_string(game.FreeGamesWon) + " won in free games";
    } else if (operation == "reset") {
        showBetAndLines(true);
        cmdGoPlayFree.visible = false;
        lblFreeInfo.visible = false;
    } else {
        fatalStop(&ports_.boxes, "Unknown operation " + std::string(operation), "Problem Encountered");
    }
}

void Form1::ShowFreeGamesInfo() {
    const int16_t left = game.FreeGamesLeft;
    if (left > 1) {
        lblFreeInfoText = std::to_string(left) + " free games to go";
    } else if (left == 1) {
        lblFreeInfoText = "1 free game to go";
    } else if (left == 0) {
        lblFreeInfoText = "Playing last free game";
    }
    if (game.FreeGamesWon > 0)
        lblFreeInfoText += " - " + std::to_string(game.FreeGamesWon) + " won in free games";
}

void Form1::reportStoreProblem(const StoreError& error, std::string_view what) {
    // Tell the player once per key and kind of problem in a run: the same
    // problem comes back every game, with another amount, and a message box
    // each time would stop auto play.
    if (!toldStoreProblems_.emplace(error.key, error.kind).second) return;
    ports_.boxes.showMessage(std::string(what) + ": " + error.message(), kTitle);
}

}  // namespace marroway
