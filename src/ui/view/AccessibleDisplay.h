// The game's painted windows for screen readers, through Qt's accessibility:
// each full-screen window is a window of readable items (its controls by
// their captions, with a Press action that goes through the control's own
// handler, and its figures and texts), and the menu's amount arrows are
// buttons.
#pragma once

namespace marroway {

class DisplayWindow;

// Installs the interfaces for the game's windows; once is enough.
void installAccessibleDisplays();
// Tells a screen reader what changed on the window since it last looked
// (names, states); cheap when no screen reader listens.
void announceChanges(DisplayWindow& window);
// Tells a screen reader which control has the keyboard focus now.
void announceFocus(DisplayWindow& window);

}  // namespace marroway
