// The free-games panel of the main screen: the text of the games to go and
// the feature's total, the free-game button, and the bet and line buttons,
// which hide while free games wait.
#pragma once

#include <cstdint>
#include <string>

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
    Message& lblFreeInfoSaid;
};

// The panel's operations, the game's "set", "show" and "reset": free games
// wait (bet and line buttons hidden, the free-game button and the text shown);
// the feature is over (buttons back, the total won); a paid game starts (the
// text hidden).
enum class FreeGamesOperation : uint8_t { Set, Show, Reset };

class FreeGamesInfoPanel {
  public:
    FreeGamesInfoPanel(const GameState& game, FreeGamesControls controls, MessageBoxes& boxes)
        : game_(game), c_(controls), boxes_(boxes) {}

    // Writes the text, then shows and hides as the operation says. A value
    // outside the enumeration is a broken contract: the fatal box.
    void Apply(FreeGamesOperation operation);
    // The games to go, and the total won in free games when there is one.
    void ShowFreeGamesInfo();

  private:
    void showBetAndLines(bool visible);
    // Shows the text, and keeps its English beside it.
    void say(Message text);

    const GameState& game_;
    FreeGamesControls c_;
    MessageBoxes& boxes_;
};

}  // namespace marroway
