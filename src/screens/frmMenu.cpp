// The player menu model.
#include "screens/frmMenu.h"

#include <cmath>
#include <cstdio>

#include "math/Credits.h"
#include "math/Globals.h"

namespace marroway {

// Carries out the player menu's clicks on the game's money, the game type and the stored options.
// The money and game-type actions check everything first, then ask the host to record the change;
// what follows a successful recording is skipped when it fails. The option handlers go to options
// and autoPlay, do nothing when the one they need is null, and pass each answer to tellNotStored.
// The amount built up by the add and subtract buttons is what AddCredits uses.
frmMenu::frmMenu(GameState& game, frmMeter& meters, MessageBoxes& boxes, MenuHost& host)
    : game_(game), meters_(meters), boxes_(boxes), host_(host) {
    // The main screen starts in the game type it was left in; the options and
    // frames never contradict it.
    followGameType();
    Form_Load();
}

void frmMenu::followGameType() {
    optGType = game_.GameType == kPercentType ? 1 : 0;
    fraCreds.enabled = fraInc.enabled = optGType == 0;
}

void frmMenu::cmdRecall_Click() {
    host_.OpenRecall();
}

void frmMenu::cmdStatistics_Click() {
    host_.OpenStatistics();
}

void frmMenu::cmdMeters_Click() {
    host_.OpenMeters();
}

void frmMenu::Form_Load() {
    creditIncrement = 1000;
}

void frmMenu::optInc_Click(int16_t index) {
    // Other indexes leave both the option and the step unchanged.
    if (index != 1 && index != 2) return;
    optInc = index;
    creditIncrement = index == 1 ? 100 : 1000;
}

void frmMenu::picAdd_Click() {
    // No upper limit applies here; AddCredits refuses an amount that is too large.
    amount += creditIncrement;
}

void frmMenu::picSub_Click() {
    // Keeps the amount from going below zero: at 500 with a step of 1000 it stays 500.
    if (amount >= creditIncrement) amount -= creditIncrement;
}

std::string frmMenu::txtCredits() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", amount);
    return buf;
}

// Money moves in "Credits" only (its frame is disabled otherwise): the
// "Percent" figures are statistics, and the meters must never count them.
void frmMenu::cmdSet_Click() {
    if (game_.GameType == kCreditsType) AddCredits();
}
void frmMenu::cmdClear_Click() {
    if (game_.GameType == kCreditsType) TakeOutCredits();
}
void frmMenu::optGType_Click(int16_t index) {
    ChooseGameType(index);
}

void frmMenu::chkMute_Click() {
    if (options) tellNotStored(options->setMuted(!options->muted()));
}

void frmMenu::sldVolume_Change(int percent) {
    // An unchanged position is dropped, so it causes no write to the store.
    if (options && percent != options->volume()) tellNotStored(options->setVolume(percent));
}

void frmMenu::chkQuickStop_Click() {
    if (options) tellNotStored(options->setQuickStop(!options->quickStop()));
}

void frmMenu::cboAutoGames_Change(int32_t games) {
    if (autoPlay && games != autoPlay->limits().games) tellNotStored(autoPlay->setGames(games));
}

void frmMenu::cboAutoLoss_Change(int32_t credits) {
    if (autoPlay && credits != autoPlay->limits().loss) tellNotStored(autoPlay->setLoss(credits));
}

void frmMenu::cboAutoWin_Change(int32_t factor) {
    if (autoPlay && factor != autoPlay->limits().winFactor) tellNotStored(autoPlay->setWinFactor(factor));
}

void frmMenu::chkAutoFreeGames_Click() {
    if (autoPlay) tellNotStored(autoPlay->setFreeGames(!autoPlay->limits().freeGames));
}

void frmMenu::cboRealityCheck_Click(int minutes) {
    if (options && minutes != options->realityCheckMinutes())
        tellNotStored(options->setRealityCheckMinutes(minutes));
}

void frmMenu::tellNotStored(const StoreResult<>& stored) {
    // The success test comes first because firstTold also records the problem as told. Auto-play
    // failures share that record; without options, every failure is shown.
    if (!stored && (!options || options->firstTold(stored.error())))
        boxes_.showWarning(Message(MessageId::OptionNotKept, {stored.error().said(), stored.error().toDo()}),
                           Message(MessageId::GameTitle));
}

void frmMenu::AddCredits() {
    // Rejects NaN, infinities, negatives and fractions, leaving a whole number for the casts
    // below. Zero passes.
    if (!std::isfinite(amount) || amount < 0 || amount != std::floor(amount)) return;
    const Figures& f = game_.figures;
    // The limit is compared as a double before the cast, since casting a double too large for
    // int64_t is undefined. The sum is then made in 64 bits, so it cannot wrap before fitsCredits
    // sees it.
    if (amount > static_cast<double>(kMaxCredits) || !fitsCredits(f.played + static_cast<int64_t>(amount))) {
        boxes_.showMessage(Message(MessageId::CannotAddCreditsBeyond,
                                   {Message::plain(txtCredits()), Message::number(kMaxCredits)}),
                           Message(MessageId::GameTitle));
        return;
    }
    const auto add = static_cast<int32_t>(amount);
    if (meters_.wouldOverflow("CredIn", add)) {
        boxes_.showMessage(Message(MessageId::CannotAddMeterBeyond,
                                   {Message::plain(txtCredits()), Message::number(kMaxCredits)}),
                           Message(MessageId::GameTitle));
        return;
    }
    // The change is made on a copy and handed to the host, so a refused recording leaves the
    // game's figures untouched by this method.
    Figures after = f;
    after.played += add;
    (void)host_.RecordMoney({add, 0, 0, 0}, after, game_.GameType);
}

void frmMenu::TakeOutCredits() {
    const Figures& f = game_.figures;
    // During a double-up the Won figure is the gamble's stake: its result
    // comes back as the pending win when the gamble ends.
    const bool gambling = host_.DoubleUpRunning();
    // With 500 played and 200 won, the player takes out 700, or 500 while a double-up runs.
    const int32_t pending = gambling ? 0 : f.lblWonValue;
    const int64_t total = int64_t{pending} + f.played;
    if (!fitsCredits(total)) {
        boxes_.showMessage(Message(MessageId::CannotTakeOutBeyond, {Message::number(kMaxCredits)}),
                           Message(MessageId::GameTitle));
        return;
    }
    // The total already contains the pending win, and the win is also counted by itself under
    // "CredWon", so both meters need room.
    if (meters_.wouldOverflow("CredOut", total) || meters_.wouldOverflow("CredWon", pending)) {
        boxes_.showMessage(Message(MessageId::CannotTakeOutMetersBeyond, {Message::number(kMaxCredits)}),
                           Message(MessageId::GameTitle));
        return;
    }
    // Asked after the limit checks, so a yes is not answered with one of those refusals.
    if (!boxes_.askYesNo(Message(MessageId::TakeOutQuestion, {Message::number(total)}),
                         Message(MessageId::GameTitle)))
        return;

    Figures after = f;
    after.played = 0;
    // During a double-up the stake was not part of the total, so it must stay in the figures.
    if (!gambling) after.lblWonValue = 0;
    // On failure the method leaves before the double-up is withdrawn, as the win has not been paid
    // out.
    if (!host_.RecordMoney({0, static_cast<int32_t>(total), 0, pending}, after, game_.GameType)) return;
    host_.WithdrawDoubleUp();
}

void frmMenu::ChooseGameType(int16_t index) {
    if (index != 0 && index != 1) return;
    // Refused before anything is recorded, because the clearing would also wipe the stake in the
    // Won figure.
    if (host_.DoubleUpRunning()) {
        boxes_.showMessage(Message(MessageId::NoGameTypeInDoubleUp), Message(MessageId::GameTitle));
        return;
    }
    // Choosing a game type zeroes the figures. In "Credits" they hold the
    // player's money, which would vanish unrecorded: the player takes it out first.
    const Figures& f = game_.figures;
    // Either figure alone is enough to refuse: 0 played and 50 won gives a message naming 50. In
    // "Percent" the figures are not looked at.
    if (game_.GameType == kCreditsType && (f.played != 0 || f.lblWonValue != 0)) {
        boxes_.showMessage(
            Message(MessageId::TakeOutBeforeGameType, {Message::number(int64_t{f.played} + f.lblWonValue)}),
            Message(MessageId::GameTitle));
        return;
    }
    const int16_t type = index == 0 ? kCreditsType : kPercentType;
    // The option and the frames change only after the recording succeeds, so on failure they still
    // show the type in force.
    if (!host_.RecordGameType(type)) return;
    optGType = index;
    fraCreds.enabled = fraInc.enabled = index == 0;
    // The cleared win can no longer be gambled.
    host_.WithdrawDoubleUp();
}

}  // namespace marroway
