// The double-up screen's window: black, full screen, the 800 x 600 display
// scaled like the main screen's. It shows the double-up model and forwards
// the clicks on its choices and "Take Win" to it.
#pragma once

#include <QRectF>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/view/Display.h"

namespace marroway {

class Art;
class doubleUp;
class modRes;

class DoubleUpWindow final : public QWidget {
  public:
    DoubleUpWindow(doubleUp& model, Art& art, modRes& display, QWidget* parent);
    // Shows what the model holds, and shows or hides the window with it.
    void refresh();
    void setAfterClick(std::function<void()> hook) { afterClick_ = std::move(hook); }

    using Control = DisplayControl;
    std::vector<Control> controls() const;
    double scale() const;
    QPointF origin() const;
    QPointF toWindow(QPointF displayPoint) const { return origin() + displayPoint * scale(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void drawArt(QPainter& p, const QString& name, const QRectF& displayRect);
    std::string snapshot() const;

    doubleUp& model_;
    Art& art_;
    modRes& display_;
    std::string pressed_;
    std::string shown_;
    std::function<void()> afterClick_;
};

}  // namespace marroway
