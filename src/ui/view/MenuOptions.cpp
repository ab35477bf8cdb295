// The player menu's options section.
#include "ui/view/MenuOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

#include "screens/frmMenu.h"
#include "ui/view/Layout.h"

namespace marroway {

MenuOptions::MenuOptions(frmMenu& menu, std::function<void(const std::function<void()>&)> forward,
                         QWidget* parent)
    : QGroupBox(QStringLiteral("Sound and Play"), parent), menu_(menu) {
    chkMute = new QCheckBox(QStringLiteral("Mute (Ctrl+M)"), this);
    chkQuickStop = new QCheckBox(QStringLiteral("Quick stop"), this);
    chkQuickStop->setToolTip(QStringLiteral("A bet, Space or a click on the reels stops a spin at once"));
    auto* caption = new QLabel(QStringLiteral("Volume"), this);
    sldVolume = new QSlider(Qt::Horizontal, this);
    sldVolume->setRange(0, 100);
    sldVolume->setPageStep(10);
    // Stored when the slider is let go, not at every step of a drag.
    sldVolume->setTracking(false);
    lblVolume = new QLabel(this);
    lblVolume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(sldVolume);
    // Each widget takes its name and its place from the layout table.
    const std::pair<QWidget*, const char*> named[] = {
        {this, "fraOptions"},          {chkMute, "chkMute"},     {chkQuickStop, "chkQuickStop"},
        {caption, "lblVolumeCaption"}, {sldVolume, "sldVolume"}, {lblVolume, "lblVolume"}};
    for (const auto& [widget, name] : named) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(Layout::Menu::place(name, true));
    }

    connect(chkMute, &QCheckBox::clicked, this,
            [this, forward] { forward([this] { menu_.chkMute_Click(); }); });
    connect(chkQuickStop, &QCheckBox::clicked, this,
            [this, forward] { forward([this] { menu_.chkQuickStop_Click(); }); });
    connect(sldVolume, &QSlider::valueChanged, this,
            [this, forward](int value) { forward([this, value] { menu_.sldVolume_Change(value); }); });
    // The figure follows a drag as it goes.
    connect(sldVolume, &QSlider::sliderMoved, this,
            [this](int value) { lblVolume->setText(QString::number(value)); });
}

void MenuOptions::refresh() {
    const PlayerOptions* options = menu_.options;
    if (!options) return;
    const QSignalBlocker blockSlider(sldVolume);
    chkMute->setChecked(options->muted());
    chkQuickStop->setChecked(options->quickStop());
    sldVolume->setValue(options->volume());
    sldVolume->setEnabled(!options->muted());
    lblVolume->setText(QString::number(options->volume()));
}

}  // namespace marroway
