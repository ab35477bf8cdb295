// The player menu's window.
#include "ui/view/MenuWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "screens/frmMenu.h"
#include "ui/Language.h"
#include "ui/view/AmountArrow.h"
#include "ui/view/Art.h"
#include "ui/view/GameStyle.h"
#include "ui/view/Keys.h"
#include "ui/view/Layout.h"
#include "ui/view/MenuAutoPlay.h"
#include "ui/view/MenuChoice.h"
#include "ui/view/MenuOptions.h"

namespace marroway {

namespace {
// The layout is written in the menu's own pixels; each control keeps that
// place here and is scaled from it.
const char* const kBaseGeometry = "baseGeometry";
}  // namespace

// The order matters: the widgets are made first, then placed by name, then their places are
// recorded for setScale(), and the radio buttons are connected last. The values come with
// refresh(), which also sets a scale of 1 if none has been set by then.
MenuWindow::MenuWindow(frmMenu& menu, Art& art, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      menu_(menu),
      art_(art) {
    setWindowTitle(QCoreApplication::translate("Menu", "Player Menu"));
    fraGType_ = new QGroupBox(QCoreApplication::translate("Menu", "Game Type"), this);
    optGType[0] = new QRadioButton(QCoreApplication::translate("Menu", "Credits"), fraGType_);
    optGType[1] = new QRadioButton(QCoreApplication::translate("Menu", "Percent"), fraGType_);
    fraInc_ = new QGroupBox(QCoreApplication::translate("Menu", "Increment"), this);
    optInc[0] = new QRadioButton(QStringLiteral("100"), fraInc_);
    optInc[1] = new QRadioButton(QStringLiteral("1000"), fraInc_);
    fraCreds_ = new QGroupBox(QCoreApplication::translate("Menu", "Set Credits to"), this);
    cmdSet = new QPushButton(QCoreApplication::translate("Menu", "Add Credits"), fraCreds_);
    cmdClear = new QPushButton(QCoreApplication::translate("Menu", "Take Out Credits"), fraCreds_);
    txtCredits = new QLabel(fraCreds_);
    txtCredits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);  // MS Sans Serif 13.5 pt bold
    // Both arrows share this callback and tell it which way to go by the action they pass. Each
    // step goes through forward(), so the amount shown is brought up to date after it.
    const auto arrow = [this](Keys::Action a) {
        if (a == Keys::Action::More) forward([this] { menu_.picAdd_Click(); });
        if (a == Keys::Action::Less) forward([this] { menu_.picSub_Click(); });
    };
    picAdd = new AmountArrow(Keys::Action::More, arrow, fraCreds_);
    picSub = new AmountArrow(Keys::Action::Less, arrow, fraCreds_);
    cmdExit = new QPushButton(QCoreApplication::translate("Menu", "Exit"), this);

    // Below the menu's own controls: the player's options, then how the game is shown.
    if (menu_.options) {
        // The sections get this window's forward() wrapped in a lambda, so their changes obey the
        // same refreshing_ guard and end in the same refresh() and afterClick_ as the menu's own
        // buttons.
        options = new MenuOptions(
            menu_, [this](const std::function<void()>& handler) { forward(handler); }, this);
        // Auto play's section is built only together with the options, which is why withOptions
        // below can stand for both when the layout is chosen.
        if (menu_.autoPlay)
            autoPlay = new MenuAutoPlay(
                menu_, [this](const std::function<void()>& handler) { forward(handler); }, this);
    }
    // The records: the last games and the meters.
    fraRecords_ = new QGroupBox(QCoreApplication::translate("Menu", "Records"), this);
    cmdRecall = new QPushButton(QCoreApplication::translate("Menu", "Game Recall"), fraRecords_);
    cmdMeters = new QPushButton(QCoreApplication::translate("Menu", "Meters"), fraRecords_);
    connect(cmdRecall, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdRecall_Click(); }); });
    connect(cmdMeters, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdMeters_Click(); }); });
    cmdStatistics = new QPushButton(QCoreApplication::translate("Menu", "Statistics"), fraRecords_);
    connect(cmdStatistics, &QPushButton::clicked, this,
            [this] { forward([this] { menu_.cmdStatistics_Click(); }); });
    // The player's session, and the reality check's interval.
    lblSession = new QLabel(fraRecords_);
    lblSession->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* lblRealityCheck =
        new QLabel(QCoreApplication::translate("MenuWindow", "Reality check"), fraRecords_);
    cboRealityCheck = new QComboBox(fraRecords_);
    // The minutes are kept as item data: 0 reads "Off", and any other figure is put into the
    // "Every %1 min" text. The pick handler and refresh() both go by the data, not the text.
    for (const int minutes : PlayerOptions::kRealityCheckChoices)
        cboRealityCheck->addItem(minutes == 0
                                     ? QCoreApplication::translate("MenuWindow", "Off")
                                     : QCoreApplication::translate("MenuWindow", "Every %1 min").arg(minutes),
                                 minutes);
    lblRealityCheck->setBuddy(cboRealityCheck);
    // Without options there is no interval to show or change, and refresh() leaves the box alone
    // in that case.
    cboRealityCheck->setEnabled(menu_.options != nullptr);
    connect(cboRealityCheck, &QComboBox::activated, this, [this](int index) {
        const int minutes = cboRealityCheck->itemData(index).toInt();
        forward([this, minutes] { menu_.cboRealityCheck_Click(minutes); });
    });
    auto* fraDisplay = new QGroupBox(QCoreApplication::translate("Menu", "Display"), this);
    chkWindow = new QCheckBox(QCoreApplication::translate("Menu", "Play in a window (F11)"), fraDisplay);
    // The window mode belongs to the hooks, not to the menu, so forward() is not used. A change is
    // dropped when it comes from refresh(), when no hook is set, or when the box already agrees
    // with windowed_. The refresh() after the choice asks windowed_ again, so the box ends on the
    // mode in force even if the switch did not happen.
    onChoice(chkWindow, [this](bool on) {
        if (refreshing_ || !chooseWindowed_ || (windowed_ && on == windowed_())) return;
        chooseWindowed_(on);
        refresh();
    });

    // Each widget takes its name and its place from the layout table.
    const bool withOptions = options != nullptr;
    const std::pair<QWidget*, const char*> named[] = {{fraGType_, "fraGType"},
                                                      {optGType[0], "optGType0"},
                                                      {optGType[1], "optGType1"},
                                                      {fraInc_, "fraInc"},
                                                      {optInc[0], "optInc0"},
                                                      {optInc[1], "optInc1"},
                                                      {fraCreds_, "fraCreds"},
                                                      {cmdSet, "cmdSet"},
                                                      {cmdClear, "cmdClear"},
                                                      {txtCredits, "txtCredits"},
                                                      {picAdd, "picAdd"},
                                                      {picSub, "picSub"},
                                                      {cmdExit, "cmdExit"},
                                                      {fraRecords_, "fraRecords"},
                                                      {cmdRecall, "cmdRecall"},
                                                      {cmdMeters, "cmdMeters"},
                                                      {cmdStatistics, "cmdStatistics"},
                                                      {fraDisplay, "fraDisplay"},
                                                      {chkWindow, "chkWindow"},
                                                      {lblSession, "lblSession"},
                                                      {lblRealityCheck, "lblRealityCheck"},
                                                      {cboRealityCheck, "cboRealityCheck"}};
    // The options and auto-play sections are absent from this list because their constructors
    // place them. place() throws on an unknown name, so a new widget needs a row in the layout
    // table first.
    for (const auto& [widget, name] : named) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(Layout::Menu::place(name, withOptions));
    }
    baseSize_ = Layout::Menu::size(withOptions);

    // findChildren goes through all levels, so the contents of the group boxes and sections are
    // recorded too. This has to come after the last setGeometry() above and before the first
    // setScale(); a widget created later has no recorded place and is not scaled.
    for (QWidget* w : findChildren<QWidget*>()) w->setProperty(kBaseGeometry, w->geometry());

    // The state is ignored because onChoice calls a radio button's function only when it is
    // chosen. These do not compare with the menu first, so the guard in forward() is what keeps
    // refresh() from clicking them.
    onChoice(optGType[0], [this](bool) { forward([this] { menu_.optGType_Click(0); }); });
    onChoice(optGType[1], [this](bool) { forward([this] { menu_.optGType_Click(1); }); });
    // The menu counts its increments from 1, while the buttons are indexed from 0; refresh() uses
    // the same pairing.
    onChoice(optInc[0], [this](bool) { forward([this] { menu_.optInc_Click(1); }); });
    onChoice(optInc[1], [this](bool) { forward([this] { menu_.optInc_Click(2); }); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdSet_Click(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdClear_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { forward([this] { menu_.cmdExit_Click(); }); });
}

// Scales the window and its controls from the layout's own size. A factor below 1 is raised to 1,
// so 0.8 gives the unscaled menu, and a repeated factor returns at once without rebuilding the
// style sheet or the arrows.
void MenuWindow::setScale(double s) {
    s = std::max(1.0, s);
    if (s == scale_) return;
    scale_ = s;
    setFixedSize((QSizeF(baseSize_) * s).toSize());
    for (QWidget* w : findChildren<QWidget*>()) {
        // Working from the recorded place, not the current one, keeps rounding from adding up over
        // several changes of scale. toAlignedRect rounds outwards: a base of (11, 20) sized 75 x
        // 25 at 1.5 spans 16.5 to 129 and 30 to 67.5, and becomes (16, 30) sized 113 x 38.
        const QRect base = w->property(kBaseGeometry).toRect();
        if (base.isValid())
            w->setGeometry(QRectF(QPointF(base.topLeft()) * s, QSizeF(base.size()) * s).toAlignedRect());
    }
    setStyleSheet(QString());  // a new sheet over an old one is not always taken before the first show
    setStyleSheet(gameStyleSheet(s));
    // The new sheet may change the label's font size, so the same text has to be fitted again.
    showSession(lblSession->text());
    const qreal dpr = devicePixelRatioF();
    for (auto [label, name] : {std::pair{picAdd, QStringLiteral("ui/arrow-up")},
                               std::pair{picSub, QStringLiteral("ui/arrow-down")}}) {
        // The picture is requested in device pixels and then marked with the ratio, so it stays
        // sharp: a 20 x 20 label at a ratio of 2 asks for 40 x 40 and still fills 20 x 20. The
        // label already has its scaled size here.
        QPixmap pm = art_.pixmap(name, (QSizeF(label->size()) * dpr).toSize());
        pm.setDevicePixelRatio(dpr);
        label->setPixmap(pm);
    }
}

// Shows the session's text, in a smaller font if its widest line does not fit the label.
// sessionPixels_ is 0 while the window's sheet sets the size, else the reduced size in force.
void MenuWindow::showSession(const QString& text) {
    // An earlier reduction is taken off first; otherwise the text would be measured in the reduced
    // font, and a shorter text could not return to full size.
    if (sessionPixels_ != 0) {
        sessionPixels_ = 0;
        lblSession->setStyleSheet(QString());
    }
    lblSession->setText(text);
    // Applies the style sheet's font now, as the label may not have been shown yet and font()
    // could still give the one from before the sheet.
    lblSession->ensurePolished();
    const QFont font = lblSession->font();
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(line));
    const int room = lblSession->contentsRect().width();
    // A font set in points reports a pixel size of -1 and is left alone, since the sum below needs
    // pixels.
    if (widest <= room || font.pixelSize() <= 0) return;
    const int fitted = static_cast<int>(std::floor(font.pixelSize() * room / widest));
    sessionPixels_ = std::max(fitted, (2 * font.pixelSize() + 2) / 3);
    lblSession->setStyleSheet(QStringLiteral("font-size: %1px;").arg(sessionPixels_));
}

void MenuWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the menu, as "Exit" does.
    if (Keys::matches(Keys::Screen::Menu, Keys::Action::Close, *event)) {
        forward([this] { menu_.cmdExit_Click(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The menu opens with the keyboard on the amount's arrows (or the first
    // control that takes input): Up and Down set the amount at once.
    QWidget* first = picAdd->isEnabled() ? static_cast<QWidget*>(picAdd) : nullptr;
    // The arrow counts as disabled when its frame is, which refresh() decides from the menu. The
    // focus chain is a ring, so the search ends on coming back to the window; the Qt::TabFocus
    // test passes over labels and other widgets the Tab key does not reach. If nothing qualifies,
    // the focus stays where it was.
    if (!first) {
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
                first = w;
                break;
            }
    }
    if (first) first->setFocus(Qt::OtherFocusReason);
}

// The way from a control to the menu's handlers: the handler changes the menu, refresh() shows the
// result, and afterClick_, if set, runs last, when this window is already up to date. Calls during
// refresh() are refused, because setChecked() emits the same toggled signal as a player's click.
void MenuWindow::forward(const std::function<void()>& handler) {
    if (refreshing_) return;
    handler();
    refresh();
    if (afterClick_) afterClick_();
}

// Going through the exit handler lets the menu know it was closed, and afterClick_ runs as it does
// for the button.
void MenuWindow::closeEvent(QCloseEvent* event) {
    // The window's own close button hides it, as "Exit" does.
    forward([this] { menu_.cmdExit_Click(); });
    event->accept();
}

// Copies the menu's state into the widgets. refreshing_ is up for the whole copy and has to come
// down again on every way out: a return added in between would leave forward() refusing all later
// clicks.
void MenuWindow::refresh() {
    refreshing_ = true;
    optGType[0]->setChecked(menu_.optGType == 0);
    // Of a set of exclusive radio buttons the checked one cannot be unchecked directly. On a
    // change from type 0 to 1 the line above does nothing, and checking this button is what clears
    // the other.
    optGType[1]->setChecked(menu_.optGType == 1);
    optInc[0]->setChecked(menu_.optInc == 1);
    optInc[1]->setChecked(menu_.optInc == 2);
    txtCredits->setText(QString::fromStdString(menu_.txtCredits()));
    // Disabling a frame disables everything in it, here the amount, its arrows and both credit
    // buttons.
    fraCreds_->setEnabled(menu_.fraCreds.enabled);
    fraInc_->setEnabled(menu_.fraInc.enabled);
    chkWindow->setChecked(windowed_ && windowed_());
    if (options) options->refresh();
    if (autoPlay) autoPlay->refresh();
    showSession(Language::say(menu_.sessionSummary()));
    // An interval that is not among the choices gives -1, which leaves the box blank instead of
    // showing a wrong figure.
    if (menu_.options)
        cboRealityCheck->setCurrentIndex(cboRealityCheck->findData(menu_.options->realityCheckMinutes()));
    refreshing_ = false;
    // Gives the window its size, sheet and arrow pictures if no scale was set before the first
    // refresh; a scale set earlier is kept.
    if (scale_ == 0) setScale(1);
}

}  // namespace marroway
