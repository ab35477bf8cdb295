// The one style sheet of the game's small windows (the player menu and the
// message boxes): the game's dark, gold and red look, sized by the display's
// scale so that they grow with the full-screen windows.
#pragma once

#include <QString>

namespace marroway {

QString gameStyleSheet(double scale);

}  // namespace marroway
