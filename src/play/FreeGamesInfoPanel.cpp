// The free-games panel.
#include "play/FreeGamesInfoPanel.h"

namespace marroway {

// Only visibility changes here; `enabled` is left alone, so the chosen lines button is still the
// disabled one when the row comes back.
void FreeGamesInfoPanel::showBetAndLines(bool visible) {
    for (int i = 1; i <= 5; ++i) {
        c_.cmdBet(i).visible = visible;
        c_.cmdPlayLines(i).visible = visible;
    }
}

void FreeGamesInfoPanel::Apply(FreeGamesOperation operation) {
    // Runs before the switch because Show may replace this text with the bare total; with nothing
    // won, the text written here stays.
    ShowFreeGamesInfo();
    switch (operation) {
        case FreeGamesOperation::Set:
            showBetAndLines(false);
            c_.cmdGoPlayFree.visible = true;
            c_.lblFreeInfo.visible = true;
            return;
        // Does not touch `lblFreeInfo.visible`: the total is seen only if an earlier Set showed
        // the label, which is why Form1::apply calls Set and then Show.
        case FreeGamesOperation::Show:
            showBetAndLines(true);
            c_.cmdGoPlayFree.visible = false;
            if (game_.FreeGamesWon > 0)
                say(Message(MessageId::WonInFreeGames, {Message::number(game_.FreeGamesWon)}));
            return;
        case FreeGamesOperation::Reset:
            showBetAndLines(true);
            c_.cmdGoPlayFree.visible = false;
            c_.lblFreeInfo.visible = false;
            return;
    }
    fatalStop(&boxes_, Message(MessageId::UnknownOperation, {Message::number(static_cast<int>(operation))}),
              Message(MessageId::ProblemTitle));
}

void FreeGamesInfoPanel::say(Message text) {
    // The English is made first, since the next line moves `text` away.
    c_.lblFreeInfoText = english(text);
    c_.lblFreeInfoSaid = std::move(text);
}

void FreeGamesInfoPanel::ShowFreeGamesInfo() {
    const int16_t left = game_.FreeGamesLeft;
    // A negative count, as outside the feature, matches no branch below and keeps the text last
    // said.
    Message text = c_.lblFreeInfoSaid;
    if (left > 1) {
        text = Message(MessageId::FreeGamesToGo, {Message::number(left)});
    } else if (left == 1) {
        text = Message(MessageId::OneFreeGameToGo);
    } else if (left == 0) {
        text = Message(MessageId::LastFreeGame);
    }
    // With 3 left and 40 won, the games-to-go message becomes the first part of a combined one
    // ending in the 40.
    if (game_.FreeGamesWon > 0)
        text = Message(MessageId::AndWonInFreeGames,
                       {text, Message(MessageId::WonInFreeGames, {Message::number(game_.FreeGamesWon)})});
    say(std::move(text));
}

}  // namespace marroway
