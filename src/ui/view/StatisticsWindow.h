// The statistics screen: black, covering the main screen like the recall, the
// 800 x 600 display scaled to fit. It shows the session's credits over its
// games, the session's and the lifetime's wins by band beside the game's exact
// shares, the return against the exact return with its 95 % interval, the
// biggest win and the longest run without a win. Exit or Escape closes it.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "play/PlayStatistics.h"
#include "ui/view/ReportWindow.h"

namespace marroway {

// What the screen shows, taken when it opens.
struct StatisticsReport {
    SessionStatistics session;
    PlayTally lifetime;
    std::optional<std::string> lifetimeProblem;  // the lifetime figures do not read: why
};

class StatisticsWindow final : public ReportWindow {
  public:
    // `exit` closes the screen (its Exit, Escape and the desktop's close).
    StatisticsWindow(StatisticsReport report, std::function<void()> exit, Art& art, modRes& display,
                     QWidget* parent);
    std::vector<ReadableItem> readable() const override;  // in ReadableScreens.cpp
    // What a screen reader reads of each plot, and the table as text.
    QString creditsText() const;
    QString bandsText() const;
    QString tableText() const;

  protected:
    std::vector<DisplayItem> items() const override;
    void drawReport(QPainter& p, int id, const QRectF& displayRect) override;

  private:
    enum Drawing { kCreditsDrawing = kFirstOwnDrawing, kBandsDrawing };
    void drawCredits(QPainter& p, const QRectF& r) const;
    void drawBands(QPainter& p, const QRectF& r) const;

    StatisticsReport report_;
};

}  // namespace marroway
