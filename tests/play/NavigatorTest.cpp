// The covering screens' stack: open, close, Escape and quit, against screens
// that are plain flags.
#include "play/Navigator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace marroway {
namespace {

class Screens {
  public:
    Screens() {
        for (size_t i = 0; i < shows.size(); ++i) {
            nav.attach(static_cast<Screen>(i),
                       {[this, i] { return shows[i]; }, [this, i] { shows[i] = true; },
                        [this, i] { shows[i] = false; }});
        }
    }
    // Opens the screens in this order as their models would, by themselves.
    void openByModels(const std::vector<Screen>& order) {
        for (Screen s : order) {
            shows[static_cast<size_t>(s)] = true;
            (void)nav.entries();
        }
    }
    // The stack bottom first, a hidden entry in brackets.
    std::string stack() {
        static const char* const names[] = {"menu",   "doubleup", "scorecard",
                                            "recall", "meters",   "statistics"};
        std::string s;
        for (const Navigator::Entry& e : nav.entries()) {
            const std::string name = names[static_cast<size_t>(e.screen)];
            s += (s.empty() ? "" : " ") + (e.shown ? name : "(" + name + ")");
        }
        return s;
    }

    bool ready = true;
    std::array<bool, 6> shows{};
    Navigator nav{[this] { return ready; }};
};

using S = Screen;
using E = Navigator::Escape;

TEST(Navigator, EscapeClosesWhatIsOnTopByItsRuleAndAsksToQuitOnlyOverAReadyUncoveredGame) {
    struct Case {
        std::vector<Screen> open;
        bool ready;
        E result;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {{}, true, E::AskQuit, "", ""},
        {{}, false, E::Refused, "", ""},  // a game is being played or settled
        {{S::Menu}, true, E::Closed, "menu", ""},
        {{S::Menu}, false, E::Closed, "menu", ""},
        {{S::DoubleUp}, true, E::Refused, "doubleup", "doubleup"},  // left only by Take Win
        {{S::Menu, S::DoubleUp}, true, E::Refused, "menu doubleup", "menu doubleup"},
        {{S::ScoreCard}, false, E::Closed, "scorecard", ""},  // a game runs on behind the card
        {{S::Menu, S::ScoreCard}, true, E::Closed, "menu scorecard", "menu"},
        {{S::Menu, S::Recall}, true, E::Closed, "(menu) recall", "menu"},  // the menu comes back
        {{S::Menu, S::Meters}, true, E::Closed, "menu meters", "menu"},
        {{S::Menu, S::Statistics}, true, E::Closed, "(menu) statistics", "menu"},  // as the recall
    };
    for (const Case& c : cases) {
        Screens s;
        s.ready = c.ready;
        s.openByModels(c.open);
        EXPECT_EQ(s.stack(), c.before);
        EXPECT_EQ(s.nav.escape(), c.result) << c.before;
        EXPECT_EQ(s.stack(), c.after) << c.before;
    }
}

TEST(Navigator, AScreenOpensOnlyOverAReadyGameThatNothingCovers) {
    struct Case {
        std::vector<Screen> open;
        bool ready;
        Screen opening;
        bool opens;
        const char* after;
    };
    const Case cases[] = {
        {{}, true, S::ScoreCard, true, "scorecard"},
        {{}, false, S::ScoreCard, false, ""},
        {{}, false, S::Menu, false, ""},
        {{S::Menu}, true, S::Menu, true, "menu"},  // already open: it stays, once
        {{S::Menu}, true, S::Recall, true, "(menu) recall"},
        {{S::Menu}, true, S::Meters, true, "menu meters"},
        {{S::Menu}, true, S::ScoreCard, true, "menu scorecard"},  // the menu covers nothing
        {{S::DoubleUp}, true, S::Menu, false, "doubleup"},
        {{S::ScoreCard}, true, S::Menu, false, "scorecard"},
        {{S::Menu, S::Recall}, true, S::Meters, false, "(menu) recall"},
        {{S::Menu}, true, S::Statistics, true, "(menu) statistics"},
        {{}, false, S::Statistics, false, ""},  // not while a game is played or settled
    };
    for (const Case& c : cases) {
        Screens s;
        s.ready = c.ready;
        s.openByModels(c.open);
        EXPECT_EQ(s.nav.open(c.opening), c.opens) << c.after;
        EXPECT_EQ(s.stack(), c.after);
    }
}

TEST(Navigator, TheStackFollowsTheModelsAndEveryOpeningIsANewEntry) {
    Screens s;
    // The double-up a restart brings back, and a menu a bet without credits opens.
    s.openByModels({S::DoubleUp, S::Menu});
    EXPECT_EQ(s.stack(), "doubleup menu");
    EXPECT_TRUE(s.nav.covered());
    EXPECT_FALSE(s.nav.mayQuit());
    EXPECT_FALSE(s.nav.close(S::DoubleUp));  // Escape or the desktop never closes it
    // Take Win: the model closes itself under the menu.
    s.shows[static_cast<size_t>(S::DoubleUp)] = false;
    EXPECT_EQ(s.stack(), "menu");
    EXPECT_FALSE(s.nav.covered());  // the menu leaves the main screen its clicks
    EXPECT_TRUE(s.nav.mayQuit());

    ASSERT_TRUE(s.nav.open(S::ScoreCard));
    const uint32_t first = s.nav.top()->id;
    // Closed and opened again before anyone looked: a new entry, so a new window.
    s.shows[static_cast<size_t>(S::ScoreCard)] = false;
    ASSERT_TRUE(s.nav.open(S::ScoreCard));
    EXPECT_NE(s.nav.top()->id, first);
    EXPECT_EQ(s.stack(), "menu scorecard");

    // The game closing: everything goes, whatever its rule.
    s.openByModels({S::DoubleUp});
    s.nav.closeAll();
    EXPECT_EQ(s.stack(), "");
    EXPECT_EQ(s.shows, (std::array<bool, 6>{}));
}

}  // namespace
}  // namespace marroway
