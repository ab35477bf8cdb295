// Auto play's limits in the store: off by default (a file without the group
// reads as before), kept in a group of their own, and a bad stored value named
// and left as it is.
#include <gtest/gtest.h>

#include "screens/AutoPlaySettings.h"
#include "screens/PlayerOptions.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

std::optional<std::string> stored(MemorySettings& store, std::string_view key) {
    return store.read(AutoPlaySettings::kApp, AutoPlaySettings::kSection, key).value();
}

TEST(AutoPlaySettings, StartOffKeepEachChoiceInTheirOwnGroupAndReadItBack) {
    MemorySettings store;
    // A file of an older game: its options group only.
    ASSERT_TRUE(store.write(PlayerOptions::kApp, PlayerOptions::kSection, PlayerOptions::kQuickStopKey, "1"));
    {
        AutoPlaySettings settings(store);
        EXPECT_EQ(settings.load(), "");
        EXPECT_EQ(settings.limits(), AutoPlayLimits{});
        EXPECT_EQ(stored(store, "Games"), std::nullopt);  // nothing is written until chosen

        EXPECT_TRUE(settings.setGames(50));
        EXPECT_TRUE(settings.setLoss(500));
        EXPECT_TRUE(settings.setWinFactor(100));
        EXPECT_TRUE(settings.setFreeGames(true));
        EXPECT_TRUE(settings.setGames(33));  // not a choice: nothing changes
        EXPECT_EQ(settings.limits().games, 50);
    }
    EXPECT_EQ(stored(store, "Games"), "50");
    EXPECT_EQ(stored(store, "LossLimit"), "500");
    EXPECT_EQ(stored(store, "SingleWin"), "100");
    EXPECT_EQ(stored(store, "FreeGames"), "1");
    EXPECT_EQ(store.read(PlayerOptions::kApp, PlayerOptions::kSection, PlayerOptions::kQuickStopKey).value(),
              "1");

    AutoPlaySettings again(store);
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.limits(), (AutoPlayLimits{50, 500, 100, true}));
}

TEST(AutoPlaySettings, AStoredValueThatIsNoChoiceKeepsItsDefaultIsNamedAndIsLeftAsItIs) {
    const struct {
        const char* key;
        const char* text;
        const char* told;
    } cases[] = {
        {"Games", "12", "Games: holds 12, which is not 0, 10, 25, 50 or 100"},
        {"Games", "-10", "Games: holds -10, which is not 0, 10, 25, 50 or 100"},
        {"LossLimit", "lots", "LossLimit: holds \"lots\", which is not a whole number"},
        {"SingleWin", "50", "SingleWin: holds 50, which is not 0, 20 or 100"},
        {"FreeGames", "2", "FreeGames: holds 2, which is not 0 or 1"},
    };
    for (const auto& c : cases) {
        MemorySettings store;
        ASSERT_TRUE(store.write(AutoPlaySettings::kApp, AutoPlaySettings::kSection, c.key, c.text));
        ASSERT_TRUE(store.write(AutoPlaySettings::kApp, AutoPlaySettings::kSection,
                                std::string_view(c.key) == "LossLimit" ? "Games" : "LossLimit", "100"));
        AutoPlaySettings settings(store);
        const std::string told = settings.load();
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        const AutoPlayLimits& l = settings.limits();
        // The bad value is off; the good one beside it counts.
        EXPECT_EQ(std::string_view(c.key) == "LossLimit" ? l.games : l.loss, 100) << c.key;
        EXPECT_EQ(l.winFactor, 0) << c.key;
        EXPECT_FALSE(l.freeGames) << c.key;
        EXPECT_EQ(stored(store, c.key), c.text);
    }
}

}  // namespace
}  // namespace marroway
