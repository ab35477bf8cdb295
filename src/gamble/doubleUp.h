// The double-up screen's model: a win risked on a card, colour doubles and suit
// quadruples, at most five guesses, the previous-cards row, the flashing
// "Gamble to Win" panel and the hand-back to the main screen. The window shows
// the state (through view()) and forwards clicks and timer firings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/GambleGuess.h"
#include "math/Globals.h"
#include "math/RandomSource.h"
#include "math/Translatable.h"
#include "platform/Controls.h"
#include "platform/Ports.h"

namespace marroway {

// Where the gamble's result goes: the main screen implements it.
class DoubleUpHost {
  public:
    virtual ~DoubleUpHost() = default;
    // The gamble has ended and the screen is hidden: the main screen counts up
    // `credits` (0 or more, whole) and, in the "Credits" type, holds them as
    // the pending win. Called once per double-up.
    // Answers false when the result could not be recorded: the screen then
    // stays, with "Take Win", until it can.
    virtual bool ReturnFromDoubleUp(int32_t credits) = 0;
    // A card has been drawn for a guess and is not yet shown, or a guess has
    // been resolved: the host stores the double-up as it now stands (record()).
    // False refuses the guess: the card is put back unseen.
    virtual bool RecordDoubleUp() { return true; }
};

// One slot of the previous-cards row.
struct HistorySlot {
    bool visible = false;
    int16_t suit = 0;  // the picture, by suit number, while visible
};

// A double-up in progress as it is stored: enough to bring it back on its
// screen after a restart, a drawn but unresolved card included.
struct DoubleUpRecord {
    int32_t stake = 0;
    int64_t amount = 0;                // the gamble amount now (always whole)
    int32_t guesses = 0;               // guesses resolved in this double-up
    std::vector<RecalledGuess> cards;  // this double-up's guesses and cards, resolved or drawn
    int16_t pendingGuess = -1;         // a guess whose card is drawn but not resolved
    bool pendingOnSuit = false;
    int16_t drawn = -1;                                                   // that card
    std::array<int16_t, 10> row{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // the previous-cards row, -1 empty
    friend bool operator==(const DoubleUpRecord&, const DoubleUpRecord&) = default;
};

// Everything the double-up screen shows and the state behind it.
struct doubleUpView {
    bool visible = false;  // the screen covers the main screen

    // The gamble amount, in double precision; amountBetText() shows it.
    double amount = 0;
    int32_t coun = 0;         // cardTimer ticks since the last guess was resolved
    int32_t fiveTimes = 0;    // guesses resolved in this double-up
    bool flashFlag = false;   // the panel shows its Suit phase
    bool returnFlag = false;  // the last guess lost
    int32_t winFlashTicks = 0;

    // ---- Controls ----
    Control lblSuit{true, true};                      // the panel's phase captions: one shows at a time
    Control lblRedBlack{true, true};                  // (both stand there until the screen is first shown)
    Control lblWin{false, true};                      // "YOU WIN!!!"
    Control red, black, heart, diamond, spade, club;  // the six choices
    Control back;                                     // "Take Win"
    Control backCard;                                 // the card: its back or one face
    Control spadeCard{false, true}, clubCard{false, true}, heartCard{false, true}, diamondCard{false, true};
    Indexed<HistorySlot, 10, 0> Icons;  // previous cards, left to right

    std::string amountBetText() const;  // plain decimal digits
    // The "Gamble to Win" figure: what the phase shown pays on the amount as
    // it stands now, so that caption and figure never disagree, even between
    // the panel's ticks right after a guess.
    std::string lblFlashText() const;
    // The drawn suit while a face shows, else -1 (the back shows).
    int16_t cardShown() const;
};

class doubleUp : private doubleUpView {
  public:
    static constexpr const char* kCaption = MARROWAY_TRANSLATABLE("Caption", "Double Up");
    static constexpr const char* kInstruction =
        MARROWAY_TRANSLATABLE("Caption", "Choose a SUIT, RED/BLACK or TAKE WIN");  // Label3
    static constexpr const char* kHistoryCaption =
        MARROWAY_TRANSLATABLE("Caption", "Previous Cards");  // Label2
    static constexpr const char* kAmountCaption =
        MARROWAY_TRANSLATABLE("Caption", "Gamble Amount");                                           // gamble
    static constexpr const char* kToWinCaption = MARROWAY_TRANSLATABLE("Caption", "Gamble to Win");  // Label1
    static constexpr const char* kSuitCaption = MARROWAY_TRANSLATABLE("Caption", "Suit");
    static constexpr const char* kRedBlackCaption = MARROWAY_TRANSLATABLE("Caption", "Red/Black");
    static constexpr const char* kWinText = MARROWAY_TRANSLATABLE("Caption", "YOU WIN!!!");
    static constexpr int32_t kMostGuesses = 5;

    // Form_Load: the first creation. The panel's timer runs from here on.
    doubleUp(TimerFactory& timers, SoundPlayer& sound, RandomSource& random, DoubleUpHost& host);
    doubleUp(const doubleUp&) = delete;
    doubleUp& operator=(const doubleUp&) = delete;
    ~doubleUp();

    const doubleUpView& view() const { return *this; }

    // The hand-over from the main screen: the stake becomes the gamble amount
    // and the screen shows. Nothing else is reset.
    void Enter(int32_t stake);
    // The double-up in progress as it stands (valid while the screen shows).
    DoubleUpRecord record() const;
    // Brings a stored double-up back on its screen; a drawn card is shown and
    // resolved as it would have been.
    void Restore(const DoubleUpRecord& saved);

    // ---- Handlers ----
    // A click on a hidden or disabled button, or while the screen is hidden, does nothing.
    void spade_Click() { GambleOnSuit(Suits::kSpades); }
    void club_Click() { GambleOnSuit(Suits::kClubs); }
    void heart_Click() { GambleOnSuit(Suits::kHearts); }
    void diamond_Click() { GambleOnSuit(Suits::kDiamonds); }
    void red_Click() { GambleOnColour(Suits::kRed); }
    void black_Click() { GambleOnColour(Suits::kBlack); }
    void back_Click();  // "Take Win"
    void suitColourFlash_Timer();
    void timerWin_Timer();
    void cardTimer_Timer();
    // The program is closing: the timers stop and the screen hides.
    void Form_Unload();

    // ---- Timers (exposed for the shell and tests) ----
    ScreenTimer& suitColourFlash() { return *suitColourFlash_; }
    ScreenTimer& timerWin() { return *timerWin_; }
    ScreenTimer& cardTimer() { return *cardTimer_; }
    // True from a guess until its card has been drawn and resolved (500 ms).
    bool revealing() const { return pendingGuess_ >= 0; }

  private:
    void GambleOnSuit(int16_t suit);
    void GambleOnColour(int16_t colour);
    void Gamble(int16_t guess, bool onSuit);
    void ResolveGuess();
    void DisableChoices();
    void EnableChoices();
    int16_t DrawCard();
    void ShowCardFace(int16_t suit);
    void ShowCardBack();
    void AddPreviousCard(int16_t suit);
    void ReturnToGame();
    void refreshFlash();
    Control& card(int16_t suit);

    SoundPlayer& sound_;
    RandomSource& random_;
    DoubleUpHost& host_;
    std::unique_ptr<ScreenTimer> suitColourFlash_, timerWin_, cardTimer_;
    int16_t drawn_ = -1;         // the suit of the card on the table
    int16_t pendingGuess_ = -1;  // a guess waiting for its reveal
    bool pendingOnSuit_ = false;
    int32_t stake_ = 0;
    std::vector<RecalledGuess> cards_;  // this double-up's guesses so far
};

}  // namespace marroway
