// Credits put in as a player does: through the player menu, in steps of 100.
#pragma once

#include "play/Form1.h"

namespace marroway::testmenu {

inline void addCredits(Form1& form, int amount) {
    form.Command2_Click();
    frmMenu& menu = form.menu();
    while (menu.amount > 0) menu.picSub_Click();
    menu.optInc_Click(1);
    for (int i = 0; i < amount / 100; ++i) menu.picAdd_Click();
    menu.cmdSet_Click();
    menu.cmdExit_Click();
}

}  // namespace marroway::testmenu
