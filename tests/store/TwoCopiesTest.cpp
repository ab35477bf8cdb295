// Two copies of the game on one store, played through the engine with the real
// store on disk: the credits one copy took out cannot be taken out again by
// the other, which goes on from books that are no longer on disk.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "play/Form1.h"
#include "store/QtSettingsStore.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// One copy of the game: its own store object, platform and form.
struct Copy {
    explicit Copy(const QString& dir)
        : store(dir),
          form(Ports{vp.time, vp.time, vp.time, vp.time, vp.nullSurface, vp.silence, store, vp.random,
                     vp.boxes}) {
        form.Form_Load();
        form.menu().cmdExit_Click();
    }
    void addCredits(int amount) {
        frmMenu& menu = form.menu();
        form.Command2_Click();
        menu.optInc_Click(2);  // 1000 an arrow press
        while (menu.amount > 0) menu.picSub_Click();
        while (menu.amount < amount) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
    }
    void takeOut() {
        form.Command2_Click();
        form.menu().cmdClear_Click();  // the virtual boxes answer Yes
        form.menu().cmdExit_Click();
    }
    int32_t meter(std::string_view key) { return form.view().meters.value(key).value_or(-1); }

    QtSettingsStore store;
    VirtualPlatform vp;
    Form1 form;
};

TEST(TwoCopies, CreditsTakenOutByOneCopyAreNotPaidAgainByTheOther) {
    QTemporaryDir root;
    const QString dir = root.path() + "/Marroway";
    Copy a(dir);
    a.addCredits(1000);
    {
        Copy b(dir);  // started beside a, on the same books
        ASSERT_EQ(b.form.view().game.figures.played, 1000);
        b.takeOut();
        EXPECT_TRUE(b.vp.boxes.messages.empty()) << b.vp.boxes.messages.front();
    }
    a.takeOut();
    const std::string told = a.vp.boxes.messages.empty() ? "nothing" : a.vp.boxes.messages.front();
    EXPECT_NE(told.find("another copy of the game has changed it"), std::string::npos) << told;

    Copy later(dir);
    EXPECT_EQ(later.meter("CredIn"), 1000);
    EXPECT_EQ(later.meter("CredOut"), 1000);
    EXPECT_EQ(later.form.view().game.figures.played, 0);
}

}  // namespace
}  // namespace marroway
