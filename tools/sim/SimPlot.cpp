// The wins-by-band chart, painted by Qt onto its SVG generator.
#include "SimPlot.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace marroway::sim {

namespace {

// Fonts need a GUI application; without a display, Qt's offscreen platform serves.
void ensureGuiApplication() {
    // Qt allows one application object per process, so an existing one is reused, and a second
    // chart finds the one made here.
    if (QCoreApplication::instance()) return;
    // A platform already chosen in the environment stays in force. This must be settled before the
    // application is constructed, because Qt picks its platform plugin then.
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes about the platform (no runtime folder and the like) are not the report's.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // QGuiApplication keeps using argc and argv after its constructor returns, so they need static
    // storage as the application itself does.
    static int argc = 1;
    static char name[] = "marroway-sim";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

std::optional<std::string> writePlot(const std::string& path, const Report& report,
                                     const std::function<std::array<double, kWinBands>()>& exactBaseOf) {
    ensureGuiApplication();
    const Tally& t = report.tally;
    // With no paid games the divisor is 1, so empty counts give shares of 0 rather than nan.
    const double n = t.paidGames > 0 ? static_cast<double>(t.paidGames) : 1.0;

    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file.errorString().toStdString();
    const std::array<double, kWinBands> exactBase = exactBaseOf();

    const int width = 900, height = 520;
    const QRectF area(80, 60, 790, 360);  // the bars
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle("Marroway: wins by band of the total bet");

    QPainter p;
    if (!p.begin(&svg)) return "the SVG painter could not start";
    p.fillRect(QRect(0, 0, width, height), Qt::white);
    QFont font("DejaVu Sans", 10);
    p.setFont(font);

    // A logarithmic share axis from 10^-8 to 1: the big bands are rare.
    constexpr int kDecades = 8;
    // Each decade takes 360 / 8 = 45 units. A share of 0.01 has lg = -2, so y = 420 - 6 / 8 * 360
    // = 150; a share of 1 reaches the top at 60. The floor of 1e-8 keeps log10 away from 0 and
    // puts smaller shares on the base line.
    auto yOf = [&](double share) {
        const double lg = std::log10(std::max(share, 1e-8));
        return area.bottom() - (lg + kDecades) / kDecades * area.height();
    };
    p.setPen(QColor(220, 220, 220));
    for (int d = 0; d <= kDecades; ++d) {
        const double y = yOf(std::pow(10.0, -d));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 8, area.left() - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                   d == 0 ? "1" : QString("1e-%1").arg(d));
        p.setPen(QColor(220, 220, 220));
    }

    const QColor simulated(40, 110, 190), exact(230, 140, 30);
    const double slot = area.width() / kWinBands;
    for (int b = 0; b < kWinBands; ++b) {
        const double x = area.left() + b * slot;
        const double shares[2] = {static_cast<double>(t.gameBands[static_cast<size_t>(b)]) / n,
                                  exactBase[static_cast<size_t>(b)]};
        for (int s = 0; s < 2; ++s) {
            // An empty band gets no bar.
            if (shares[s] <= 0) continue;
            const double top = yOf(shares[s]);
            // Within a slot the simulated bar spans 12% to 48% of the width and the exact one 50%
            // to 86%, which leaves a thin gap between the pair and a wider one between bands.
            p.fillRect(QRectF(x + slot * (0.12 + 0.38 * s), top, slot * 0.36, area.bottom() - top),
                       s == 0 ? simulated : exact);
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(x, area.bottom() + 6, slot, 18), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(winBandLabel(b)));
    }
    // The axes are drawn after the bars so that the fills do not cover them.
    p.setPen(Qt::black);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());

    font.setPointSize(12);
    font.setBold(true);
    p.setFont(font);
    const Options& o = report.options;
    p.drawText(QRectF(0, 12, width, 24), Qt::AlignHCenter,
               QString("Wins by band of the total bet: %1 paid games, %2 lines at %3, seed %4")
                   .arg(t.paidGames)
                   .arg(o.lines)
                   .arg(o.bet)
                   .arg(static_cast<qulonglong>(o.seed)));
    font.setPointSize(10);
    font.setBold(false);
    p.setFont(font);
    const double legendY = area.bottom() + 44;
    p.fillRect(QRectF(area.left(), legendY, 14, 14), simulated);
    p.drawText(QPointF(area.left() + 20, legendY + 12), "whole paid game with its free games (simulated)");
    p.fillRect(QRectF(area.left() + 400, legendY, 14, 14), exact);
    p.drawText(QPointF(area.left() + 420, legendY + 12), "paid spin alone (exact)");
    p.drawText(QPointF(8, area.top() - 12), "share of paid games");
    // The SVG generator completes its document when painting ends, so this must come before the
    // flush and the error check below.
    if (!p.end()) return "the SVG painter could not finish";
    // The painter does not report a failed write to the device. A full disk shows up only here,
    // either in the flush or in the error the file kept from an earlier write.
    if (!file.flush() || file.error() != QFileDevice::NoError) return file.errorString().toStdString();
    file.close();
    return std::nullopt;
}

}  // namespace marroway::sim
