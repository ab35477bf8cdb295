// The player menu: the amount to add with its arrows and increment, adding and
// taking out credits (recorded in the meters), and the choice of game type.
//
// Credits are never wrapped: "Add Credits" that would take the balance or the
// Credits In meter outside the 32-bit range, and a take-out whose total or
// meters would leave it, are refused with a message and change nothing. A
// money operation the meters cannot record (unreadable value, failed write)
// does not happen: the host tells the player why, every time. Choosing a game
// type applies it again even when it is already selected: the window only
// reports changes.
//
// While a double-up runs, the Won figure shows its stake, which is not a
// pending win: "Take Out Credits" takes out the balance alone, and the game
// type cannot be changed (the gamble's result must have a game to return to).
#pragma once

#include <cstdint>
#include <string>

#include "math/GameState.h"
#include "platform/Controls.h"
#include "platform/Ports.h"
#include "screens/AutoPlaySettings.h"
#include "screens/PlayerOptions.h"
#include "screens/frmMeter.h"

namespace marroway {

// What the menu reaches of the main screen beyond the shared figures.
class MenuHost {
  public:
    virtual ~MenuHost() = default;
    // The win the double-up was offered for has left the Won figure: the
    // offer goes (button hidden, stake zeroed).
    virtual void WithdrawDoubleUp() = 0;
    // A double-up is running.
    virtual bool DoubleUpRunning() const = 0;
    // Open the game recall, the meters and the statistics screen, when the game is ready.
    virtual void OpenRecall() {}
    virtual void OpenMeters() {}
    virtual void OpenStatistics() {}
    // The player's session as the menu's Records section shows it (empty: none).
    virtual Message SessionSummary() const { return Message::plain({}); }
    // Records a money operation before it happens: the meters get the amounts
    // (CredIn, CredOut, CredPlayed, CredWon) and the saved game the figures and
    // game type it will leave, in one update. False when that could not be
    // stored; the host has told the player why, and nothing may change.
    // Once stored, the host's game holds those figures and that game type.
    virtual bool RecordMoney(const frmMeter::Amounts& amounts, const Figures& after,
                             int16_t gameTypeAfter) = 0;
    // Records a game type chosen (again or anew) before it applies: its
    // figures start at 0. False, after telling the player why, when that
    // could not be stored; once stored, the host's game is in that type.
    virtual bool RecordGameType(int16_t type) = 0;
};

class frmMenu {
  public:
    frmMenu(GameState& game, frmMeter& meters, MessageBoxes& boxes, MenuHost& host);

    void Form_Load();  // first creation: creditIncrement = 1000
    void show() { visible = true; }
    void optInc_Click(int16_t index);  // 1: 100, 2: 1000
    void picAdd_Click();
    void picSub_Click();
    void cmdSet_Click();                 // "Add Credits"
    void cmdClear_Click();               // "Take Out Credits"
    void optGType_Click(int16_t index);  // 0: "Credits", 1: "Percent"
    void cmdExit_Click() { visible = false; }
    // Shows the game type the game is in (after a restart restored it).
    void followGameType();
    // The player menu's own section below its controls: the game recall, the
    // meters and the statistics, opened while the main screen is ready.
    void cmdRecall_Click();
    void cmdMeters_Click();
    void cmdStatistics_Click();
    // The session's figures in the Records section, and the reality check's interval there.
    Message sessionSummary() const { return host_.SessionSummary(); }
    void cboRealityCheck_Click(int minutes);

    // The options section below the controls above: the sound and quick
    // stop. Shown when the main screen has handed its options over.
    PlayerOptions* options = nullptr;
    void chkMute_Click();  // mutes or unmutes
    void sldVolume_Change(int percent);
    void chkQuickStop_Click();  // turns quick stop on or off

    // The auto-play section: the limits at which auto play stops by itself.
    // Shown when the main screen has handed its limits over. A value that is
    // not one of AutoPlayLimits' choices changes nothing.
    AutoPlaySettings* autoPlay = nullptr;
    void cboAutoGames_Change(int32_t games);   // 0: until stopped
    void cboAutoLoss_Change(int32_t credits);  // 0: off
    void cboAutoWin_Change(int32_t factor);    // 0: off
    void chkAutoFreeGames_Click();             // stop when free games are won, or not

    // The amount as the label txtCredits shows it: plain decimal digits.
    std::string txtCredits() const;

    // State of the window.
    bool visible = false;
    int32_t creditIncrement = 1000;
    double amount = 1000;  // amount to add; whole and never below 0
    int16_t optGType = 0;  // selected game-type option
    int16_t optInc = 2;    // selected increment option
    Control fraCreds;      // enabled in "Credits" only, with everything inside
    Control fraInc;

  private:
    void AddCredits();
    void TakeOutCredits();
    void ChooseGameType(int16_t index);
    void tellNotStored(const StoreResult<>& stored);

    GameState& game_;
    frmMeter& meters_;
    MessageBoxes& boxes_;
    MenuHost& host_;
};

}  // namespace marroway
