// The reel animator: tick counts, the stop sound, and the resting picture
// that must equal what the evaluation reads.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "math/GameInit.h"
#include "math/Strips.h"
#include "platform/Constants.h"
#include "reels/RollClass.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Tests drive a reel through Animate and read the result from recording doubles for the surface
// and the sound, so a spin is judged by its return values, its sounds and the symbols left at each
// row. ReelRig builds the visible reel. UnseenReel pairs a screen that shows nothing with a
// recording surface, which lets quiet ticks be compared with single ones. In both, the order is
// attach, then AddSymbol for the whole strip, then the start symbol and the number of symbols to
// run. The surfaces and the strip are declared before the reel, so they are built first and
// outlive it.
struct ReelRig {
    RecordingSurface surface;
    RecordingSound sound;
    SeededRandom random{7};
    VirtualBoxes boxes;
    ReelStrip strip;
    RollClass reel{strip};

    explicit ReelRig(int stripReel = 1) {
        // Attaching comes before AddSymbol because adding a symbol makes an image on the attached
        // surface.
        reel.attach(&surface, &sound, &random, &boxes);
        const StripTableT strips = StripTable(2);
        // Reels are numbered from 1 while the table counts from 0, hence the minus one in the
        // lookup.
        for (int p = 0; p < stripLength(stripReel); ++p)
            reel.AddSymbol(strips[static_cast<size_t>(stripReel - 1)][static_cast<size_t>(p)]);
    }
};

TEST(RollClass, RunsFourTicksPerSymbolAndSoundsOnceWhenItStops) {
    ReelRig rig;
    rig.reel.setStartSymbol(30);
    rig.reel.setSymbolsToAnimate(18);
    // 18 symbols at four ticks each make 72 ticks. The first 71 return true, and the 72nd returns
    // false and plays the stop sound.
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
    // One scroll for each of the 72 moving ticks; the extra call at rest added none.
    EXPECT_EQ(rig.surface.scrolls, 72);
}

// The slice counts down from 4, so two ticks leave it at 2. Setting a start symbol must put it
// back to 4 as well as move the position, or the next spin would begin partway through a symbol.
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

// The first argument runs from 1 to 3 and the second from 1 to 6, the same ranges as the rows and
// stop patterns used below. The last four calls step just past each end and must get 0.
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
    // Going down the window walks backwards through the strip and wraps: the top row shows entry 1
    // of 30, the middle entry 30 and the bottom entry 29.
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
            // 50 symbols is more than one full turn of the 44 on this reel, so each spin also
            // crosses the wrap. From start 1 it rests at ((1 - 1 + 50) mod 44) + 1 = 7.
            rig.reel.setSymbolsToAnimate(50);
            while (rig.reel.Animate(rig.surface, pattern)) {
            }
            ASSERT_EQ(rig.reel.position(), GameInit::finalPosition(start, 50, 44));
            for (bool afterRepaint : {false, true}) {
                if (afterRepaint) {
                    // Wiping the picture first means the second pass can only succeed on what
                    // repaint itself draws, not on what the spin left behind.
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

// A reel on a surface that shows nothing, whose pictures are made on a
// recording surface so that its resting column can be read back.
struct UnseenReel {
    RecordingSurface pictures;
    NullSurface screen;
    RecordingSound sound;
    SeededRandom random{11};
    ReelStrip strip;
    RollClass reel{strip};

    UnseenReel(int16_t start, int16_t toGo) {
        // The recording surface is attached while the symbols are added, so the images belong to
        // it and can be read back later. The second attach then switches the reel to the silent
        // screen, which is what lets quietTicks report more than 0.
        reel.attach(&pictures, &sound, &random, nullptr);
        const StripTableT strips = StripTable(2);
        for (int p = 0; p < stripLength(5); ++p) reel.AddSymbol(strips[4][static_cast<size_t>(p)]);
        reel.attach(&screen, &sound, &random, nullptr);
        reel.setStartSymbol(start);
        reel.setSymbolsToAnimate(toGo);
    }
    std::vector<int> restingColumn(int16_t pattern) {
        pictures.clearPicture();
        // Repaints onto the recording surface by passing it in, although the reel is attached to
        // the other one. Reads the three row tops, 128 apart.
        reel.repaint(pictures, pattern);
        return {pictures.symbolAt(0, 0), pictures.symbolAt(0, 128), pictures.symbolAt(0, 256)};
    }
};

// Quiet ticks run at once leave the reel, its resting picture and the random
// stream as the same ticks run one by one, and the stop comes on the next tick.
TEST(RollClass, QuietTicksRunAtOnceLeaveTheReelAsSingleTicksDo) {
    const int16_t pattern = 4;
    for (int16_t toGo : {1, 2, 4, 5, 50}) {
        for (int before : {0, 1, 2, 3, 6}) {
            // A spin lasts 4 * toGo ticks, so with toGo 1 a lead of 6 would already be past the
            // stop.
            if (before >= 4 * toGo) continue;
            for (int which = 0; which < 4; ++which) {
                UnseenReel ticked(43, toGo), quick(43, toGo);
                for (int k = 0; k < before; ++k) {
                    ticked.reel.Animate(ticked.screen, pattern);
                    quick.reel.Animate(quick.screen, pattern);
                }
                const int32_t quiet = quick.reel.quietTicks();
                // The stopping tick is not quiet because it plays the sound, hence the minus one.
                // With toGo 5 after 3 ticks, 20 - 3 - 1 = 16 remain.
                ASSERT_EQ(quiet, 4 * toGo - before - 1) << "toGo " << toGo << " after " << before;
                // Tries one tick, two, half and the whole quiet stretch. When the stretch is short
                // some of these are 0 or too many, and the next line skips them.
                const int32_t n = std::array<int32_t, 4>{1, 2, quiet / 2, quiet}[static_cast<size_t>(which)];
                if (n < 1 || n > quiet) continue;
                SCOPED_TRACE(testing::Message() << "toGo " << toGo << " after " << before << " ticks, " << n);
                for (int k = 0; k < n; ++k) ASSERT_TRUE(ticked.reel.Animate(ticked.screen, pattern));
                quick.reel.runQuietTicks(n);
                EXPECT_EQ(quick.reel.slice(), ticked.reel.slice());
                EXPECT_EQ(quick.reel.position(), ticked.reel.position());
                EXPECT_EQ(quick.reel.symbolsToAnimate(), ticked.reel.symbolsToAnimate());
                EXPECT_EQ(quick.restingColumn(pattern), ticked.restingColumn(pattern));
                // Both reels start from the same seed, so equal states mean the batch consumed the
                // random stream just as the single ticks did. A difference would change later
                // draws.
                EXPECT_EQ(quick.random.state(), ticked.random.state());
                // With the whole stretch used up, only the stopping tick is left, so the next
                // Animate must return false and sound once.
                if (n == quiet) {
                    EXPECT_TRUE(quick.sound.played.empty());
                    EXPECT_FALSE(quick.reel.Animate(quick.screen, pattern));
                    EXPECT_EQ(quick.sound.played, std::vector<Sound>{Sound::ReelStop});
                    EXPECT_EQ(quick.reel.position(), GameInit::finalPosition(43, toGo, 44));
                }
            }
        }
    }
    ReelRig drawn;  // every tick of a reel that draws shows
    drawn.reel.setSymbolsToAnimate(18);
    EXPECT_EQ(drawn.reel.quietTicks(), 0);
}

TEST(RollClass, ReleasesEveryImageItMade) {
    RecordingSurface surface;
    {
        ReelStrip strip;
        RollClass reel(strip);
        reel.attach(&surface, nullptr, nullptr, nullptr);
        // Thirteen added symbols give thirteen live images. The inner block ends the reel's life
        // while the surface still exists, so the count can be checked after destruction.
        for (int16_t s = 0; s < 13; ++s) reel.AddSymbol(s);
        EXPECT_EQ(surface.liveImages, 13);
    }
    EXPECT_EQ(surface.liveImages, 0);
}

}  // namespace
}  // namespace marroway
