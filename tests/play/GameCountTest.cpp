// The games-played count goes on record with its game, in the same update:
// a kill between the game's record and Games.ini costs no count and numbers
// no game twice, and Games.ini catches up at the next start.
#include <gtest/gtest.h>

#include <memory>

#include "MenuCredits.h"
#include "RestartFixture.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

class GameCount : public testplay::RestartFixture {
  protected:
    GameCount() : RestartFixture(7) {}
    void playOne() {
        form->cmdBet_Click(1);
        ASSERT_TRUE(vp.time.runUntil(
            [&] { return form->CanPlay() && !form->endOfGameTimer().isArmed() && !form->view().spin; },
            60000));
    }
    std::optional<std::string> stored(const char* app, const char* section, const char* key) {
        return vp.settings.read(app, section, key).value();
    }
    void setGamesIni(std::optional<std::string> text) {
        const MemorySettings::Key key{"Games", "Marroway", "GamesPlayed"};
        if (text)
            vp.settings.values[key] = *text;
        else
            vp.settings.values.erase(key);
    }
    std::vector<int32_t> recalledNumbers() {
        std::vector<int32_t> n;
        for (const RecalledGame& g : form->view().recalled) n.push_back(g.number);
        return n;
    }
};

TEST_F(GameCount, AKillBetweenTheGamesRecordAndGamesIniLosesNoCount) {
    // Games.ini before the first game; the number that game gets.
    const struct {
        std::optional<std::string> before;
        int32_t first;
    } cases[] = {{std::nullopt, 1}, {" 5", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        vp.settings.values.clear();
        setGamesIni(c.before);
        start();
        testmenu::addCredits(*form, 1000);
        playOne();
        EXPECT_EQ(stored("Marroway", "games", "Played"), std::to_string(c.first));
        setGamesIni(c.before);  // the kill: the game is on record, Games.ini not yet
        start();
        EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), " " + std::to_string(c.first));
        playOne();
        EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), " " + std::to_string(c.first + 1));
        EXPECT_EQ(stored("Marroway", "games", "Played"), std::to_string(c.first + 1));
        EXPECT_EQ(recalledNumbers(), (std::vector<int32_t>{c.first + 1, c.first}));
    }
}

TEST_F(GameCount, ARecordWithoutTheCountGoesOnFromGamesIniAndANonNumberThereIsKept) {
    vp.settings.values.clear();
    setGamesIni(" 41");
    start();
    testmenu::addCredits(*form, 1000);
    playOne();
    EXPECT_EQ(recalledNumbers(), std::vector<int32_t>{42});
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), " 42");

    // Games.ini damaged: it is not written over and the player is told once;
    // the record goes on counting.
    setGamesIni("lots");
    playOne();
    playOne();
    EXPECT_EQ(stored("Games", "Marroway", "GamesPlayed"), "lots");
    EXPECT_EQ(recalledNumbers().front(), 44);
    EXPECT_EQ(vp.boxes.messages.size(), 1u);
}

}  // namespace
}  // namespace marroway
