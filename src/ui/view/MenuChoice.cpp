// The menu's choices on their state's changes.
#include "ui/view/MenuChoice.h"

#include <QAbstractButton>
#include <memory>

namespace marroway {

void onChoice(QAbstractButton* button, std::function<void(bool on)> choose) {
    const bool radio = button->autoExclusive();
    // Whether the state changed between a press and its click (a click on an
    // unchecked radio button, or a refresh that answered it): that change
    // chose already.
    auto changedSincePress = std::make_shared<bool>(false);
    QObject::connect(button, &QAbstractButton::toggled, button, [radio, choose, changedSincePress](bool on) {
        *changedSincePress = true;
        if (on || !radio) choose(on);
    });
    if (!radio) return;
    QObject::connect(button, &QAbstractButton::pressed, button,
                     [changedSincePress] { *changedSincePress = false; });
    QObject::connect(button, &QAbstractButton::clicked, button, [button, choose, changedSincePress] {
        if (!*changedSincePress && button->isChecked()) choose(true);
    });
}

}  // namespace marroway
