// The player menu's options section.
#include "ui/view/MenuOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

#include "screens/frmMenu.h"

namespace marroway {

MenuOptions::MenuOptions(frmMenu& menu, std::function<void(const std::function<void()>&)> forward,
                         QWidget* parent)
    : QGroupBox(QStringLiteral("Sound and Play"), parent), menu_(menu) {
    setGeometry(6, kTop, 240, kHeight);
    chkMute = new QCheckBox(QStringLiteral("Mute (Ctrl+M)"), this);
    chkMute->setGeometry(12, 16, 110, 16);
    chkQuickStop = new QCheckBox(QStringLiteral("Quick stop"), this);
    chkQuickStop->setGeometry(134, 16, 100, 16);
    chkQuickStop->setToolTip(QStringLiteral("A bet, Space or a click on the reels stops a spin at once"));
    auto* caption = new QLabel(QStringLiteral("Volume"), this);
    caption->setGeometry(12, 38, 44, 18);
    sldVolume = new QSlider(Qt::Horizontal, this);
    sldVolume->setGeometry(58, 38, 140, 18);
    sldVolume->setRange(0, 100);
    sldVolume->setPageStep(10);
    // Stored when the slider is let go, not at every step of a drag.
    sldVolume->setTracking(false);
    lblVolume = new QLabel(this);
    lblVolume->setGeometry(202, 38, 30, 18);
    lblVolume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(sldVolume);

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
