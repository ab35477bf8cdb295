// The meters screen.
#include "ui/view/MetersWindow.h"

#include <QCoreApplication>

#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

namespace marroway {

using namespace Layout::Meters;

// The report is copied into report_, so the screen keeps the figures it was opened with, even if
// the caller's report changes or goes away.
MetersWindow::MetersWindow(const MeterReport& report, std::function<void()> exit, Art& art, modRes& display,
                           QWidget* parent)
    : ReportWindow(QCoreApplication::translate("Meters", "Meters"), kExit,
                   QCoreApplication::translate("Meters", "Exit"), std::move(exit), art, display, parent),
      report_(report) {}

// Builds the whole list afresh from report_ at each call. text() reads the same list, so a row
// added here appears in both.
std::vector<DisplayItem> MetersWindow::items() const {
    std::vector<DisplayItem> all;
    const MeterReport& r = report_;
    const QColor text = Palette::kRecallText, gold = Palette::kGold;
    const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    all.push_back(DisplayItem::drawing(kFrame, QRectF(QPointF(0, 0), Layout::kDisplay)));
    all.push_back(DisplayItem::text(kTitle, Qt::AlignCenter, QCoreApplication::translate("Meters", "Meters"),
                                    DisplayFont{30, true}, gold));

    // The lambda holds row by reference: each call puts a caption and its value on the same row,
    // then moves down, so the order of the calls is the order on the screen.
    int row = 0;
    const auto line = [&](const QString& caption, qint64 value, QColor colour) {
        all.push_back(DisplayItem::text(captionRow(row), left, caption, DisplayFont{17, false}, colour));
        all.push_back(
            DisplayItem::text(valueRow(row), right, QString::number(value), DisplayFont{17, true}, colour));
        ++row;
    };
    line(QCoreApplication::translate("Meters", "Credits In"), r.meters[0], text);
    line(QCoreApplication::translate("Meters", "Credits Out"), r.meters[1], text);
    line(QCoreApplication::translate("Meters", "Credits Played"), r.meters[2], text);
    line(QCoreApplication::translate("Meters", "Credits Won"), r.meters[3], text);
    line(QCoreApplication::translate("Meters", "Games Played"), r.gamesPlayed, text);
    // The five lines above took rows 0 to 4; row 5 stays empty and the account starts at row 6.
    ++row;  // a gap before the account
    line(QCoreApplication::translate("Meters", "In - Out - Played + Won"), r.accounted(), gold);
    line(QCoreApplication::translate("Meters", "Credits"), r.credits, gold);
    line(QCoreApplication::translate("Meters", "Win to collect (into Credits Won when collected)"),
         r.pendingWin, text);
    line(QCoreApplication::translate("Meters", "Stake of the game in play (in Credits Played)"),
         r.stakeInPlay, text);

    QString verdict;
    QColor colour = Palette::kRight;
    // A problem is tested first, so figures that could not be read get no verdict on whether they
    // agree. The rows above are still listed in that case.
    if (!r.problem.empty()) {
        verdict = QCoreApplication::translate("Meters", "The meters cannot be read: ") +
                  QString::fromStdString(r.problem);
        colour = Palette::kWrong;
    } else if (r.agrees()) {
        verdict = QCoreApplication::translate(
            "Meters", "The meters agree: In - Out - Played + Won equals the credits.");
    } else {
        // The difference is signed: 60 accounted for against 55 credits shows 5, against 65 it
        // shows -5. The number goes in after translation, so a translation can place %1 where its
        // grammar needs it.
        verdict =
            QCoreApplication::translate(
                "Meters", "The meters do not agree: In - Out - Played + Won differs from the credits by %1.")
                .arg(r.accounted() - r.credits);
        colour = Palette::kWrong;
    }
    all.push_back(DisplayItem::text(kVerdict, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, verdict,
                                    DisplayFont{17, true}, colour));
    return all;
}

// A caption and its value come out as two separate lines, the title first and the verdict last;
// the frame has no text and is skipped.
QString MetersWindow::text() const {
    QStringList lines;
    for (const DisplayItem& item : items())
        if (item.kind == DisplayItem::Kind::Text) lines << item.content;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace marroway
