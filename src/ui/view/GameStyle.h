// The one style sheet of the game's small windows (the player menu and the
// message boxes): the game's dark, gold and red look, sized by the display's
// scale so that they grow with the full-screen windows.
#pragma once

#include <QString>

class QMessageBox;

namespace marroway {

QString gameStyleSheet(double scale);

// Dresses a message box in the style sheet and sizes what the sheet cannot
// reach: its mark (drawn here, crisp at any size), its margins, and the width
// of its text, so that a short question stays on one line on a large screen.
void styleMessageBox(QMessageBox& box, double scale);

}  // namespace marroway
