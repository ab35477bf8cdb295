// The double-up screen in virtual time: guesses and their amounts, the end
// after a loss or five guesses, the previous-cards row, the win flash, the
// "Gamble to Win" panel, the card draw and the 32-bit bound.
#include "gamble/doubleUp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "math/Credits.h"
#include "platform/Constants.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

struct RecordingHost final : DoubleUpHost {
    bool ReturnFromDoubleUp(int32_t credits) override {
        returned.push_back(credits);
        return true;
    }
    std::vector<int32_t> returned;
};

// The draw that gives this suit.
double drawFor(int16_t suit) {
    return (suit + 0.5) / 4;
}

struct DoubleUpTest : ::testing::Test {
    VirtualTime time;
    RecordingSound sound;
    ScriptedRandom random;
    RecordingHost host;
    doubleUp du{time, sound, random, host};
    const doubleUpView& v = du.view();

    enum class Guess { Spade, Club, Heart, Diamond, Red, Black };
    void click(Guess g) {
        switch (g) {
            case Guess::Spade:
                return du.spade_Click();
            case Guess::Club:
                return du.club_Click();
            case Guess::Heart:
                return du.heart_Click();
            case Guess::Diamond:
                return du.diamond_Click();
            case Guess::Red:
                return du.red_Click();
            case Guess::Black:
                return du.black_Click();
        }
    }
    // One guess against a card of the given suit, played until the player
    // may choose again or the gamble has ended.
    void play(Guess g, int16_t card) {
        random.push({drawFor(card)});
        click(g);
        ASSERT_TRUE(time.runUntil([&] { return !v.visible || v.back.visible; }, 5000));
    }
};

TEST_F(DoubleUpTest, AGuessQuadruplesDoublesOrLosesTheStake) {
    const struct {
        Guess guess;
        int16_t card;
        double after;
        Sound sound;
    } cases[] = {
        {Guess::Spade, Suits::kSpades, 40, Sound::DoubleUpWin},
        {Guess::Diamond, Suits::kDiamonds, 40, Sound::DoubleUpWin},
        {Guess::Red, Suits::kHearts, 20, Sound::DoubleUpWin},
        {Guess::Black, Suits::kClubs, 20, Sound::DoubleUpWin},
        {Guess::Club, Suits::kSpades, 0, Sound::DoubleUpLose},
        {Guess::Red, Suits::kSpades, 0, Sound::DoubleUpLose},
        {Guess::Black, Suits::kDiamonds, 0, Sound::DoubleUpLose},
    };
    for (const auto& c : cases) {
        host.returned.clear();
        du.Enter(10);
        play(c.guess, c.card);
        EXPECT_EQ(v.amount, c.after) << c.card;
        EXPECT_EQ(sound.played.back(), c.sound);
        // The guess as it is kept (for the recall) reads back as it was resolved.
        ASSERT_EQ(du.record().cards.size(), 1u);
        EXPECT_EQ(Gamble::guessWins(du.record().cards.back()), c.after > 0) << du.record().cards.back().guess;
        if (c.after == 0) {
            // A loss ends the gamble by itself and hands back 0, once.
            EXPECT_FALSE(v.visible);
            EXPECT_EQ(host.returned, std::vector<int32_t>{0});
            EXPECT_EQ(v.amountBetText(), "0");
        } else {
            EXPECT_TRUE(v.visible);
            EXPECT_TRUE(host.returned.empty());
            du.back_Click();
            EXPECT_EQ(host.returned, std::vector<int32_t>{static_cast<int32_t>(c.after)});
        }
    }
}

TEST_F(DoubleUpTest, FiveWinsEndTheGambleAndTheNextDoubleUpAllowsFiveAgain) {
    du.Enter(10);
    play(Guess::Red, Suits::kHearts);
    play(Guess::Spade, Suits::kSpades);
    play(Guess::Black, Suits::kClubs);
    play(Guess::Red, Suits::kDiamonds);
    ASSERT_TRUE(v.visible);
    play(Guess::Heart, Suits::kHearts);
    EXPECT_FALSE(v.visible);
    EXPECT_EQ(host.returned, std::vector<int32_t>{1280});

    // Two wins, then the win is taken; the next double-up counts from zero.
    du.Enter(5);
    play(Guess::Red, Suits::kHearts);
    play(Guess::Red, Suits::kHearts);
    du.back_Click();
    EXPECT_EQ(host.returned.back(), 20);
    du.Enter(1);
    for (int i = 1; i <= 4; ++i) {
        play(Guess::Black, Suits::kSpades);
        EXPECT_TRUE(v.visible) << "after guess " << i;
    }
    play(Guess::Black, Suits::kSpades);
    EXPECT_FALSE(v.visible);
    EXPECT_EQ(host.returned.back(), 32);

    // A loss on the fifth guess hands back 0, once.
    du.Enter(3);
    for (int i = 1; i <= 4; ++i) play(Guess::Red, Suits::kDiamonds);
    play(Guess::Red, Suits::kClubs);
    EXPECT_FALSE(v.visible);
    EXPECT_EQ(host.returned, (std::vector<int32_t>{1280, 20, 32, 0}));
    time.advanceMs(10000);
    EXPECT_EQ(host.returned.size(), 4u);
}

TEST_F(DoubleUpTest, ChoicesWaitForTheRevealAndTheResultAndTheCardTurnsBackAfterTheWinFlash) {
    du.Enter(10);
    random.push({drawFor(Suits::kHearts)});
    const double start = time.nowMs();
    du.red_Click();
    EXPECT_EQ(v.cardShown(), Suits::kHearts);
    EXPECT_FALSE(v.backCard.visible);
    EXPECT_FALSE(v.back.visible);
    EXPECT_FALSE(v.red.enabled || v.black.enabled || v.spade.enabled || v.heart.enabled);
    // Clicks now change nothing and draw no card.
    random.push({drawFor(Suits::kSpades)});
    du.red_Click();
    du.spade_Click();
    du.back_Click();
    EXPECT_EQ(random.queued(), 1u);
    EXPECT_EQ(v.amount, 10);  // resolved only after the reveal

    std::vector<std::pair<double, bool>> flash;  // (ms since the click, "YOU WIN!!!" shows)
    bool shows = false;
    double backAt = 0;
    while (time.nowMs() - start < 4000) {
        time.step();
        if (v.lblWin.visible != shows) flash.emplace_back(time.nowMs() - start, shows = v.lblWin.visible);
        if (!backAt && v.backCard.visible) backAt = time.nowMs() - start;
    }
    EXPECT_EQ(v.amount, 20);
    ASSERT_EQ(flash.size(), 6u);  // shows three times, ends hidden
    for (size_t i = 0; i < flash.size(); ++i) {
        EXPECT_NEAR(flash[i].first, 500 + 300 * (i + 1.0), 1.0) << i;
        EXPECT_EQ(flash[i].second, i % 2 == 0);
    }
    EXPECT_NEAR(backAt, 2500, 1.0);
    EXPECT_NEAR(backAt - flash.back().first, 200, 1.0);
    EXPECT_TRUE(v.back.visible && v.red.enabled && v.spade.enabled);
    EXPECT_FALSE(du.timerWin().isArmed() || du.cardTimer().isArmed());
}

TEST_F(DoubleUpTest, ThePreviousCardsFillFromTheLeftThenTheNewestEntersLeftmost) {
    // Twelve cards over three double-ups: the row carries over between them.
    const int16_t cards[12] = {0, 1, 2, 3, 3, 2, 1, 0, 2, 2, 1, 3};
    auto row = [&] {
        std::vector<int> r;
        for (int i = 0; i <= 9; ++i) r.push_back(v.Icons(i).visible ? v.Icons(i).suit : -1);
        return r;
    };
    for (int i = 0; i < 12; ++i) {
        if (!v.visible) du.Enter(1);
        play(Guess::Black, cards[i]);  // black cards win, red ones end the double-up
        if (i == 3) {
            EXPECT_EQ(row(), (std::vector<int>{0, 1, 2, 3, -1, -1, -1, -1, -1, -1}));
        }
        if (i == 9) {
            EXPECT_EQ(row(), (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 2, 2}));
        }
    }
    EXPECT_EQ(row(), (std::vector<int>{3, 1, 0, 1, 2, 3, 3, 2, 1, 0}));
}

TEST_F(DoubleUpTest, TheGambleToWinPanelAlternatesAndShowsTheCurrentAmountFromEntry) {
    du.Enter(25);
    // Before the first tick: the Red/Black phase, with this double-up's amount.
    EXPECT_TRUE(v.lblRedBlack.visible);
    EXPECT_FALSE(v.lblSuit.visible);
    EXPECT_EQ(v.lblFlashText(), "50");
    time.advanceMs(Durations::kSuitColourFlashMs);
    EXPECT_TRUE(v.lblSuit.visible && !v.lblRedBlack.visible);
    EXPECT_EQ(v.lblFlashText(), "100");
    du.back_Click();
    time.advanceMs(Durations::kSuitColourFlashMs);  // runs on while hidden
    EXPECT_TRUE(v.lblRedBlack.visible && !v.lblSuit.visible);
    EXPECT_EQ(v.lblFlashText(), "50");
    du.Enter(7);  // entry shows the phase it is in with the new amount
    EXPECT_EQ(v.lblFlashText(), "14");
    time.advanceMs(Durations::kSuitColourFlashMs);
    EXPECT_EQ(v.lblFlashText(), "28");
}

// Right after a guess the amount changes between the panel's ticks: the
// figure follows at once, and at every moment it is what the phase shown pays.
TEST_F(DoubleUpTest, TheGambleToWinFigureIsWhatThePhaseShownPaysAtEveryMoment) {
    const struct {
        Guess guess;
        int16_t card;
    } guesses[] = {{Guess::Heart, 2}, {Guess::Red, 3}, {Guess::Spade, 0}, {Guess::Club, 2}};
    du.Enter(2);
    time.advanceMs(Durations::kSuitColourFlashMs / 3.0);  // guesses fall between the panel's ticks
    for (const auto& g : guesses) {
        random.push({drawFor(g.card)});
        click(g.guess);
        for (int i = 0; i < 30 && v.visible; ++i) {
            ASSERT_NE(v.lblSuit.visible, v.lblRedBlack.visible);
            const double pays = v.amount * (v.lblSuit.visible ? 4 : 2);
            EXPECT_EQ(v.lblFlashText(), std::to_string(static_cast<int64_t>(pays)))
                << "amount " << v.amount << " at " << time.nowMs() << " ms";
            time.advanceMs(100);
        }
    }
    EXPECT_EQ(host.returned, std::vector<int32_t>{0});
}

TEST_F(DoubleUpTest, EachCardIsOneDrawOfTheGamesGeneratorAndTheSuitsAreEquallyLikely) {
    // floor(4 u), from the source the game hands over: no other generator,
    // no seed from the clock (the clock moves on between the cards here).
    const struct {
        double u;
        int16_t suit;
    } draws[] = {{0.0, 0}, {0.2499, 0}, {0.25, 1}, {0.5, 2}, {0.7499, 2}, {0.75, 3}, {0.9999999, 3}};
    for (const auto& d : draws) {
        du.Enter(1);
        random.push({d.u});
        du.black_Click();
        EXPECT_EQ(v.cardShown(), d.suit) << d.u;
        EXPECT_EQ(random.queued(), 0u);
        ASSERT_TRUE(time.runUntil([&] { return !du.cardTimer().isArmed(); }, 5000));
        if (v.visible) du.back_Click();
    }

    SeededRandom seeded(7);
    RecordingHost quiet;
    doubleUp fair(time, sound, seeded, quiet);
    std::array<int, 4> seen{};
    constexpr int kCards = 40000;
    for (int i = 0; i < kCards; ++i) {
        fair.Enter(1);
        fair.red_Click();
        ++seen[static_cast<size_t>(fair.view().cardShown())];
        ASSERT_TRUE(time.runUntil([&] { return !fair.cardTimer().isArmed(); }, 5000));
        if (fair.view().visible) fair.back_Click();
    }
    double chi2 = 0;
    for (int n : seen) chi2 += std::pow(n - kCards / 4.0, 2) / (kCards / 4.0);
    EXPECT_LT(chi2, 16.27) << seen[0] << " " << seen[1] << " " << seen[2] << " "
                           << seen[3];  // p = 0.001, 3 df
}

TEST_F(DoubleUpTest, AGuessIsOfferedOnlyWhileItsWinStaysInsideThe32BitRange) {
    const int32_t big = static_cast<int32_t>(kMaxCredits / 4 + 1);  // x 4 would not fit, x 2 does
    du.Enter(big);
    EXPECT_TRUE(v.red.enabled && v.black.enabled);
    EXPECT_FALSE(v.heart.enabled || v.diamond.enabled || v.spade.enabled || v.club.enabled);
    du.heart_Click();  // refused
    EXPECT_TRUE(v.back.visible);
    play(Guess::Red, Suits::kHearts);
    EXPECT_EQ(v.amount, 2.0 * big);
    EXPECT_FALSE(v.red.enabled || v.black.enabled);  // only "Take Win" is left
    EXPECT_TRUE(v.back.visible);
    du.back_Click();
    EXPECT_EQ(host.returned, std::vector<int32_t>{2 * big});
    EXPECT_LE(int64_t{host.returned[0]}, kMaxCredits);

    // The most a double-up of the largest win of the pay table returns still fits.
    du.Enter(9 * 9400 * 20);
    for (int i = 0; i < 5; ++i) play(Guess::Spade, Suits::kSpades);
    EXPECT_EQ(host.returned.back(), 9 * 9400 * 20 * 1024);
}

}  // namespace
}  // namespace marroway
