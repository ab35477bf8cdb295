// The player menu's options section.
#include "ui/view/MenuOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <cstdio>

#include "screens/frmMenu.h"
#include "ui/Language.h"
#include "ui/view/Layout.h"
#include "ui/view/MenuChoice.h"

namespace marroway {

// Builds the widgets, places them by name and then connects them; the values come with refresh().
// The connections keep copies of `forward`, while the menu is held by reference and must outlive
// the section.
MenuOptions::MenuOptions(frmMenu& menu, std::function<void(const std::function<void()>&)> forward,
                         QWidget* parent)
    : QGroupBox(QCoreApplication::translate("Menu", "Sound and Play"), parent), menu_(menu) {
    chkMute = new QCheckBox(QCoreApplication::translate("Menu", "Mute (Ctrl+M)"), this);
    chkQuickStop = new QCheckBox(QCoreApplication::translate("Menu", "Quick stop"), this);
    chkQuickStop->setToolTip(
        QCoreApplication::translate("Menu", "A bet, Space or a click on the reels stops a spin at once"));
    auto* caption = new QLabel(QCoreApplication::translate("Menu", "Volume"), this);
    sldVolume = new QSlider(Qt::Horizontal, this);
    sldVolume->setRange(0, 100);
    // Page Up and Page Down move the volume by 10 of its 100 steps.
    sldVolume->setPageStep(10);
    // Stored when the slider is let go, not at every step of a drag.
    sldVolume->setTracking(false);
    lblVolume = new QLabel(this);
    lblVolume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(sldVolume);
    // The language: the desktop's, or one the game speaks, each named in its own language.
    auto* languageCaption = new QLabel(QCoreApplication::translate("Menu", "Language"), this);
    cboLanguage = new QComboBox(this);
    // The desktop's choice has to stay the first entry: refresh() falls back to index 0 when the
    // stored language is not in the list.
    cboLanguage->addItem(QCoreApplication::translate("Menu", "System"),
                         QString::fromLatin1(Language::kSystem));
    // The code travels as item data and is what gets stored; the name is only for show and is read
    // as UTF-8, since a language's own name may need letters outside Latin-1.
    for (const Language::Spoken& s : Language::spoken())
        cboLanguage->addItem(QString::fromUtf8(s.name), QString::fromLatin1(s.code));
    cboLanguage->setToolTip(
        QCoreApplication::translate("Menu", "The game speaks the chosen language from its next start"));
    languageCaption->setBuddy(cboLanguage);
    auto* languageNote = new QLabel(QCoreApplication::translate("Menu", "at next start"), this);
    // Each widget takes its name and its place from the layout table.
    const std::pair<QWidget*, const char*> named[] = {{this, "fraOptions"},
                                                      {chkMute, "chkMute"},
                                                      {chkQuickStop, "chkQuickStop"},
                                                      {caption, "lblVolumeCaption"},
                                                      {sldVolume, "sldVolume"},
                                                      {lblVolume, "lblVolume"},
                                                      {languageCaption, "lblLanguageCaption"},
                                                      {cboLanguage, "cboLanguage"},
                                                      {languageNote, "lblLanguageNote"}};
    // place() throws on a name that is not in the layout table, so a widget added here needs a row
    // there as well.
    for (const auto& [widget, name] : named) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(Layout::Menu::place(name, true));
    }

    // The menu's handlers turn an option over: only a box that now differs from the option asks.
    onChoice(chkMute, [this, forward](bool on) {
        if (menu_.options && on != menu_.options->muted()) forward([this] { menu_.chkMute_Click(); });
    });
    onChoice(chkQuickStop, [this, forward](bool on) {
        if (menu_.options && on != menu_.options->quickStop())
            forward([this] { menu_.chkQuickStop_Click(); });
    });
    // With tracking off, a drag arrives here once, on release, with the final value. A setValue()
    // from code would arrive too, which is why refresh() blocks the slider's signals.
    connect(sldVolume, &QSlider::valueChanged, this,
            [this, forward](int value) { forward([this, value] { menu_.sldVolume_Change(value); }); });
    // This does not go through `forward`, as the language is no part of the menu's state. If the
    // choice cannot be stored, the game goes on and the reason is printed to stderr; the next
    // refresh() shows what Language::choice() returns.
    connect(cboLanguage, &QComboBox::activated, this, [this](int index) {
        if (const auto kept = Language::choose(cboLanguage->itemData(index).toString()); !kept)
            std::fprintf(stderr, "marroway: the language could not be kept: %s\n",
                         kept.error().message().c_str());
    });
    // The figure follows a drag as it goes.
    connect(sldVolume, &QSlider::sliderMoved, this,
            [this](int value) { lblVolume->setText(QString::number(value)); });
}

// Copies the options into the widgets. The check boxes may emit toggled here, but their state then
// equals the option and the constructor's comparisons drop it.
void MenuOptions::refresh() {
    const PlayerOptions* options = menu_.options;
    if (!options) return;
    // Lasts to the end of the method. Without it setValue() would emit valueChanged and hand the
    // stored volume back to the menu as if the player had moved the slider.
    const QSignalBlocker blockSlider(sldVolume);
    chkMute->setChecked(options->muted());
    chkQuickStop->setChecked(options->quickStop());
    sldVolume->setValue(options->volume());
    // While muted the slider still shows the stored volume but cannot be moved until the sound is
    // back on.
    sldVolume->setEnabled(!options->muted());
    // Set by hand because sliderMoved, which updates the figure during a drag, is not emitted by
    // setValue().
    lblVolume->setText(QString::number(options->volume()));
    cboLanguage->setCurrentIndex(std::max(0, cboLanguage->findData(Language::choice())));
}

}  // namespace marroway
