// What the meters and the statistics screens share: black, covering the main
// screen like the recall, the 800 x 600 display scaled to fit, a gold frame
// round it and one Exit that, like Escape and the desktop's close, closes the
// screen once. A screen lists what it shows and draws its own drawings.
#pragma once

#include <QRectF>
#include <QString>
#include <functional>

#include "ui/view/DisplayWindow.h"

namespace marroway {

class ReportWindow : public DisplayWindow {
  public:
    std::vector<Control> controls() const override;

  protected:
    // `exit` closes the screen; the Exit lies at `exitPlace` and says `exitCaption`.
    ReportWindow(const QString& title, const QRectF& exitPlace, const QString& exitCaption,
                 std::function<void()> exit, Art& art, modRes& display, QWidget* parent);

    // The drawings of the frame and the Exit; a screen's own take the ids from kFirstOwnDrawing on.
    enum ReportDrawing { kFrame = 1, kExitButton, kFirstOwnDrawing };
    // Draws the frame and the Exit, and hands the screen's own drawings to
    // drawReport, each in display pixels.
    void drawCustom(QPainter& p, int id, const QRectF& displayRect, const QRect& dirty) final;
    virtual void drawReport(QPainter& /*p*/, int /*id*/, const QRectF& /*displayRect*/) {}
    void closeEvent(QCloseEvent* event) override;

  private:
    QRectF exitPlace_;
    QString exitCaption_;
    std::function<void()> exit_;
    bool exited_ = false;
};

}  // namespace marroway
