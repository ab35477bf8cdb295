// The score card's window: black, covering the main screen, with the card's
// 800 x 600 picture drawn from its model (the evaluation's own pay table and
// scatter pays) scaled like the rest of the game, and the "Exit Scorecard"
// button. Escape does what the button does. A second page shows the nine pay
// lines; a button beside the exit (or P, or an arrow key) turns between them.
#pragma once

#include <functional>

#include "ui/view/DisplayWindow.h"

namespace marroway {

class frmScoreCard;

class ScoreCardWindow final : public DisplayWindow {
  public:
    ScoreCardWindow(frmScoreCard& card, Art& art, modRes& display, QWidget* parent);
    std::vector<Control> controls() const override;
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp

  protected:
    std::vector<DisplayItem> items() const override;
    void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    enum Drawing { kPicture = 1, kExitButton, kPageButton, kLines };
    void drawPicture(QPainter& p);
    void drawLines(QPainter& p);
    // The covering screens' button with the card's caption size.
    void drawCardButton(QPainter& p, const QRectF& displayRect, const QString& caption);

    frmScoreCard& card_;
    bool linesPage_ = false;  // the pay lines show in place of the pay table
};

}  // namespace marroway
