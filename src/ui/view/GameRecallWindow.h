// The game recall's window: black, covering the main screen, with the 800 x 600
// display scaled like the score card, titled "Game Recall", showing one
// recalled game drawn with the game's own art and the buttons Previous, Next
// and Exit. Left or Page Up shows an older game, Right or Page Down a newer
// one, and Escape does what Exit does.
#pragma once

#include <QString>
#include <functional>

#include "ui/view/DisplayWindow.h"

namespace marroway {

class GameRecall;

class GameRecallWindow final : public DisplayWindow {
  public:
    GameRecallWindow(GameRecall& recall, Art& art, modRes& display, QWidget* parent);
    std::vector<Control> controls() const override;
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp
    // A kept guess as the recall writes it ("Red", "Spades"...) in the player's
    // language; empty for a letter that is no guess.
    static QString guessCaption(char code);

  protected:
    std::vector<DisplayItem> items() const override;
    void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    enum Drawing { kFrame = 1, kPreviousButton, kNextButton, kExitButton };

    GameRecall& recall_;
};

}  // namespace marroway
