// A restart shows exactly what showed before it: the reels' picture, the
// scatter frames and win lines over it, the win show's captions, the figures
// and the chosen buttons, after a quit and after a kill alike.
#include <gtest/gtest.h>

#include <memory>

#include "MenuCredits.h"
#include "platform/Constants.h"
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// What the main screen shows after a full repaint, in terms that do not
// depend on which run drew it.
struct Shown {
    std::map<std::pair<int, int>, std::pair<int, int>> picture;
    std::vector<std::tuple<int, int, int, int, int, int, int>> boxes;  // corners, colour, pen
    std::vector<std::tuple<float, float, float, float, int, int, int, int>> lines;
    std::vector<std::pair<int16_t, int32_t>> captions;  // the win show's items: line, amount
    int32_t played = 0, scored = 0, bet = 0, won = 0;
    bool wonShown = false, doubleUp = false, freeInfo = false, goPlayFree = false;
    std::string freeInfoText;
    std::vector<int> chosen;  // bet buttons with the yellow face, line buttons disabled, bets hidden
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "picture of " << s.picture.size() << " bands, " << s.boxes.size() << " frames, " << s.lines.size()
        << " line segments, " << s.captions.size() << " captions, credits " << s.played << ", won " << s.won
        << ", chosen";
    for (const int c : s.chosen) *os << ' ' << c;
    *os << ", bands";
    for (const auto& [at, band] : s.picture) *os << ' ' << band.first << '/' << band.second;
    for (const auto& b : s.boxes) *os << " frame at " << std::get<0>(b) << ',' << std::get<1>(b);
}

class RestartShows : public ::testing::Test {
  protected:
    explicit RestartShows(uint64_t seed = 31) : vp(seed) { start(); }

    void start() {
        form.reset();
        surface = std::make_unique<RecordingSurface>();
        form = std::make_unique<Form1>(vp.ports(*surface));
        form->Form_Load();
    }
    Form1& f() { return *form; }

    void addCredits(int amount) { testmenu::addCredits(f(), amount); }
    void settle() {
        ASSERT_TRUE(
            vp.time.runUntil([&] { return f().CanPlay() && !f().endOfGameTimer().isArmed(); }, 60000));
    }

    Shown shown() {
        // As after an exposure: the reels are repainted with what lies over them.
        surface->lines.clear();
        surface->boxes.clear();
        f().Form_Paint();
        vp.time.advanceMs(Durations::kRepaintDelayMs + 1);
        Shown s;
        s.picture = surface->picture();
        for (const auto& b : surface->boxes)
            s.boxes.emplace_back(b.x1, b.y1, b.x2, b.y2, b.colour.r, b.colour.g, b.width);
        for (const auto& l : surface->lines)
            s.lines.emplace_back(l.x1, l.y1, l.x2, l.y2, l.colour.r, l.colour.g, l.colour.b, l.width);
        for (const WinItem& item : f().winShow().view().items)
            s.captions.emplace_back(item.line, item.amount);
        const Form1View& v = f().view();
        const Figures& fig = v.game.figures;
        s.played = fig.played;
        s.scored = fig.scored;
        s.bet = fig.lblBetValue;
        s.won = fig.lblWonValue;
        s.wonShown = v.wonFigureShown;
        s.doubleUp = v.cmdDoubleUp.visible;
        s.freeInfo = v.lblFreeInfo.visible;
        s.goPlayFree = v.cmdGoPlayFree.visible;
        s.freeInfoText = v.lblFreeInfoText;
        for (int i = 1; i <= 5; ++i) {
            if (v.cmdBetSelected(i)) s.chosen.push_back(i);
            if (!v.cmdPlayLines(i).enabled) s.chosen.push_back(10 + i);
            if (!v.cmdBet(i).visible) s.chosen.push_back(20 + i);
        }
        return s;
    }

    VirtualPlatform vp;
    std::unique_ptr<RecordingSurface> surface;
    std::unique_ptr<Form1> form;
};

TEST_F(RestartShows, AQuitAfterAWinComesBackAsItWasLeft) {
    addCredits(1000);
    f().cmdPlayLines_Click(5);
    f().cmdBet_Click(1);
    settle();
    ASSERT_EQ(f().view().game.figures.lblWonValue, 18);  // two scatters: 2 on each of the 9 lines
    const Shown before = shown();
    ASSERT_EQ(before.boxes.size(), 2u);
    f().QuitCommand_Click();
    start();
    EXPECT_EQ(shown(), before);
}

class RestartShowsFreeGames : public RestartShows {
  protected:
    RestartShowsFreeGames() : RestartShows(157) {}  // the first game at 9 lines x 1 awards free games
};

TEST_F(RestartShowsFreeGames, AKillWithFreeGamesWaitingComesBackAsItWasLeft) {
    addCredits(1000);
    f().cmdPlayLines_Click(5);
    f().cmdBet_Click(1);
    settle();
    ASSERT_GT(f().view().game.FreeGamesLeft, 0);
    vp.time.advanceMs(20000);  // the award's panel and the count-up are over
    const Shown before = shown();
    ASSERT_FALSE(before.boxes.empty());
    start();  // killed: the old model is dropped without a word
    vp.time.advanceMs(20000);
    EXPECT_EQ(shown(), before);
}

}  // namespace
}  // namespace marroway
