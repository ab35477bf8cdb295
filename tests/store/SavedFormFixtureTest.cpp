// Saved games written before the state's keys had names: each fixture is a
// Marroway.ini and Games.ini as the game then left them (a free game killed
// in flight; a double-up killed between guesses). They restore where they
// stood, and the next write puts them in the named form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "play/Form1.h"
#include "store/QtSettingsStore.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Copies a fixture's two ini files into a temporary folder, then builds a store on that folder and
// a form on the store and a virtual platform. Nothing can be asked of the store or form before
// load, which creates both. The tests check the restored state in the form's view first, let the
// game move on, and then read the rewritten keys back through the same store.
class OlderSavedGame : public ::testing::Test {
  protected:
    void load(const char* fixture) {
        ASSERT_TRUE(dir.isValid());
        const QString from = QStringLiteral(SAVED_GAME_FIXTURES "/") + fixture;
        for (const char* file : {"Marroway.ini", "Games.ini"})
            ASSERT_TRUE(QFile::copy(from + "/" + file, dir.filePath(file))) << fixture << " " << file;
        // QFile::copy carries the source's permissions over, so copies from a read-only source
        // tree could not be rewritten.
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
            QFile(dir.filePath(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        store = std::make_unique<QtSettingsStore>(dir.path());
        form = std::make_unique<Form1>(Ports{vp.time, vp.time, vp.time, vp.time, vp.nullSurface, vp.silence,
                                             *store, vp.random, vp.boxes});
        form->Form_Load();
    }
    std::string stored(const char* section, const char* key) {
        // A missing key gives "(none)", which keeps it distinct from a key stored as "-".
        return store->read("Marroway", section, key).value().value_or("(none)");
    }
    void settle() {
        ASSERT_TRUE(
            vp.time.runUntil([&] { return form->CanPlay() && !form->endOfGameTimer().isArmed(); }, 60000));
    }

    // Members are destroyed in reverse order: the form goes before the store and platform it was
    // built on, and the folder goes last.
    QTemporaryDir dir;
    VirtualPlatform vp{5};
    std::unique_ptr<QtSettingsStore> store;
    std::unique_ptr<Form1> form;
};

TEST_F(OlderSavedGame, AFreeGameKilledInFlightFinishesAndIsRewrittenWithNamedKeys) {
    load("free-game-in-flight");
    // A reference to the live view, so the checks after settle see the finished game without
    // fetching it again.
    const Form1View& v = form->view();
    ASSERT_FALSE(v.stateUnreadable) << v.stateUnreadable->message();
    ASSERT_TRUE(v.spin.has_value());
    EXPECT_EQ(v.spin->starts, (std::array<int16_t, 5>{11, 24, 20, 29, 44}));
    EXPECT_EQ(v.game.FreeGamesLeft, 13);
    EXPECT_EQ(v.game.figures.played, 1072);
    EXPECT_EQ(v.recalled.size(), 2u);
    settle();
    EXPECT_FALSE(v.spin.has_value());
    EXPECT_EQ(v.recalled.size(), 3u);
    EXPECT_EQ(v.recalled.front().number, 3);
    EXPECT_EQ(stored("state", "Version"), "2");
    EXPECT_EQ(stored("state", "Figures"), "-");  // the positional keys are retired
    // Still 13, as when restored: finishing the spin in flight takes no further free game off.
    EXPECT_EQ(stored("state", "FreeGamesLeft"), "13");
    EXPECT_EQ(stored("meters", "CredIn"), "1000");
}

TEST_F(OlderSavedGame, ADoubleUpKilledBetweenGuessesComesBackOnItsScreen) {
    load("double-up-between-guesses");
    const Form1View& v = form->view();
    ASSERT_FALSE(v.stateUnreadable) << v.stateUnreadable->message();
    ASSERT_TRUE(form->doubleUpOpen());
    EXPECT_EQ(form->doubleUpScreen().view().amount, 36);
    EXPECT_EQ(form->doubleUpScreen().view().fiveTimes, 1);
    EXPECT_EQ(v.game.figures.lblWonValue, 18);
    ASSERT_EQ(v.recalled.size(), 1u);
    // Until this call the won figure stays at 18 while the screen holds 36; going back carries the
    // 36 into the figures and the recalled game.
    form->doubleUpScreen().back_Click();
    EXPECT_FALSE(form->doubleUpOpen());
    EXPECT_EQ(v.game.figures.lblWonValue, 36);
    EXPECT_EQ(v.recalled.front().gambleResult, 36);
    EXPECT_EQ(stored("state", "Version"), "2");
    EXPECT_EQ(stored("state", "DoubleUp"), "-");
    EXPECT_EQ(stored("state", "Won"), "36");
}

}  // namespace
}  // namespace marroway
