// Spins on a surface that shows nothing take their quiet ticks at once in
// virtual time; the games, the cues and the moment of each are those of
// spins run tick by tick.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Every cue with the virtual moment it was played at.
class TimedSound final : public SoundPlayer {
  public:
    explicit TimedSound(const VirtualTime& time) : time_(time) {}
    void play(Sound sound) override { heard.emplace_back(sound, time_.nowNs()); }
    std::vector<std::pair<Sound, int64_t>> heard;

  private:
    const VirtualTime& time_;
};

struct Machine {
    explicit Machine(bool skipsQuietTicks) : vp(uint64_t{17}), sound(vp.time) {
        vp.time.setSkipsQuietTicks(skipsQuietTicks);
        form = std::make_unique<Form1>(vp.ports(vp.nullSurface, sound));
        form->onGameSettled = [this] { settledAt.push_back(vp.time.nowNs()); };
        form->Form_Load();
    }
    // Credits, nine lines, a bet and auto play; then the games it plays.
    void play(size_t games) {
        form->menu().cmdExit_Click();
        form->cmdPlayLines_Click(5);
        form->Command2_Click();
        frmMenu& menu = form->menu();
        menu.optInc_Click(2);
        while (menu.amount < 5000) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
        form->cmdBet_Click(1);
        form->AutoPlay_Click();
        ASSERT_TRUE(vp.time.runUntil([&] { return settledAt.size() >= games; }, 1e7));
    }

    VirtualPlatform vp;
    TimedSound sound;
    std::unique_ptr<Form1> form;
    std::vector<int64_t> settledAt;
};

TEST(QuietTicks, SpinsTakenAtOnceAreSpinsTickByTick) {
    Machine quick(true), ticked(false);
    quick.play(60);
    ticked.play(60);
    EXPECT_EQ(quick.settledAt, ticked.settledAt);
    EXPECT_EQ(quick.sound.heard, ticked.sound.heard);
    EXPECT_EQ(quick.form->saved(), ticked.form->saved());
    EXPECT_EQ(quick.vp.seeded.state(), ticked.vp.seeded.state());
    EXPECT_EQ(quick.vp.time.nowNs(), ticked.vp.time.nowNs());
    EXPECT_EQ(quick.vp.settings.values, ticked.vp.settings.values);
}

}  // namespace
}  // namespace marroway
