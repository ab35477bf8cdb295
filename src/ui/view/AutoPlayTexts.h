// What the player reads of auto play's limits: the menu's choices and the
// main screen's line on the limit that stopped auto play. Written once here
// for the menu, the main screen and the screen reader alike.
#pragma once

#include <QString>
#include <cstdint>

#include "play/AutoPlayLimits.h"

namespace marroway::AutoPlayTexts {

QString games(int32_t games);   // a choice of the number of games; 0: until stopped
QString loss(int32_t credits);  // a choice of the loss limit; 0: off
QString win(int32_t factor);    // a choice of the single-win limit; 0: off
QString stopLine(const AutoPlayStop& stop);

}  // namespace marroway::AutoPlayTexts
