// The menu's check boxes and radio buttons reach the game on every change of
// their state, however it came: a click, a key, or a screen reader's Toggle,
// which sets the state without a click. The menu's own refresh changes them
// too; the menu's forward refuses those, so they never count as the player's.
#pragma once

#include <functional>

class QAbstractButton;

namespace marroway {

// Runs `choose(on)` once for each change of the button's state: a radio
// button's only when it becomes checked. A click on a radio button that is
// already checked changes nothing and chooses it again, as a click always has.
void onChoice(QAbstractButton* button, std::function<void(bool on)> choose);

}  // namespace marroway
