// The free-games panel.
#include "play/FreeGamesInfoPanel.h"

namespace marroway {

void FreeGamesInfoPanel::showBetAndLines(bool visible) {
    for (int i = 1; i <= 5; ++i) {
        c_.cmdBet(i).visible = visible;
        c_.cmdPlayLines(i).visible = visible;
    }
}

void FreeGamesInfoPanel::Apply(FreeGamesOperation operation) {
    ShowFreeGamesInfo();
    switch (operation) {
        case FreeGamesOperation::Set:
            showBetAndLines(false);
            c_.cmdGoPlayFree.visible = true;
            c_.lblFreeInfo.visible = true;
            return;
        case FreeGamesOperation::Show:
            showBetAndLines(true);
            c_.cmdGoPlayFree.visible = false;
            if (game_.FreeGamesWon > 0)
                c_.lblFreeInfoText = std::to_string(game_.FreeGamesWon) + " won in free games";
            return;
        case FreeGamesOperation::Reset:
            showBetAndLines(true);
            c_.cmdGoPlayFree.visible = false;
            c_.lblFreeInfo.visible = false;
            return;
    }
    fatalStop(&boxes_, "Unknown operation " + std::to_string(static_cast<int>(operation)),
              "Problem Encountered");
}

void FreeGamesInfoPanel::ShowFreeGamesInfo() {
    const int16_t left = game_.FreeGamesLeft;
    std::string& text = c_.lblFreeInfoText;
    if (left > 1) {
        text = std::to_string(left) + " free games to go";
    } else if (left == 1) {
        text = "1 free game to go";
    } else if (left == 0) {
        text = "Playing last free game";
    }
    if (game_.FreeGamesWon > 0) text += " - " + std::to_string(game_.FreeGamesWon) + " won in free games";
}

}  // namespace marroway
