// An arrow beside the menu's amount: a picture that works as a button, by a
// click, by Space or Return with the focus, and with the arrow and page keys
// (up: more, down: less, whichever arrow has the focus).
#pragma once

#include <QLabel>
#include <functional>

#include "ui/view/Keys.h"

namespace marroway {

class AmountArrow final : public QLabel {
  public:
    // `own` is Keys::Action::More or Keys::Action::Less; `act` runs the menu's handler for one.
    AmountArrow(Keys::Action own, std::function<void(Keys::Action)> act, QWidget* parent);
    // "More" or "Less": what a screen reader calls it.
    QString caption() const;
    // As a click on it: refused while it is disabled.
    void press();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Keys::Action own_;
    std::function<void(Keys::Action)> act_;
};

}  // namespace marroway
