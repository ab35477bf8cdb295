// The free-games panel of the main screen: the text of the games to go and
// the feature's total, the free-game button, and the bet and line buttons,
// which hide while free games wait.
#pragma once

#include <string>
#include <string_view>

#include "math/GameState.h"
#include "platform/Controls.h"
#include "platform/Ports.h"

namespace marroway {

// The main screen's controls that the panel drives.
struct FreeGamesControls {
    Indexed<Control, 5>& cmdBet;
    Indexed<Control, 5>& cmdPlayLines;
    Control& cmdGoPlayFree;
    Control& lblFreeInfo;
    std::string& lblFreeInfoText;
};

class FreeGamesInfoPanel {
  public:
    FreeGamesInfoPanel(const GameState& game, FreeGamesControls controls, MessageBoxes& boxes)
        : game_(game), c_(controls), boxes_(boxes) {}

    // "set": free games wait (bet and line buttons hidden, the free-game button
    // and the text shown); "show": the feature is over (buttons back, the
    // total won); "reset": a paid game starts (the text hidden). Any other
    // operation is a broken contract: the fatal box.
    void Apply(std::string_view operation);
    // The games to go, and the total won in free games when there is one.
    void ShowFreeGamesInfo();

  private:
    void showBetAndLines(bool visible);

    const GameState& game_;
    FreeGamesControls c_;
    MessageBoxes& boxes_;
};

}  // namespace marroway
