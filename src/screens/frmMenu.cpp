// The player menu model.
#include "screens/frmMenu.h"

#include <cmath>
#include <cstdio>

#include "math/Credits.h"
#include "math/Globals.h"

namespace marroway {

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

void frmMenu::cmdMeters_Click() {
    host_.OpenMeters();
}

void frmMenu::Form_Load() {
    creditIncrement = 1000;
}

void frmMenu::optInc_Click(int16_t index) {
    if (index != 1 && index != 2) return;
    optInc = index;
    creditIncrement = index == 1 ? 100 : 1000;
}

void frmMenu::picAdd_Click() {
    amount += creditIncrement;
}

void frmMenu::picSub_Click() {
    if (amount >= creditIncrement) amount -= creditIncrement;
}

std::string frmMenu::txtCredits() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", amount);
    return buf;
}

void frmMenu::cmdSet_Click() {
    AddCredits();
}
void frmMenu::cmdClear_Click() {
    TakeOutCredits();
}
void frmMenu::optGType_Click(int16_t index) {
    ChooseGameType(index);
}

void frmMenu::chkMute_Click() {
    if (options) tellNotStored(options->setMuted(!options->muted()));
}

void frmMenu::sldVolume_Change(int percent) {
    if (options && percent != options->volume()) tellNotStored(options->setVolume(percent));
}

void frmMenu::chkQuickStop_Click() {
    if (options) tellNotStored(options->setQuickStop(!options->quickStop()));
}

void frmMenu::cboRealityCheck_Click(int minutes) {
    if (options && minutes != options->realityCheckMinutes())
        tellNotStored(options->setRealityCheckMinutes(minutes));
}

void frmMenu::tellNotStored(const StoreResult<>& stored) {
    if (!stored && (!options || options->firstTold(stored.error())))
        boxes_.showWarning("The option holds until the game closes, but it could not be kept: " +
                               stored.error().message() + ".\n\n" + stored.error().remedy(),
                           kGameTitle);
}

void frmMenu::AddCredits() {
    if (!std::isfinite(amount) || amount < 0 || amount != std::floor(amount)) return;
    const Figures& f = game_.figures;
    const std::string refused = "Cannot add " + txtCredits() + " credits: ";
    if (amount > static_cast<double>(kMaxCredits) || !fitsCredits(f.played + static_cast<int64_t>(amount))) {
        boxes_.showMessage(refused + "the credits would go beyond " + std::to_string(kMaxCredits) + ".",
                           kGameTitle);
        return;
    }
    const auto add = static_cast<int32_t>(amount);
    if (meters_.wouldOverflow("CredIn", add)) {
        boxes_.showMessage(
            refused + "the Credits In meter would go beyond " + std::to_string(kMaxCredits) + ".",
            kGameTitle);
        return;
    }
    Figures after = f;
    after.played += add;
    (void)host_.RecordMoney({add, 0, 0, 0}, after, game_.GameType);
}

void frmMenu::TakeOutCredits() {
    const Figures& f = game_.figures;
    // During a double-up the Won figure is the gamble's stake: its result
    // comes back as the pending win when the gamble ends.
    const bool gambling = host_.DoubleUpRunning();
    const int32_t pending = gambling ? 0 : f.lblWonValue;
    const int64_t total = int64_t{pending} + f.played;
    const std::string refused = "Cannot take out the credits: ";
    if (!fitsCredits(total)) {
        boxes_.showMessage(
            refused + "credits and win together go beyond " + std::to_string(kMaxCredits) + ".", kGameTitle);
        return;
    }
    if (meters_.wouldOverflow("CredOut", total) || meters_.wouldOverflow("CredWon", pending)) {
        boxes_.showMessage(refused + "the meters would go beyond " + std::to_string(kMaxCredits) + ".",
                           kGameTitle);
        return;
    }
    if (!boxes_.askYesNo("taking out Credits to the amount of " + std::to_string(total), kGameTitle)) return;

    Figures after = f;
    after.played = 0;
    if (!gambling) after.lblWonValue = 0;
    if (!host_.RecordMoney({0, static_cast<int32_t>(total), 0, pending}, after, game_.GameType)) return;
    host_.WithdrawDoubleUp();
}

void frmMenu::ChooseGameType(int16_t index) {
    if (index != 0 && index != 1) return;
    if (host_.DoubleUpRunning()) {
        boxes_.showMessage("The game type cannot change during a double-up. Finish the double-up first.",
                           kGameTitle);
        return;
    }
    // Choosing a game type zeroes the figures. In "Credits" they hold the
    // player's money, which would vanish unrecorded: the player takes it out first.
    const Figures& f = game_.figures;
    if (game_.GameType == kCreditsType && (f.played != 0 || f.lblWonValue != 0)) {
        boxes_.showMessage("Take out the credits before choosing a game type: the " +
                               std::to_string(int64_t{f.played} + f.lblWonValue) +
                               " credits and the win would be lost.",
                           kGameTitle);
        return;
    }
    const int16_t type = index == 0 ? kCreditsType : kPercentType;
    if (!host_.RecordGameType(type)) return;
    optGType = index;
    fraCreds.enabled = fraInc.enabled = index == 0;
    // The cleared win can no longer be gambled.
    host_.WithdrawDoubleUp();
}

}  // namespace marroway
