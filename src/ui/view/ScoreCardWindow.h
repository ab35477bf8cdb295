// The score card's window: black, full screen, with the card's 800 x 600
// picture drawn from its model (the evaluation's own pay table and scatter
// pays) scaled like the rest of the game, and the "Exit Scorecard" button.
#pragma once

#include <QDialog>

class QPushButton;

namespace marroway {

class Art;
class frmScoreCard;
class modRes;

class ScoreCardWindow final : public QDialog {
  public:
    ScoreCardWindow(frmScoreCard& card, Art& art, modRes& display, QWidget* parent);
    QPushButton* command2() const { return command2_; }
    // The picture's place and scale in the window.
    double scale() const;
    QPointF origin() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void placeButton();
    void drawPicture(QPainter& p);

    frmScoreCard& card_;
    Art& art_;
    modRes& display_;
    QPushButton* command2_ = nullptr;
};

}  // namespace marroway
