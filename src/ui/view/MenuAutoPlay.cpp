// The player menu's auto-play section.
#include "ui/view/MenuAutoPlay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "screens/frmMenu.h"
#include "ui/view/AutoPlayTexts.h"
#include "ui/view/Layout.h"
#include "ui/view/MenuChoice.h"

namespace marroway {

namespace {
// A box of the choices, each holding its figure.
template <size_t N>
QComboBox* choices(const std::array<int32_t, N>& figures, QString (*text)(int32_t), QWidget* parent) {
    // The text function supplies what the player reads and the raw figure goes along as item data,
    // so select() and the pick handlers work on figures and do not depend on a translated caption.
    auto* box = new QComboBox(parent);
    for (const int32_t figure : figures) box->addItem(text(figure), figure);
    return box;
}

// Finds the entry by its item data. A figure that is not among the choices gives -1 from findData,
// which the max turns into 0, so the box then shows its first entry while the limit itself stays
// as it is.
void select(QComboBox* box, int32_t figure) {
    box->setCurrentIndex(std::max(0, box->findData(figure)));
}
}  // namespace

// The connections below hold their own copies of `forward`, so the argument may go once the
// constructor returns; the menu is held by reference and has to outlive the section.
MenuAutoPlay::MenuAutoPlay(frmMenu& menu, std::function<void(const std::function<void()>&)> forward,
                           QWidget* parent)
    : QGroupBox(QCoreApplication::translate("MenuAutoPlay", "Auto Play"), parent), menu_(menu) {
    cboAutoGames = choices(AutoPlayLimits::kGames, AutoPlayTexts::games, this);
    cboAutoLoss = choices(AutoPlayLimits::kLosses, AutoPlayTexts::loss, this);
    cboAutoWin = choices(AutoPlayLimits::kWinFactors, AutoPlayTexts::win, this);
    chkAutoFreeGames =
        new QCheckBox(QCoreApplication::translate("MenuAutoPlay", "Stop when free games are won"), this);
    // Each box is labelled by its caption: for the keyboard (Alt and the letter) and a screen reader.
    auto* lblGames = new QLabel(QCoreApplication::translate("MenuAutoPlay", "&Games"), this);
    auto* lblLoss = new QLabel(QCoreApplication::translate("MenuAutoPlay", "Stop at a &loss of"), this);
    auto* lblWin = new QLabel(QCoreApplication::translate("MenuAutoPlay", "Stop at a &win of"), this);
    const std::pair<QLabel*, QComboBox*> captions[] = {
        {lblGames, cboAutoGames}, {lblLoss, cboAutoLoss}, {lblWin, cboAutoWin}};
    for (const auto& [label, box] : captions) label->setBuddy(box);
    cboAutoLoss->setToolTip(QCoreApplication::translate(
        "MenuAutoPlay", "Auto play stops once the credits have fallen this far from where it started"));
    cboAutoWin->setToolTip(QCoreApplication::translate(
        "MenuAutoPlay", "Auto play stops after a game that wins at least this much"));
    // Each widget takes its name and its place from the layout table.
    const std::pair<QWidget*, const char*> named[] = {
        {this, "fraAutoPlay"},          {lblGames, "lblAutoGames"},
        {cboAutoGames, "cboAutoGames"}, {lblLoss, "lblAutoLoss"},
        {cboAutoLoss, "cboAutoLoss"},   {lblWin, "lblAutoWin"},
        {cboAutoWin, "cboAutoWin"},     {chkAutoFreeGames, "chkAutoFreeGames"}};
    // A name missing from the layout table makes place() throw, so a new widget needs its row
    // there too. The flag is fixed at true because MenuWindow builds this section only when the
    // menu has options.
    for (const auto& [widget, name] : named) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(Layout::Menu::place(name, true));
    }

    // Uses activated, which Qt emits when the player picks an entry but not on setCurrentIndex(),
    // so refresh() can move the boxes without calling the handlers.
    const auto onPick = [this, forward](QComboBox* box, void (frmMenu::*handler)(int32_t)) {
        connect(box, &QComboBox::activated, this, [this, forward, box, handler](int index) {
            const int32_t figure = box->itemData(index).toInt();
            forward([this, handler, figure] { (menu_.*handler)(figure); });
        });
    };
    onPick(cboAutoGames, &frmMenu::cboAutoGames_Change);
    onPick(cboAutoLoss, &frmMenu::cboAutoLoss_Change);
    onPick(cboAutoWin, &frmMenu::cboAutoWin_Change);
    // The menu's handler turns the choice over: only a box that now differs from the limits asks.
    onChoice(chkAutoFreeGames, [this, forward](bool on) {
        if (menu_.autoPlay && on != menu_.autoPlay->limits().freeGames)
            forward([this] { menu_.chkAutoFreeGames_Click(); });
    });
}

// Copies the limits into the widgets and changes nothing in the menu; without auto-play settings
// the widgets keep what they show.
void MenuAutoPlay::refresh() {
    const AutoPlaySettings* settings = menu_.autoPlay;
    if (!settings) return;
    const AutoPlayLimits& limits = settings->limits();
    select(cboAutoGames, limits.games);
    select(cboAutoLoss, limits.loss);
    select(cboAutoWin, limits.winFactor);
    // Unlike the boxes above, this can emit toggled, but the new state then equals the limit and
    // the constructor's comparison drops it.
    chkAutoFreeGames->setChecked(limits.freeGames);
}

}  // namespace marroway
