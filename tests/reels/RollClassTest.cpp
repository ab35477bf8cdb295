// The reel animator: tick counts, the stop sound, and the resting picture
// that must equal what the evaluation reads.
#include <gtest/gtest.h>

#include "math/GameInit.h"
#include "math/Strips.h"
#include "platform/Constants.h"
#include "reels/RollClass.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

struct ReelRig {
    RecordingSurface surface;
    RecordingSound sound;
    SeededRandom random{7};
    VirtualBoxes boxes;
    ReelStrip strip;
    RollClass reel{strip};

    explicit ReelRig(int stripReel = 1) {
        reel.attach(&surface, &sound, &random, &boxes);
        const StripTableT strips = StripTable(2);
        for (int p = 0; p < stripLength(stripReel); ++p)
            reel.AddSymbol(strips[static_cast<size_t>(stripReel - 1)][static_cast<size_t>(p)]);
    }
};

TEST(RollClass, RunsFourTicksPerSymbolAndSoundsOnceWhenItStops) {
    ReelRig rig;
    rig.reel.setStartSymbol(30);
    rig.reel.setSymbolsToAnimate(18);
    for (int call = 1; call <= 71; ++call) ASSERT_TRUE(rig.reel.Animate(rig.surface, 1)) << call;
    EXPECT_TRUE(rig.sound.played.empty());
    EXPECT_FALSE(rig.reel.Animate(rig.surface, 1));
    ASSERT_EQ(rig.sound.played, std::vector<Sound>{Sound::ReelStop});
    EXPECT_EQ(rig.reel.position(), 18);  // ((30 - 1 + 18) mod 30) + 1

    // At rest: no drawing, no movement, no second sound.
    const int copies = rig.surface.imageCopies;
    EXPECT_FALSE(rig.reel.Animate(rig.surface, 1));
    EXPECT_EQ(rig.surface.imageCopies, copies);
    EXPECT_EQ(rig.sound.played.size(), 1u);
    EXPECT_EQ(rig.reel.position(), 18);
    EXPECT_EQ(rig.surface.scrolls, 72);
}

TEST(RollClass, StartSymbolRestartsAtTheBottomSlice) {
    ReelRig rig;
    rig.reel.setStartSymbol(5);
    rig.reel.setSymbolsToAnimate(10);
    rig.reel.Animate(rig.surface, 1);
    rig.reel.Animate(rig.surface, 1);
    EXPECT_EQ(rig.reel.slice(), 2);
    rig.reel.setStartSymbol(7);
    EXPECT_EQ(rig.reel.slice(), 4);
    EXPECT_EQ(rig.reel.position(), 7);
}

TEST(RollClass, EndModIsZeroOutsideItsTable) {
    EXPECT_EQ(RollClass::EndMod(1, 5), -2);
    EXPECT_EQ(RollClass::EndMod(3, 3), 2);
    EXPECT_EQ(RollClass::EndMod(0, 2), 0);
    EXPECT_EQ(RollClass::EndMod(4, 2), 0);
    EXPECT_EQ(RollClass::EndMod(1, 0), 0);
    EXPECT_EQ(RollClass::EndMod(1, 7), 0);
}

TEST(RollClass, RepaintBeforeAnyGameShowsTheFirstAndLastEntries) {
    ReelRig rig;
    rig.reel.repaint(rig.surface, 0);
    const StripTableT strips = StripTable(2);
    EXPECT_EQ(rig.surface.symbolAt(0, 0), strips[0][0]);
    EXPECT_EQ(rig.surface.symbolAt(0, ReelGeometry::kCellSize), strips[0][29]);
    EXPECT_EQ(rig.surface.symbolAt(0, 256), strips[0][28]);
}

// For every stop pattern and every final position of the longest reel, the
// picture the spin leaves, and the one repaint draws, is what shownInRow reads:
// the evaluation reads exactly what the player sees.
TEST(RollClass, RestingPictureIsWhatTheEvaluationReads) {
    for (int16_t pattern = 1; pattern <= 6; ++pattern) {
        for (int16_t start = 1; start <= 44; ++start) {
            ReelRig rig(5);
            rig.reel.setStartSymbol(start);
            rig.reel.setSymbolsToAnimate(50);
            while (rig.reel.Animate(rig.surface, pattern)) {
            }
            ASSERT_EQ(rig.reel.position(), GameInit::finalPosition(start, 50, 44));
            for (bool afterRepaint : {false, true}) {
                if (afterRepaint) {
                    rig.surface.clearPicture();
                    rig.reel.repaint(rig.surface, pattern);
                }
                for (int16_t row = 1; row <= 3; ++row) {
                    ASSERT_EQ(rig.surface.symbolAt(0, ReelGeometry::rowTop(row)),
                              rig.strip.shownInRow(row, pattern))
                        << "pattern " << pattern << " start " << start << " row " << row
                        << (afterRepaint ? " after repaint" : "");
                }
            }
        }
    }
}

TEST(RollClass, ReleasesEveryImageItMade) {
    RecordingSurface surface;
    {
        ReelStrip strip;
        RollClass reel(strip);
        reel.attach(&surface, nullptr, nullptr, nullptr);
        for (int16_t s = 0; s < 13; ++s) reel.AddSymbol(s);
        EXPECT_EQ(surface.liveImages, 13);
    }
    EXPECT_EQ(surface.liveImages, 0);
}

}  // namespace
}  // namespace marroway
