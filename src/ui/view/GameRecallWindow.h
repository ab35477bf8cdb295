// The game recall's window: black, full screen, an 800 x 600 picture scaled
// like the score card, titled "Game Recall", with one recalled game drawn
// with the game's own art and the buttons Previous, Next and Exit.
#pragma once

#include <QDialog>

class QPushButton;

namespace marroway {

class Art;
class GameRecall;
class modRes;

class GameRecallWindow final : public QDialog {
  public:
    GameRecallWindow(GameRecall& recall, Art& art, modRes& display, QWidget* parent);
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdExit = nullptr;
    double scale() const;
    QPointF origin() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeButtons();
    void drawPicture(QPainter& p);

    GameRecall& recall_;
    Art& art_;
    modRes& display_;
};

}  // namespace marroway
