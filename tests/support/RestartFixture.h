// The main screen in virtual time, with known stops or seeded ones, which a
// test can start again on the same store: a start after a quit, or after a
// kill at any moment.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Stops.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway::testplay {

class RestartFixture : public ::testing::Test {
  protected:
    // The stops come from `random`, as a test pushes them.
    RestartFixture() : vp(random) { start(); }
    // The stops come from the platform's seeded source.
    explicit RestartFixture(uint64_t seed) : vp(seed) { start(); }

    // A new main screen on the same store: the old one is gone without a
    // word, as after a kill; its timers fire no more.
    void start() {
        form.reset();
        form = std::make_unique<Form1>(vp.ports());
        form->Form_Load();
    }
    Form1& f() { return *form; }
    const Form1View& view() { return form->view(); }

    // A game at this bet that stops at the screen's stops.
    void play(const teststops::Screen& s, int16_t bet = 1) {
        random.push(teststops::drawsFor(s.finals, s.pattern));
        f().cmdBet_Click(bet);
    }
    // Until the game is over and the next may start.
    void settle() {
        ASSERT_TRUE(
            vp.time.runUntil([&] { return f().CanPlay() && !f().endOfGameTimer().isArmed(); }, 60000));
    }

    ScriptedRandom random;
    VirtualPlatform vp;
    std::unique_ptr<Form1> form;
};

}  // namespace marroway::testplay
