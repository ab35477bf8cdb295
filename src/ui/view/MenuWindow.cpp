// The player menu's window.
#include "ui/view/MenuWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "screens/frmMenu.h"
#include "ui/view/Art.h"

namespace marroway {

MenuWindow::MenuWindow(frmMenu& menu, Art& art, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      menu_(menu) {
    setWindowTitle(QStringLiteral("Player Menu"));
    // The controls stand where they always did; the records section lies below them.
    setFixedSize(252, 240);
    // Frames with their caption set into the top edge, as small dialogs have them.
    setStyleSheet(QStringLiteral(
        "QWidget { font-family: 'Liberation Sans'; font-size: 11px; }"
        "QLabel#txtCredits { font-size: 18px; font-weight: bold; }"
        "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
        " padding: 0 3px; }"));

    fraGType_ = new QGroupBox(QStringLiteral("Game Type"), this);
    fraGType_->setGeometry(7, 8, 238, 35);
    optGType[0] = new QRadioButton(QStringLiteral("Credits"), fraGType_);
    optGType[0]->setGeometry(25, 17, 71, 14);
    optGType[1] = new QRadioButton(QStringLiteral("Percent"), fraGType_);
    optGType[1]->setGeometry(126, 16, 71, 14);

    fraInc_ = new QGroupBox(QStringLiteral("Increment"), this);
    fraInc_->setGeometry(6, 44, 239, 37);
    optInc[0] = new QRadioButton(QStringLiteral("100"), fraInc_);
    optInc[0]->setGeometry(27, 15, 54, 15);
    optInc[1] = new QRadioButton(QStringLiteral("1000"), fraInc_);
    optInc[1]->setGeometry(126, 15, 54, 15);

    fraCreds_ = new QGroupBox(QStringLiteral("Set Credits to"), this);
    fraCreds_->setGeometry(6, 87, 240, 67);
    cmdSet = new QPushButton(QStringLiteral("Add Credits"), fraCreds_);
    cmdSet->setGeometry(9, 15, 107, 22);
    cmdClear = new QPushButton(QStringLiteral("Take Out Credits"), fraCreds_);
    cmdClear->setGeometry(9, 39, 108, 24);
    txtCredits = new QLabel(fraCreds_);
    txtCredits->setGeometry(115, 24, 81, 25);
    txtCredits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCredits->setObjectName(QStringLiteral("txtCredits"));  // MS Sans Serif 13.5 pt bold
    picAdd = new QLabel(fraCreds_);
    picAdd->setGeometry(208, 21, 27, 15);
    picSub = new QLabel(fraCreds_);
    picSub->setGeometry(208, 41, 27, 15);
    const qreal dpr = devicePixelRatioF();
    for (auto [label, name] : {std::pair{picAdd, QStringLiteral("ui/arrow-up")},
                               std::pair{picSub, QStringLiteral("ui/arrow-down")}}) {
        QPixmap pm = art.pixmap(name, (QSizeF(27, 15) * dpr).toSize());
        pm.setDevicePixelRatio(dpr);
        label->setPixmap(pm);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setGeometry(115, 161, 106, 25);

    fraRecords_ = new QGroupBox(QStringLiteral("Records"), this);
    fraRecords_->setGeometry(6, 192, 240, 42);
    cmdRecall = new QPushButton(QStringLiteral("Game Recall"), fraRecords_);
    cmdRecall->setGeometry(9, 13, 107, 24);
    cmdMeters = new QPushButton(QStringLiteral("Meters"), fraRecords_);
    cmdMeters->setGeometry(124, 13, 107, 24);
    connect(cmdRecall, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdRecall_Click(); }); });
    connect(cmdMeters, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdMeters_Click(); }); });

    connect(optGType[0], &QRadioButton::clicked, this,
            [this] { forward([this] { menu_.optGType_Click(0); }); });
    connect(optGType[1], &QRadioButton::clicked, this,
            [this] { forward([this] { menu_.optGType_Click(1); }); });
    connect(optInc[0], &QRadioButton::clicked, this, [this] { forward([this] { menu_.optInc_Click(1); }); });
    connect(optInc[1], &QRadioButton::clicked, this, [this] { forward([this] { menu_.optInc_Click(2); }); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdSet_Click(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdClear_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdExit_Click(); }); });
}

bool MenuWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* label = static_cast<QLabel*>(watched);
        if (label->isEnabled() &&
            label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            if (watched == picAdd) forward([this] { menu_.picAdd_Click(); });
            if (watched == picSub) forward([this] { menu_.picSub_Click(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MenuWindow::forward(const std::function<void()>& handler) {
    if (refreshing_) return;
    handler();
    refresh();
    if (afterClick_) afterClick_();
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    // The window's own close button hides it, as "Exit" does.
    forward([this] { menu_.cmdExit_Click(); });
    event->accept();
}

void MenuWindow::refresh() {
    refreshing_ = true;
    optGType[0]->setChecked(menu_.optGType == 0);
    optGType[1]->setChecked(menu_.optGType == 1);
    optInc[0]->setChecked(menu_.optInc == 1);
    optInc[1]->setChecked(menu_.optInc == 2);
    txtCredits->setText(QString::fromStdString(menu_.txtCredits()));
    fraCreds_->setEnabled(menu_.fraCreds.enabled);
    fraInc_->setEnabled(menu_.fraInc.enabled);
    refreshing_ = false;
    if (menu_.visible && !isVisible()) {
        show();
        raise();
    } else if (!menu_.visible && isVisible()) {
        hide();
    }
}

}  // namespace marroway
