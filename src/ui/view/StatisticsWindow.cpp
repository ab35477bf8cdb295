// The statistics screen, its plots drawn with QPainter in the game's colours.
#include "ui/view/StatisticsWindow.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "math/ExactFigures.h"
#include "ui/view/Layout.h"
#include "ui/view/Palette.h"

namespace marroway {

using namespace Layout::Statistics;

namespace {

// Figures as the screen writes them, each in one place.
QString percent(double share, int decimals = 1) {
    // The share is a fraction of one, so 0.9512 comes out as "95.1 %" with the default single
    // decimal. Rare bands ask for two decimals and the exact return for four.
    return QString::number(share * 100, 'f', decimals) + QStringLiteral(" %");
}
QString count(uint64_t n) {
    return QString::number(n);
}
// The low end is written without its sign because percent() puts one after the high end: 0.9 and
// 1.012 give "90.0–101.2 %".
QString interval(const ReturnInterval& r) {
    return QString::number(r.low * 100, 'f', 1) + QStringLiteral("–") + percent(r.high);
}
// "1 in 1,000" for a share of 10^-3.
QString oneIn(int decade) {
    if (decade == 0) return QCoreApplication::translate("StatisticsWindow", "every game");
    // From 6 on the rarity is said in words. Any decade above 6 reads as 10 million, which holds
    // for 7 alone, so raising kDecades needs a new wording here.
    if (decade >= 6)
        return decade == 6 ? QCoreApplication::translate("StatisticsWindow", "1 in a million")
                           : QCoreApplication::translate("StatisticsWindow", "1 in 10 million");
    QString n = QStringLiteral("1");
    for (int i = 0; i < decade; ++i) n += QLatin1Char('0');
    // Commas go in from the right, so an insertion doesn't shift the places still to come.
    // "100000" gets one at 3 and becomes "100,000"; "100" starts at 0 and gets none, as at > 0
    // keeps a comma from leading.
    for (qsizetype at = n.size() - 3; at > 0; at -= 3) n.insert(at, QLatin1Char(','));
    return QCoreApplication::translate("StatisticsWindow", "1 in %1").arg(n);
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most `most` parts.
double niceStep(double span, int most) {
    // The floor of 1 keeps the steps whole, since the axes write their labels without decimals,
    // and keeps the logarithm away from zero. A span of 730 in 5 parts gives raw 146 and power
    // 100; 100 is too small, so the step is 200.
    const double raw = std::max(span / most, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    // Reached only if rounding in the logarithm leaves ten times the power just short of raw.
    return 10 * power;
}

constexpr int kDecades = 7;  // the bands' share axis: every game down to 1 in 10 million
// Must stay ten to the minus kDecades: drawBands raises smaller shares to this value, which then
// falls exactly on the bottom of the axis.
constexpr double kSmallest = 1e-7;

// Shares are of the paid games, not of all games, so they compare with the exact shares of the
// same tally. Without a paid game each share is zero instead of a division by zero, and drawBands
// then draws no bar.
std::array<double, kWinBands> sharesOf(const PlayTally& t) {
    std::array<double, kWinBands> s{};
    const uint64_t paid = t.paidGames();
    for (size_t b = 0; b < s.size(); ++b)
        s[b] = paid == 0 ? 0.0 : static_cast<double>(t.bands[b]) / static_cast<double>(paid);
    return s;
}

// The bands' names: those in words are translated, the others ("1x-2x") read the same in every language.
QString bandLabel(int band) {
    if (band == 1) return QCoreApplication::translate("StatisticsWindow", "under 1x");
    if (band == kWinBands - 1) return QCoreApplication::translate("StatisticsWindow", "500x and over");
    return QString::fromStdString(winBandLabel(band));
}

// Takes the sums kept for nine lines together with the spread for nine lines; mixing in the
// general won and staked sums would make the interval meaningless. The result may be empty, and
// both table rows that use it then show a dash.
std::optional<ReturnInterval> interval9(const PlayTally& t) {
    return returnInterval(t.won9, t.staked9, t.stakeSquares9, Exact::kGameSpread9);
}

}  // namespace

// The base class gets the exit callback and runs it once when the window closes. The report is
// moved into the window, so everything drawn and worded below reads from report_.
StatisticsWindow::StatisticsWindow(StatisticsReport report, std::function<void()> exit, Art& art,
                                   modRes& display, QWidget* parent)
    : ReportWindow(QCoreApplication::translate("StatisticsWindow", "Statistics"), kExit,
                   QCoreApplication::translate("StatisticsWindow", "Exit"), std::move(exit), art, display,
                   parent),
      report_(std::move(report)) {}

// Builds the list afresh from report_ at each call. The order of the pushes matters beyond the
// drawing: tableText() reads the texts out in this same order, so a row's caption has to come
// before its figures.
std::vector<DisplayItem> StatisticsWindow::items() const {
    std::vector<DisplayItem> all;
    const QColor text = Palette::kRecallText, gold = Palette::kGold;
    const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // The frame's id is handled by the base class in drawCustom; the two plots' ids are passed on
    // to drawReport.
    all.push_back(DisplayItem::drawing(kFrame, QRectF(QPointF(0, 0), Layout::kDisplay)));
    all.push_back(DisplayItem::text(kTitle, Qt::AlignCenter,
                                    QCoreApplication::translate("StatisticsWindow", "Statistics"),
                                    DisplayFont{28, true}, gold));
    // Each plot carries its figures in words as well, worked out from the same report as the
    // drawing. A change to what a plot shows belongs in its text too.
    all.push_back(DisplayItem::drawing(kCreditsDrawing, kCreditsPlot, creditsText()));
    all.push_back(DisplayItem::drawing(kBandsDrawing, kBandsPlot, bandsText()));

    const PlayTally& s = report_.session.tally;
    const PlayTally& l = report_.lifetime;
    // A set lifetimeProblem changes three things on the screen: the lifetime column turns to
    // dashes, the note gives the problem in place of the explanation, and drawBands leaves out the
    // lifetime bars.
    const bool lifetimeReads = !report_.lifetimeProblem;
    int row = 0;
    // Writes one row as caption, session and lifetime cells, then moves the shared row counter on.
    // The colour applies to the two figures; the caption keeps the text colour.
    const auto line = [&](const QString& caption, const QString& session, const QString& lifetime,
                          QColor colour = Palette::kRecallText) {
        all.push_back(DisplayItem::text(tableCell(row, 0), left, caption, DisplayFont{14, false}, text));
        all.push_back(DisplayItem::text(tableCell(row, 1), right, session, DisplayFont{14, true}, colour));
        all.push_back(DisplayItem::text(tableCell(row, 2), right,
                                        lifetimeReads ? lifetime : QStringLiteral("–"), DisplayFont{14, true},
                                        colour));
        ++row;
    };
    // The headings take the colours of the bars in the bands plot, so they also serve as its key.
    // This row has no caption and bypasses line(), hence the row counter is advanced by hand.
    all.push_back(DisplayItem::text(tableCell(row, 1), right,
                                    QCoreApplication::translate("StatisticsWindow", "Session"),
                                    DisplayFont{14, true}, Palette::kStatSession));
    all.push_back(DisplayItem::text(tableCell(row, 2), right,
                                    QCoreApplication::translate("StatisticsWindow", "Lifetime"),
                                    DisplayFont{14, true}, Palette::kStatLifetime));
    ++row;
    line(QCoreApplication::translate("StatisticsWindow", "Games"), count(s.games), count(l.games));
    line(QCoreApplication::translate("StatisticsWindow", "Paid games"), count(s.paidGames()),
         count(l.paidGames()));
    // Nothing staked gives a dash, as there is no return to speak of and the division would be by
    // zero. With 950 won on 1000 staked the cell reads "95.0 %".
    const auto ret = [](const PlayTally& t) {
        return t.staked == 0 ? QStringLiteral("–")
                             : percent(static_cast<double>(t.won) / static_cast<double>(t.staked));
    };
    line(QCoreApplication::translate("StatisticsWindow", "Return (won / played)"), ret(s), ret(l));
    const auto ret9 = [](const PlayTally& t) {
        const auto r = interval9(t);
        return r ? percent(r->observed) : QStringLiteral("–");
    };
    line(QCoreApplication::translate("StatisticsWindow", "Return at 9 lines"), ret9(s), ret9(l));
    const auto in95 = [](const PlayTally& t) {
        const auto r = interval9(t);
        return r ? interval(*r) : QStringLiteral("–");
    };
    line(QCoreApplication::translate("StatisticsWindow", "95 % interval"), in95(s), in95(l));
    line(QCoreApplication::translate("StatisticsWindow", "Biggest win"),
         count(static_cast<uint64_t>(s.biggestWin)), count(static_cast<uint64_t>(l.biggestWin)));
    line(QCoreApplication::translate("StatisticsWindow", "Longest run without a win"), count(s.longestRun),
         count(l.longestRun));
    all.push_back(DisplayItem::text(tableCell(row, 0), left,
                                    QCoreApplication::translate("StatisticsWindow", "Exact return"),
                                    DisplayFont{14, true}, gold));
    // The exact return belongs to the game and not to a tally, so one figure spans both columns.
    // It stays readable when the lifetime figures are not.
    all.push_back(DisplayItem::text(tableCell(row, 1).united(tableCell(row, 2)), right,
                                    percent(Exact::kReturn, 4), DisplayFont{14, true}, gold));

    // The problem's text is dereferenced only in the branch where lifetimeReads is false, which is
    // exactly when the optional holds a value.
    const QString note =
        lifetimeReads
            ? QCoreApplication::translate(
                  "StatisticsWindow",
                  "Wins before any double-up, free games included. The interval is for paid games at 9 lines "
                  "with their free games: the exact return lies inside it in 95 sessions of 100.")
            : QCoreApplication::translate("StatisticsWindow",
                                          "The lifetime figures cannot be read, and are kept as they are: ") +
                  QString::fromStdString(*report_.lifetimeProblem);
    all.push_back(DisplayItem::text(kTableNote, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note,
                                    DisplayFont{13, false}, lifetimeReads ? text : Palette::kWrong));
    all.push_back(DisplayItem::text(
        kBandsNote, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QCoreApplication::translate(
            "StatisticsWindow",
            "Paid games by their win in multiples of their total bet (free games are not in the bands). "
            "A white mark shows the game's exact share for the lines they were played at."),
        DisplayFont{13, false}, text));
    return all;
}

QString StatisticsWindow::creditsText() const {
    // A single point is the credits at the start, before any game, so one point or none gets the
    // short sentence. With no points the credits are given as 0.
    const auto points = report_.session.credits.plotted();
    if (points.size() <= 1)
        return QCoreApplication::translate("StatisticsWindow",
                                           "Credits over this session's games: no game yet, %1 credits.")
            .arg(points.empty() ? 0 : points.front().credits);
    // At least two points are left here, so both iterators can be dereferenced. They point into
    // the local list, which has to outlive the sentence built from them.
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const auto& a, const auto& b) { return a.credits < b.credits; });
    return QCoreApplication::translate("StatisticsWindow",
                                       "Credits over this session's games: %1 at the start, %2 after %3 "
                                       "games; lowest %4, highest %5.")
        .arg(points.front().credits)
        .arg(points.back().credits)
        .arg(points.back().game)
        .arg(low->credits)
        .arg(high->credits);
}

// Gives the figures of drawBands in words, with two decimals because a rare band would vanish with
// one: 0.0004 reads "0.04 %" instead of "0.0 %".
QString StatisticsWindow::bandsText() const {
    const auto session = sharesOf(report_.session.tally), lifetime = sharesOf(report_.lifetime);
    const auto exactSession = expectedBandShares(report_.session.tally);
    const auto exactLifetime = expectedBandShares(report_.lifetime);
    QStringList parts;
    for (int b = 0; b < kWinBands; ++b) {
        const auto i = static_cast<size_t>(b);
        // All five texts go into one arg() call, which fills the markers in a single pass. Chained
        // calls would search the inserted texts again, and these contain percent signs.
        parts << QCoreApplication::translate("StatisticsWindow",
                                             "%1: session %2 (exact %3), lifetime %4 (exact %5)")
                     .arg(bandLabel(b), percent(session[i], 2), percent(exactSession[i], 2),
                          report_.lifetimeProblem ? QStringLiteral("–") : percent(lifetime[i], 2),
                          percent(exactLifetime[i], 2));
    }
    return QCoreApplication::translate("StatisticsWindow", "Paid games by band of the total bet. ") +
           parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString StatisticsWindow::tableText() const {
    QStringList lines;
    // The cells are picked from items() by kind and left edge, so the plots drop out by their kind
    // and any new text placed at or right of kTableLeft is read out as well.
    const auto all = items();
    // The table's cells and the notes, in reading order: a row's caption then its figures.
    for (const DisplayItem& item : all)
        if (item.kind == DisplayItem::Kind::Text && item.rect.left() >= kTableLeft) lines << item.content;
    return lines.join(QStringLiteral(", "));
}

void StatisticsWindow::drawCredits(QPainter& p, const QRectF& r) const {
    const QColor text = Palette::kRecallText;
    p.setFont(DisplayFont{15, true}.font());
    p.setPen(Palette::kStatSession);
    p.drawText(QRectF(r.left(), r.top(), r.width(), 22), Qt::AlignCenter,
               QCoreApplication::translate("StatisticsWindow", "Credits over this session's games"));
    // The margins hold the labels: 60 on the left for the credits, 28 above for the title, 12 on
    // the right, and 36 below for the game numbers and the word under them.
    const QRectF area(r.left() + 60, r.top() + 28, r.width() - 72, r.height() - 64);

    const auto points = report_.session.credits.plotted();
    // Both start at zero, so the credits axis includes zero even if the credits stayed far above
    // it.
    int32_t low = 0, high = 0;
    for (const auto& pt : points) {
        low = std::min(low, pt.credits);
        high = std::max(high, pt.credits);
    }
    // The last point sets the length of the axis, which relies on the points being in rising order
    // of games.
    const uint64_t games = points.empty() ? 0 : points.back().game;
    const double yStep = niceStep(std::max(1, high - low), 5);
    // The ends are rounded outwards to whole steps. Credits from 0 to 1340 give a step of 500 and
    // an axis from 0 to 1500. The top is at least one step above the bottom, or at() would divide
    // by zero when all credits are zero.
    const double yLow = std::floor(low / yStep) * yStep,
                 yHigh = std::max(yLow + yStep, std::ceil(high / yStep) * yStep);
    const double xStep = niceStep(static_cast<double>(std::max<uint64_t>(games, 1)), 5);
    // At least one step long, so that at() has a width to divide by before the first game. For 37
    // games the step is 10 and the axis ends at 40.
    const double xHigh = std::max(xStep, std::ceil(static_cast<double>(games) / xStep) * xStep);
    const auto at = [&](double game, double credits) {
        return QPointF(area.left() + game / xHigh * area.width(),
                       area.bottom() - (credits - yLow) / (yHigh - yLow) * area.height());
    };

    p.setFont(DisplayFont{13, false}.font());
    // The half step of slack lets the top line through when repeated adding has drifted slightly
    // past yHigh, without letting in an extra one. The loop over x does the same.
    for (double y = yLow; y <= yHigh + yStep / 2; y += yStep) {
        const QPointF a = at(0, y);
        p.setPen(QPen(Palette::kStatGrid, 1));
        p.drawLine(a, at(xHigh, y));
        p.setPen(text);
        p.drawText(QRectF(r.left(), a.y() - 9, 54, 18), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(y, 'f', 0));
    }
    for (double x = 0; x <= xHigh + xStep / 2; x += xStep) {
        const QPointF a = at(x, yLow);
        p.setPen(QPen(Palette::kStatGrid, 1));
        p.drawLine(a, at(x, yHigh));
        p.setPen(text);
        p.drawText(QRectF(a.x() - 40, area.bottom() + 3, 80, 16), Qt::AlignCenter,
                   QString::number(x, 'f', 0));
    }
    p.setPen(QPen(Palette::kGoldDim, 1.5));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.setPen(text);
    p.drawText(QRectF(area.left(), area.bottom() + 18, area.width(), 16), Qt::AlignCenter,
               QCoreApplication::translate("StatisticsWindow", "games"));

    // One point makes no line, so it is drawn as a dot with a message over the plot. An empty list
    // goes on to an empty path and leaves just the axes.
    if (points.size() == 1) {
        p.setBrush(Palette::kStatSession);
        p.setPen(Qt::NoPen);
        p.drawEllipse(at(0, points.front().credits), 3, 3);
        p.setPen(text);
        p.drawText(area, Qt::AlignCenter,
                   QCoreApplication::translate("StatisticsWindow", "No game yet this session"));
        return;
    }
    QPainterPath path;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF pt = at(static_cast<double>(points[i].game), points[i].credits);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    // drawPath also fills with the current brush, which would close the open curve into a shape.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::kStatSession, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void StatisticsWindow::drawBands(QPainter& p, const QRectF& r) const {
    const QColor text = Palette::kRecallText;
    p.setFont(DisplayFont{15, true}.font());
    p.setPen(Palette::kGold);
    p.drawText(QRectF(r.left(), r.top(), 300, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("StatisticsWindow", "Wins by band"));
    // The legend: the session's and the lifetime's bars, and the exact share's mark.
    p.setFont(DisplayFont{13, false}.font());
    double x = r.left() + 260;
    // Draws one legend entry at x and moves x past it by the caption's measured width, so
    // translated captions don't overlap and the order of the calls is the order on screen. With
    // mark set, a line in the exact share's colour replaces the box and the colour passed is not
    // used.
    const auto key = [&](QColor colour, const QString& caption, bool mark) {
        if (mark) {
            p.setPen(QPen(Palette::kStatExact, 2));
            p.drawLine(QPointF(x, r.top() + 11), QPointF(x + 16, r.top() + 11));
        } else {
            p.fillRect(QRectF(x, r.top() + 5, 16, 12), colour);
        }
        p.setPen(text);
        const double w = QFontMetricsF(p.font()).horizontalAdvance(caption) + 1;
        p.drawText(QRectF(x + 22, r.top(), w + 4, 22), Qt::AlignLeft | Qt::AlignVCenter, caption);
        x += 22 + w + 22;
    };
    key(Palette::kStatSession, QCoreApplication::translate("StatisticsWindow", "This session"), false);
    key(Palette::kStatLifetime, QCoreApplication::translate("StatisticsWindow", "Lifetime"), false);
    key(Palette::kStatExact, QCoreApplication::translate("StatisticsWindow", "Exact share"), true);

    // The 104 on the left is kAxisRoom plus a gap of 4; the 36 left below the plot hold the band
    // names, which may wrap.
    const QRectF area(r.left() + 104, r.top() + 30, r.width() - 110, r.height() - 66);
    // The scale is logarithmic: a share of 1 lies at the top, 0.001 three sevenths of the way
    // down. Raising the share to kSmallest first keeps zero out of the logarithm and tiny shares
    // inside the plot.
    const auto yOf = [&](double share) {
        const double decades = -std::log10(std::max(share, kSmallest));
        return area.top() + decades / kDecades * area.height();
    };
    // The shares' words may run longer in the player's language than the room
    // left of the plot: then they are all set a little smaller.
    constexpr double kAxisRoom = 100;
    QFont axis = p.font();
    double widest = 0;
    for (int d = 0; d <= kDecades; ++d)
        widest = std::max(widest, QFontMetricsF(axis).horizontalAdvance(oneIn(d)));
    // Shrinks in proportion and rounds down so the widest label fits: 125 wide at 13 px gives
    // 10.4, so 10 px. The lower bound of 1 is there because Qt rejects a pixel size of zero.
    if (widest > kAxisRoom)
        axis.setPixelSize(std::max(1, static_cast<int>(std::floor(axis.pixelSize() * kAxisRoom / widest))));
    // Kept so that the band names below the plot return to the full size after the axis labels.
    const QFont legend = p.font();
    p.setFont(axis);
    for (int d = 0; d <= kDecades; ++d) {
        const double y = area.top() + static_cast<double>(d) / kDecades * area.height();
        p.setPen(QPen(Palette::kStatGrid, 1));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(text);
        p.drawText(QRectF(r.left(), y - 9, kAxisRoom, 18), Qt::AlignRight | Qt::AlignVCenter, oneIn(d));
    }
    p.setFont(legend);
    p.setPen(QPen(Palette::kGoldDim, 1.5));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());

    const auto session = sharesOf(report_.session.tally), lifetime = sharesOf(report_.lifetime);
    const auto exactSession = expectedBandShares(report_.session.tally);
    const auto exactLifetime = expectedBandShares(report_.lifetime);
    // Two bars of at most 0.34 of a slot, with 4 between them, leave space around each pair; a
    // slot of 50 gives bars 17 wide.
    const double slot = area.width() / kWinBands, bar = std::min(24.0, slot * 0.34);
    // A bar's height counts decades and is not in proportion to the share: 0.1 reaches six
    // sevenths of the plot and 0.01 five. A zero share has no place on such a scale and gets no
    // bar. The exact mark is drawn after the bar and 3 wider on each side, so it shows over a
    // taller bar too.
    const auto drawBar = [&](double left, double share, double exact, QColor colour) {
        if (share > 0) {
            const double top = yOf(share);
            p.fillRect(QRectF(left, top, bar, area.bottom() - top), colour);
        }
        if (exact > 0) {
            p.setPen(QPen(Palette::kStatExact, 2));
            const double y = yOf(exact);
            p.drawLine(QPointF(left - 3, y), QPointF(left + bar + 3, y));
        }
    };
    for (int b = 0; b < kWinBands; ++b) {
        const auto i = static_cast<size_t>(b);
        const double middle = area.left() + (b + 0.5) * slot;
        // The session's bar ends 2 before the middle of the slot and the lifetime's starts 2 after
        // it, which keeps the pair centred over the band's name.
        drawBar(middle - bar - 2, session[i], exactSession[i], Palette::kStatSession);
        // An unreadable lifetime loses its exact marks along with its bars, since both come from
        // the same tally.
        if (!report_.lifetimeProblem)
            drawBar(middle + 2, lifetime[i], exactLifetime[i], Palette::kStatLifetime);
        p.setPen(text);
        p.drawText(QRectF(middle - slot / 2, area.bottom() + 2, slot, 34),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, bandLabel(b));
    }
}

// Called from the base class's drawCustom, which has already set the painter to display pixels and
// dealt with the frame and the Exit. An id that is neither plot draws nothing.
void StatisticsWindow::drawReport(QPainter& p, int id, const QRectF& r) {
    if (id == kCreditsDrawing)
        drawCredits(p, r);
    else if (id == kBandsDrawing)
        drawBands(p, r);
}

}  // namespace marroway
