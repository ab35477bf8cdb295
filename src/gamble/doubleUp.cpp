// The double-up model.
#include "gamble/doubleUp.h"

#include <algorithm>
#include <cstdio>

#include "math/Credits.h"
#include "math/Rounding.h"
#include "platform/Constants.h"

namespace marroway {

namespace {
std::string plainDigits(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
}

bool takesClicks(const Control& c) {
    return c.visible && c.enabled;
}

// A guess is offered only while its win stays a 32-bit credit amount.
bool winFits(double amount, int multiplier) {
    return amount * multiplier <= static_cast<double>(kMaxCredits);
}
}  // namespace

std::string doubleUpView::amountBetText() const {
    return plainDigits(amount);
}

std::string doubleUpView::lblFlashText() const {
    return plainDigits(amount * Gamble::multiplier(lblSuit.visible));
}

int16_t doubleUpView::cardShown() const {
    const Control* faces[] = {&spadeCard, &clubCard, &heartCard, &diamondCard};
    for (int16_t suit = 0; suit < 4; ++suit) {
        if (faces[suit]->visible) return suit;
    }
    return -1;
}

doubleUp::doubleUp(TimerFactory& timers, SoundPlayer& sound, RandomSource& random, DoubleUpHost& host)
    : sound_(sound), random_(random), host_(host) {
    using namespace Durations;
    suitColourFlash_ = timers.create(kSuitColourFlashMs, [this] { suitColourFlash_Timer(); });
    timerWin_ = timers.create(kWinFlashMs, [this] { timerWin_Timer(); });
    cardTimer_ = timers.create(kCardRevealMs, [this] { cardTimer_Timer(); });
    suitColourFlash_->arm();
}

doubleUp::~doubleUp() = default;

void doubleUp::Enter(int32_t stake) {
    amount = stake;
    stake_ = stake;
    cards_.clear();
    // The panel shows the phase it is in with this amount, not a figure left
    // from the last double-up or from the screen's creation.
    refreshFlash();
    EnableChoices();
    visible = true;
}

// ---- The guesses ----

void doubleUp::GambleOnSuit(int16_t suit) {
    Control* buttons[] = {&spade, &club, &heart, &diamond};
    if (!visible || !takesClicks(*buttons[suit])) return;
    Gamble(suit, true);
}

void doubleUp::GambleOnColour(int16_t colour) {
    if (!visible || !takesClicks(colour == Suits::kRed ? red : black)) return;
    Gamble(colour, false);
}

// The card is drawn and shown at once; cardTimer's first period is the
// reveal, after which the guess is resolved and four more ticks follow.
// The card is drawn and stored before it is shown: a restart resolves the
// same card.
void doubleUp::Gamble(int16_t guess, bool onSuit) {
    DisableChoices();
    returnFlag = false;
    drawn_ = DrawCard();
    pendingGuess_ = guess;
    pendingOnSuit_ = onSuit;
    cards_.push_back({Gamble::guessCode(guess, onSuit), drawn_});
    if (!host_.RecordDoubleUp()) {
        cards_.pop_back();
        pendingGuess_ = -1;
        drawn_ = -1;
        EnableChoices();
        return;
    }
    ShowCardFace(drawn_);
    cardTimer_->arm();
}

DoubleUpRecord doubleUp::record() const {
    DoubleUpRecord r;
    r.stake = stake_;
    r.amount = static_cast<int64_t>(amount);
    r.guesses = fiveTimes;
    r.cards = cards_;
    r.pendingGuess = pendingGuess_;
    r.pendingOnSuit = pendingOnSuit_;
    r.drawn = pendingGuess_ >= 0 ? drawn_ : int16_t{-1};
    for (int i = 0; i <= 9; ++i)
        r.row[static_cast<size_t>(i)] = Icons(i).visible ? Icons(i).suit : int16_t{-1};
    return r;
}

void doubleUp::Restore(const DoubleUpRecord& saved) {
    stake_ = saved.stake;
    amount = static_cast<double>(saved.amount);
    fiveTimes = saved.guesses;
    cards_ = saved.cards;
    for (int i = 0; i <= 9; ++i) {
        const int16_t suit = saved.row[static_cast<size_t>(i)];
        Icons(i) = HistorySlot{suit >= 0, suit >= 0 ? suit : int16_t{0}};
    }
    refreshFlash();
    visible = true;
    if (saved.pendingGuess >= 0 && saved.drawn >= 0) {
        DisableChoices();
        returnFlag = false;
        drawn_ = saved.drawn;
        pendingGuess_ = saved.pendingGuess;
        pendingOnSuit_ = saved.pendingOnSuit;
        ShowCardFace(drawn_);
        cardTimer_->arm();
    } else if (saved.amount == 0 || saved.guesses >= kMostGuesses) {
        // The last guess was resolved and ended the double-up: its card and
        // result show out their ticks, then the game goes back, as without the restart.
        DisableChoices();
        returnFlag = saved.amount == 0;
        pendingGuess_ = -1;
        coun = 0;
        ShowCardFace(saved.cards.empty() ? int16_t{0} : saved.cards.back().card);
        cardTimer_->arm();
    } else {
        ShowCardBack();
        EnableChoices();
    }
}

void doubleUp::ResolveGuess() {
    const bool onSuit = pendingOnSuit_;
    const bool won = Gamble::guessWins(pendingGuess_, onSuit, drawn_);
    pendingGuess_ = -1;
    AddPreviousCard(drawn_);
    coun = 0;
    ++fiveTimes;
    if (won) {
        timerWin_->arm();
        amount *= Gamble::multiplier(onSuit);
        sound_.play(Sound::DoubleUpWin);
    } else {
        returnFlag = true;
        amount = 0;
        sound_.play(Sound::DoubleUpLose);
    }
    host_.RecordDoubleUp();  // a failure keeps the drawn card stored: a restart resolves it the same
    cardTimer_->arm();       // already running: the result's ticks follow on
}

// One uniform draw from the game's generator, which was seeded once when the
// game started: the card cannot be foretold from the clock, and each suit has
// the same chance.
int16_t doubleUp::DrawCard() {
    return Suits::fromDraw(random_.next());
}

void doubleUp::DisableChoices() {
    back.visible = false;
    for (Control* c : {&red, &black, &heart, &diamond, &spade, &club}) c->enabled = false;
}

void doubleUp::EnableChoices() {
    back.visible = true;
    for (Control* c : {&red, &black}) c->enabled = winFits(amount, Gamble::multiplier(false));
    for (Control* c : {&heart, &diamond, &spade, &club})
        c->enabled = winFits(amount, Gamble::multiplier(true));
}

Control& doubleUp::card(int16_t suit) {
    Control* faces[] = {&spadeCard, &clubCard, &heartCard, &diamondCard};
    return *faces[suit];
}

void doubleUp::ShowCardFace(int16_t suit) {
    backCard.visible = false;
    card(suit).visible = true;
}

void doubleUp::ShowCardBack() {
    for (int16_t suit = 0; suit < 4; ++suit) card(suit).visible = false;
    backCard.visible = true;
}

// The first ten cards fill the row from the left; after that every card
// enters at the left and the oldest drops off the right.
void doubleUp::AddPreviousCard(int16_t suit) {
    if (!Icons(9).visible) {
        for (int i = 0; i <= 9; ++i) {
            if (!Icons(i).visible) {
                Icons(i) = HistorySlot{true, suit};
                return;
            }
        }
    }
    for (int i = 9; i >= 1; --i) Icons(i) = Icons(i - 1);
    Icons(0) = HistorySlot{true, suit};
}

// ---- Timers ----

void doubleUp::cardTimer_Timer() {
    if (revealing()) {
        ResolveGuess();
        return;
    }
    ++coun;
    if (coun <= 3) return;
    cardTimer_->disarm();
    ShowCardBack();
    EnableChoices();
    if (fiveTimes == kMostGuesses || returnFlag) ReturnToGame();
}

void doubleUp::refreshFlash() {
    lblSuit.visible = flashFlag;
    lblRedBlack.visible = !flashFlag;
}

void doubleUp::suitColourFlash_Timer() {
    flashFlag = !flashFlag;
    refreshFlash();
}

void doubleUp::timerWin_Timer() {
    lblWin.visible = !lblWin.visible;
    if (winFlashTicks <= 4) {
        ++winFlashTicks;
    } else {
        timerWin_->disarm();
        winFlashTicks = 0;
    }
}

// ---- Leaving ----

void doubleUp::back_Click() {
    if (!visible || !takesClicks(back)) return;
    ReturnToGame();
}

void doubleUp::ReturnToGame() {
    if (!visible) return;
    // The choices keep a win inside the 32-bit range; the bound here only
    // makes sure a figure can never wrap.
    const int64_t whole = roundHalfEven(std::min(amount, static_cast<double>(kMaxCredits)));
    visible = false;
    if (!host_.ReturnFromDoubleUp(static_cast<int32_t>(std::clamp<int64_t>(whole, 0, kMaxCredits)))) {
        // Not recorded: only "Take Win" stays, for when the store writes again.
        visible = true;
        DisableChoices();
        back.visible = true;
        return;
    }
    fiveTimes = 0;
}

void doubleUp::Form_Unload() {
    suitColourFlash_->disarm();
    timerWin_->disarm();
    cardTimer_->disarm();
    visible = false;
}

}  // namespace marroway
