// The player's options: what the store holds, what a bad stored value does,
// and that a muted game reaches no sound player.
#include <gtest/gtest.h>

#include "screens/PlayerOptions.h"
#include "screens/frmMenu.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// The store and the sound player that the options work on. A test makes the rig before its
// options, so both outlive the references.
struct OptionsRig {
    MemorySettings store;
    RecordingSound speaker;
    std::optional<std::string> stored(std::string_view key) {
        return store.read(PlayerOptions::kApp, PlayerOptions::kSection, key).value();
    }
    // A failed ASSERT leaves this helper only, not the test that called it.
    void put(std::string_view key, std::string_view text) {
        ASSERT_TRUE(store.write(PlayerOptions::kApp, PlayerOptions::kSection, key, text));
    }
};

// The inner block ends the first options object before the store is examined, so what the second
// one knows can come from the store alone.
TEST(PlayerOptions, StartSoundingAtFullVolumeWithoutQuickStopAndKeepWhatIsChosen) {
    OptionsRig rig;
    {
        PlayerOptions options(rig.store, rig.speaker);
        EXPECT_EQ(options.load(), "");
        EXPECT_FALSE(options.muted());
        EXPECT_EQ(options.volume(), 100);
        EXPECT_FALSE(options.quickStop());
        EXPECT_EQ(rig.stored("Volume"), std::nullopt);  // nothing is written until chosen

        EXPECT_TRUE(options.setMuted(true));
        EXPECT_TRUE(options.setVolume(135));  // held to 100
        EXPECT_TRUE(options.setVolume(35));
        EXPECT_TRUE(options.setQuickStop(true));
        // The volume reaches the player as soon as it is set, without another load.
        EXPECT_EQ(rig.speaker.volume, 35);
    }
    EXPECT_EQ(rig.stored("Muted"), "1");
    EXPECT_EQ(rig.stored("Volume"), "35");
    EXPECT_EQ(rig.stored("QuickStop"), "1");

    // The next run reads them back, and hands the volume to the player.
    RecordingSound speaker;
    // A new player is used because the rig's already stands at 35; here the 35 can have come only
    // through load.
    PlayerOptions again(rig.store, speaker);
    EXPECT_EQ(again.load(), "");
    EXPECT_TRUE(again.muted());
    EXPECT_EQ(again.volume(), 35);
    EXPECT_TRUE(again.quickStop());
    EXPECT_EQ(speaker.volume, 35);
}

TEST(PlayerOptions, AStoredValueThatCannotBeUsedKeepsItsDefaultIsNamedAndIsLeftAsItIs) {
    // Three kinds of refusal: text that is no whole number, shown in quotes; a whole number
    // outside the option's range, such as 2 for Muted; and a number too large to be read.
    const struct {
        const char* key;
        const char* text;
        const char* told;
    } cases[] = {
        {"Muted", "yes", "Muted: holds \"yes\", which is not a whole number"},
        {"Muted", "2", "Muted: holds 2, which is not from 0 to 1"},
        {"Volume", "-5", "Volume: holds -5, which is not from 0 to 100"},
        {"Volume", "99999999999", "Volume: holds 99999999999, which is too large"},
        {"QuickStop", "1.0", "QuickStop: holds \"1.0\", which is not a whole number"},
    };
    for (const auto& c : cases) {
        OptionsRig rig;
        rig.put(c.key, c.text);
        // A row about Volume writes its bad text again. The other rows get a good 40 beside the
        // bad value, which shows that one bad value does not keep the rest from loading.
        rig.put("Volume", std::string_view(c.key) == "Volume" ? c.text : "40");
        PlayerOptions options(rig.store, rig.speaker);
        const std::string told = options.load();
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_FALSE(options.muted()) << c.key;
        EXPECT_FALSE(options.quickStop()) << c.key;
        EXPECT_EQ(options.volume(), std::string_view(c.key) == "Volume" ? 100 : 40) << c.key;
        // load reports the bad text but does not replace it with the default.
        EXPECT_EQ(rig.stored(c.key), c.text);
    }
}

// Sounds played while muted are dropped, not held back: after the mute ends, ReelStop and BigWin
// do not follow, and the player has just the first and the last.
TEST(PlayerOptions, WhileMutedNoSoundReachesThePlayer) {
    OptionsRig rig;
    PlayerOptions options(rig.store, rig.speaker);
    options.sound().play(Sound::Win);
    ASSERT_TRUE(options.setMuted(true));
    options.sound().play(Sound::ReelStop);
    options.sound().play(Sound::BigWin);
    ASSERT_TRUE(options.setMuted(false));
    options.sound().play(Sound::ButtonPress);
    EXPECT_EQ(rig.speaker.played, (std::vector<Sound>{Sound::Win, Sound::ButtonPress}));
}

// The menu's options section: each control reaches the options, and a store
// that cannot keep the choice says so while the choice holds for the run.
TEST(PlayerOptions, TheMenuSectionChangesThemAndTellsWhenTheStoreCannotKeepThem) {
    // The menu needs a host to be built. This one has no double-up running and accepts each
    // record, so it adds no refusal of its own to the messages counted below.
    class NoHost final : public MenuHost {
        void WithdrawDoubleUp() override {}
        bool DoubleUpRunning() const override { return false; }
        bool RecordMoney(const frmMeter::Amounts&, const Figures&, int16_t) override { return true; }
        bool RecordGameType(int16_t) override { return true; }
    } host;
    OptionsRig rig;
    GameState game;
    frmMeter meters(rig.store);
    VirtualBoxes boxes;
    PlayerOptions options(rig.store, rig.speaker);
    frmMenu menu(game, meters, boxes, host);
    // The options are joined to the menu after it is built, and must be there before the first
    // click on their controls.
    menu.options = &options;

    // Each click turns the mute over: this one mutes, and the one after failWrites sounds again.
    menu.chkMute_Click();
    menu.sldVolume_Change(60);
    menu.chkQuickStop_Click();
    EXPECT_TRUE(options.muted());
    EXPECT_EQ(options.volume(), 60);
    EXPECT_TRUE(options.quickStop());
    EXPECT_EQ(rig.stored("Muted"), "1");
    EXPECT_EQ(rig.stored("Volume"), "60");
    EXPECT_TRUE(boxes.messages.empty());

    // From here the choice and the store part: the game sounds again for this run, while the store
    // still holds "1" and a later load would start muted.
    rig.store.failWrites = true;
    menu.chkMute_Click();
    EXPECT_FALSE(options.muted());
    EXPECT_EQ(rig.stored("Muted"), "1");
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].find("could not be kept"), std::string::npos) << boxes.messages[0];
}

}  // namespace
}  // namespace marroway
