// The main screen's model: its members and figures, the play cycle from a bet
// to a settled game, the free games, the idle poll that drives the reels, auto
// play and quit. The window only shows this state (through view()) and
// forwards clicks and timer firings to the handlers.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "gamble/doubleUp.h"
#include "math/GameState.h"
#include "platform/Controls.h"
#include "platform/Ports.h"
#include "play/AutoPlayLimits.h"
#include "play/CountUp.h"
#include "play/FreeGamesInfoPanel.h"
#include "play/Navigator.h"
#include "play/PlayCycle.h"
#include "play/SavedGame.h"
#include "play/WinShow.h"
#include "reels/HighResTimer.h"
#include "reels/RollClass.h"
#include "reels/WinLines.h"
#include "reels/clsPayLines.h"
#include "screens/GameRecall.h"
#include "screens/PlayerOptions.h"
#include "screens/frmMenu.h"
#include "screens/frmMeter.h"
#include "screens/frmScoreCard.h"

namespace marroway {

// Everything the main screen shows and the state behind it. The window and
// the tools read it through Form1::view(); only the handlers change it.
struct Form1View {
    explicit Form1View(SettingsStore& store) : meters(store) {}

    // The game as the player holds it and as it is recorded: choices, figures,
    // free games, the double-up offer and a gamble in progress, the game in
    // flight, the reels' places and the recall. A transition (PlayCycle)
    // computes the next value; Form1 records it and then shows it: the fields
    // below that repeat it are only ever set from it (Form1::showState).
    SavedGame state;

    GameState
        game;  // the screen's figures and choices (from `state`), the reels and the last game's evaluation
    bool AutoPlayOn = false;
    bool IsReady = true;    // no game is being played or settled
    bool IsRunning = true;  // false once quit was accepted
    CountUp countUp;
    bool FreeGamesRequested = false;
    int32_t LastFreeGamesLeft = 0;
    frmMeter meters;
    WinLines::State winLines;

    // ---- Controls ----
    Indexed<Control, 5> cmdBet;        // hidden while free games wait
    Indexed<bool, 5> cmdBetSelected;   // shows the yellow face
    Indexed<Control, 5> cmdPlayLines;  // the chosen one is disabled (yellow face)
    Control cmdGoPlayFree{false, true};
    Control cmdDoubleUp{false, true};
    bool wonFigureShown = true;  // the Won figure (game.figures.lblWonValue) shows
    Control lblFreeInfo{false, true};
    std::string lblFreeInfoText;  // in English; the shell shows lblFreeInfoSaid in the player's language
    Message lblFreeInfoSaid;
    bool AutoPlayShowsStop = false;    // the auto play button reads Stop
    Indexed<ImageControl, 18> imgPay;  // pay-line markers beside the reels
    bool closeRequested = false;       // quit accepted: the shell closes every window

    // ---- What the game keeps on record (parts of `state`) ----
    const std::optional<SpinRecord>& spin = state.spin;        // the game in flight: stake taken, stops drawn
    const std::vector<RecalledGame>& recalled = state.recall;  // the last ten games, newest first
    // Why the saved game cannot be read; play waits while it is set.
    std::optional<StoreError> stateUnreadable;
};

class Form1 : private Form1View, private DoubleUpHost, private MenuHost {
  public:
    static constexpr std::array<int16_t, 5> kBets = {1, 2, 5, 10, 20};
    static constexpr std::array<int16_t, 5> kLines = {1, 3, 5, 7, 9};

    explicit Form1(const Ports& ports);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    ~Form1();

    // The state the window shows, read-only.
    const Form1View& view() const { return *this; }

    // ---- Handlers ----
    void Form_Load();
    void Form_Paint();
    void Form_Unload();
    // A click on a hidden or disabled button does nothing.
    void cmdBet_Click(int16_t index);
    void cmdPlayLines_Click(int16_t index);
    void AutoPlay_Click();
    void Command2_Click();
    void QuitCommand_Click();
    void cmdGoPlayFree_Click();
    void cmdDoubleUp_Click();   // the hand-over to the double-up screen
    void cmdScoreCard_Click();  // opens the score card when ready
    void Target_Click();        // a click on the reels: a quick stop, when chosen
    void ToggleMute();          // the key for mute
    // The player menu's own screens, opened while the game is ready.
    void cmdRecall_Click();
    void cmdMeters_Click();
    void cmdStatistics_Click();
    void LowStressPoll_Timer();
    // True while a firing of LowStressPoll would change nothing: no spin to
    // drive, no auto play or free game to start, nothing to reset.
    bool LowStressPollIdle() const;

    // ---- Play cycle ----
    void PlayGame();
    void OnTimer();
    void DoOnEndOfGameAfterDelay();
    void CountUpWins(int32_t credits);
    bool CanPlay() const;
    bool spinning() const { return tickTimer_ && tickTimer_->Enabled; }

    HighResTimer& TickTimer();
    clsPayLines& LineMarkers();
    frmMenu& menu();  // the player menu, created on first use
    bool menuCreated() const { return menu_ != nullptr; }
    bool menuOpen() const { return menu_ && menu_->visible; }
    // The double-up screen, created on first use and then only hidden and shown.
    doubleUp& doubleUpScreen();
    bool doubleUpCreated() const { return doubleUp_ != nullptr; }
    // The double-up screen shows: no game starts and the main screen takes no clicks.
    bool doubleUpOpen() const { return doubleUp_ && doubleUp_->view().visible; }
    // The score card while it is open (each opening makes a new one), else null.
    frmScoreCard* scoreCard() { return scoreCardOpen() ? scoreCard_.get() : nullptr; }
    bool scoreCardOpen() const { return scoreCard_ && !scoreCard_->view().closed; }
    // The game recall while it is open (each opening starts afresh), else null.
    GameRecall* recall() { return recallOpen() ? recall_.get() : nullptr; }
    bool recallOpen() const { return recall_ && !recall_->closed; }
    // The meters screen is open (the shell shows meterReport()).
    bool metersOpen() const { return metersOpen_; }
    // The statistics screen is open (the shell shows the session's and the lifetime's figures).
    bool statisticsOpen() const { return statisticsOpen_; }
    // What the statistics count of the games since the game started; the lifetime's are in saved().
    const SessionStatistics& sessionStatistics() const { return session_; }
    // The covering screens: what is open over the main screen, Escape and quit.
    Navigator& navigator() { return nav_; }
    // The game as it is stored now.
    const SavedGame& saved() const { return state; }
    // The player's session as it stands now: its time counts on between records.
    Session session() const;
    // What the session's result counts as the credits the player holds now.
    int64_t sessionHeld() const { return PlayCycle::heldForSession(state); }
    // What the meters screen shows, read from the store now.
    MeterReport meterReport() const;

    // The player's options (sound, quick stop), read at start-up.
    PlayerOptions& options() { return options_; }
    // Auto play's limits as the player set them, and the one that stopped it
    // last, until the next game starts.
    AutoPlaySettings& autoPlaySettings() { return autoPlaySettings_; }
    const std::optional<AutoPlayStop>& autoPlayStopped() const { return autoPlay_.stopped(); }
    // What shows of the last game's win beyond its lines.
    const WinShow& winShow() const { return show_; }
    WinShow& winShow() { return show_; }
    // Observers: a game has started its spin; a game has been settled.
    std::function<void()> onGameStarted;
    std::function<void()> onGameSettled;

    // ---- Timers (exposed for the shell and tests) ----
    ScreenTimer& lowStressPoll() { return *LowStressPoll; }
    ScreenTimer& endOfGameTimer() { return *tmrEndOfGame; }
    ScreenTimer& countUpTimer() { return *tmrCountUpWins; }
    ScreenTimer& freeGamesTimer() { return *tmrFreeGames; }
    ScreenTimer& repaintTimer() { return *RepaintTimer; }

    // The free-games panel and its text.
    void FreeGamesPanel(FreeGamesOperation operation) { panel_.Apply(operation); }
    void ShowFreeGamesInfo() { panel_.ShowFreeGamesInfo(); }

  private:
    // The steps of PlayGame.
    bool collectPendingWin();
    bool refuseWhenFigureFull(bool paid);
    void QuickStop();
    void startSpin(const SpinRecord& spin);

    // The one way a change reaches the game: stores the meters' amounts and
    // the game `next` in one update, and only then makes `next` the game
    // (showState() shows it). False, after telling the player why, when that
    // cannot be done: `refused` says what does not happen then.
    bool commit(SavedGame next, const frmMeter::Amounts& amounts, const Message& refused);
    // The same, answering why instead of telling it; the game stays as it was on failure.
    StoreResult<> tryCommit(SavedGame& next, const frmMeter::Amounts& amounts);
    // A choice that needs no record of its own (lines, bet, a free-game
    // request): it becomes the game at once and is stored with the next record.
    void keep(SavedGame next);
    // Shows `state`: the figures, choices, free-game fields and the double-up button.
    void showState();
    // Games.ini follows the count recorded with the game.
    void followCount();
    // The number the next game gets.
    int32_t nextGameNumber() const;
    // Where the reels stand (a reel stands where its spin ends) and the slices their columns show.
    void reelsNow(std::array<int16_t, 5>& reels, std::array<std::array<int16_t, 2>, 5>& drawn) const;
    // What the player is told when a settle cannot be recorded: the file, the folder and what to do.
    Message unrecordedSettle(const StoreError& error) const;
    // The game ends: every window closes.
    void endGame();
    StoreResult<frmMeter::Amounts> recordWithGame(const SavedGame& next, const frmMeter::Amounts& amounts);
    // Reads the saved game and continues from it; false (and play waits) when it does not read.
    bool restore();
    void apply(const SavedGame& saved);
    void showSettledGame();
    RecalledGame settledGame() const;

    void DoOnEndOfSpin();
    void tmrEndOfGame_Timer();
    void tmrCountUpWins_Timer();
    void tmrFreeGames_Timer();
    void RepaintTimer_Timer();
    void setAutoPlay(bool on);
    bool tidyDue() const;
    // The session: the counter in milliseconds, the time since the last record
    // (capped), a session begun or continued at the start, and the reality check.
    int64_t counterMs() const;
    int64_t pendingPlayMs() const;
    void beginSession();
    bool realityCheckDue() const;
    // Shows the reality check between games; false when no game is to start now.
    bool realityCheck();
    // The menu's lines on the session.
    Message SessionSummary() const override;
    // Shows "what: why" unless a problem of this key and kind was told before in this run.
    void reportStoreProblem(const StoreError& error, const Message& what);
    // Another screen covers the main screen: its buttons take no clicks.
    bool covered() const { return nav_.covered(); }
    // The double-up's and the menu's ways back.
    bool ReturnFromDoubleUp(int32_t credits) override;
    bool RecordDoubleUp() override;
    void WithdrawDoubleUp() override;
    bool RecordMoney(const frmMeter::Amounts& amounts, const Figures& after, int16_t gameTypeAfter) override;
    bool RecordGameType(int16_t type) override;
    void OpenRecall() override { cmdRecall_Click(); }
    void OpenMeters() override { cmdMeters_Click(); }
    void OpenStatistics() override { cmdStatistics_Click(); }
    bool DoubleUpRunning() const override { return doubleUpOpen(); }
    RollClass& Reel(int reel) { return rollers_[static_cast<size_t>(reel - 1)]; }

    PlayerOptions options_;  // before the ports: every sound goes through it
    Ports ports_;
    AutoPlaySettings autoPlaySettings_{ports_.settings};
    AutoPlayRun autoPlay_;
    // What the player holds, as auto play's loss limit counts it.
    int64_t held() const;
    WinShow show_;
    std::array<RollClass, 5> rollers_;  // animate game.reels
    FreeGamesInfoPanel panel_;
    std::unique_ptr<HighResTimer> tickTimer_;
    std::unique_ptr<clsPayLines> lineMarkers_;
    std::unique_ptr<frmMenu> menu_;
    std::unique_ptr<doubleUp> doubleUp_;
    std::unique_ptr<frmScoreCard> scoreCard_;
    std::unique_ptr<GameRecall> recall_;
    bool metersOpen_ = false;
    bool statisticsOpen_ = false;
    SessionStatistics session_;
    Navigator nav_{[this] { return IsReady; }};
    void attachScreens();
    std::unique_ptr<ScreenTimer> LowStressPoll, tmrEndOfGame, tmrCountUpWins, tmrFreeGames, RepaintTimer;
    bool inPoll_ = false;
    void startSpinSoon();
    int64_t sessionMark_ = 0;  // counterMs() when the session's time was last recorded
    size_t settledReels_ = 0;  // reels 1..n have stopped this spin (they stop in order)
    std::set<std::pair<std::string, StoreError::Kind>> toldStoreProblems_;
};

}  // namespace marroway
