// The meters screen.
#include "ui/view/MetersWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/frmMeter.h"
#include "ui/view/Palette.h"

namespace marroway {

MetersWindow::MetersWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Meters"));
    setModal(true);
    setStyleSheet(QStringLiteral("QWidget { font-family: '%1'; font-size: 12px; }")
                      .arg(QString::fromLatin1(Palette::kFontFamily)));
    auto* layout = new QVBoxLayout(this);
    figures = new QLabel(this);
    figures->setTextFormat(Qt::RichText);
    layout->addWidget(figures);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

void MetersWindow::present(const MeterReport& r) {
    auto row = [](const QString& name, qint64 value) {
        return QStringLiteral("<tr><td>%1</td><td align=right><b>%2</b></td></tr>").arg(name).arg(value);
    };
    QString html = QStringLiteral("<table cellspacing=4>");
    html += row(QStringLiteral("Credits In"), r.meters[0]);
    html += row(QStringLiteral("Credits Out"), r.meters[1]);
    html += row(QStringLiteral("Credits Played"), r.meters[2]);
    html += row(QStringLiteral("Credits Won"), r.meters[3]);
    html += row(QStringLiteral("Games Played"), r.gamesPlayed);
    html += QStringLiteral("<tr><td colspan=2><hr></td></tr>");
    html += row(QStringLiteral("In - Out - Played + Won"), r.accounted());
    html += row(QStringLiteral("Credits"), r.credits);
    html += row(QStringLiteral("Win to collect (into Credits Won when collected)"), r.pendingWin);
    html += row(QStringLiteral("Stake of the game in play (in Credits Played)"), r.stakeInPlay);
    html += QStringLiteral("</table><p>");
    if (!r.problem.empty()) {
        html += QStringLiteral("<b>The meters cannot be read:</b> ") +
                QString::fromStdString(r.problem).toHtmlEscaped();
    } else if (r.agrees()) {
        html += QStringLiteral("<b>The meters agree:</b> In - Out - Played + Won equals the credits.");
    } else {
        html += QStringLiteral(
                    "<b>The meters do not agree:</b> In - Out - Played + Won differs from the credits by %1.")
                    .arg(r.accounted() - r.credits);
    }
    figures->setText(html + QStringLiteral("</p>"));
    figures->setWordWrap(true);
    figures->setMinimumWidth(340);
    adjustSize();
}

}  // namespace marroway
