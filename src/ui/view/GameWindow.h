// The main screen's window: it covers the screen and shows the 800 x 600
// display of the game scaled to fit and centred, drawn at the device's
// resolution. It shows the main-screen model and forwards clicks to it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/view/Display.h"

namespace marroway {

class Art;
class Form1;
class QtReelSurface;
class modRes;

class GameWindow final : public QWidget {
  public:
    static const QColor kBackground;  // RGB(128, 128, 0)

    GameWindow(Form1& form, Art& art, QtReelSurface& surface, modRes& display);

    // Shows what the model now holds; called after every event and timer.
    void refresh();
    // Runs after every click that reached the model (the shell refreshes all windows).
    void setAfterClick(std::function<void()> hook) { afterClick_ = std::move(hook); }
    void setOnDoubleUp(std::function<void()> hook) { onDoubleUp_ = std::move(hook); }
    void setOnScoreCard(std::function<void()> hook) { onScoreCard_ = std::move(hook); }
    // Runs when the window closes, for whatever reason.

    // The display's scale and its top-left corner in the window.
    double scale() const;
    QPointF origin() const;
    // A point of the window in display pixels, and back.
    QPointF toDisplay(QPointF windowPoint) const;
    QPointF toWindow(QPointF displayPoint) const;

    using Control = DisplayControl;
    std::vector<Control> controls() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QRect deviceRect(const QRectF& displayRect) const;
    QRect reelRect() const;
    void drawReels(QPainter& p, const QRect& dirty);
    void drawArt(QPainter& p, const QString& name, const QRectF& displayRect);
    void drawText(QPainter& p, const QRectF& displayRect, int flags, const QString& text, const QFont& font,
                  QColor colour);
    void drawFreeGamesButton(QPainter& p, const QRectF& displayRect);
    void forward(const std::function<void()>& handler);
    std::string snapshot() const;

    Form1& form_;
    Art& art_;
    QtReelSurface& surface_;
    modRes& display_;
    std::string shown_;
    std::string pressed_;
    bool exposureFilterInstalled_ = false;
    std::function<void()> afterClick_, onDoubleUp_, onScoreCard_;
};

}  // namespace marroway
