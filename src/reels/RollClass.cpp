// One reel on the screen: spin animation, pictures and repaint.
#include "reels/RollClass.h"

#include "math/Globals.h"
#include "math/Rounding.h"
#include "platform/Constants.h"

namespace marroway {

RollClass::~RollClass() {
    if (!surface_) return;
    for (int16_t i = 0; i < PictureCount; ++i) {
        if (Pictures[static_cast<size_t>(i)].Image.handle)
            surface_->releaseImage(Pictures[static_cast<size_t>(i)].Image.handle);
    }
}

void RollClass::FatalBox::broken(std::string_view text) {
    fatalStop(boxes, Message::plain(std::string(text)), Message(MessageId::GameTitle));
}

void RollClass::attach(ReelSurface* surface, SoundPlayer* sound, RandomSource* random, MessageBoxes* boxes) {
    surface_ = surface;
    draws_ = !(surface && surface->discardsDrawing());
    sound_ = sound;
    random_ = random;
    guard_.boxes = boxes;
    strip_.setGuard(boxes ? &guard_ : nullptr);
}

void RollClass::AddSymbol(int16_t symbol) {
    if (strip_.symbolCount() >= kMaxEntries) return;  // the builder never adds more than 44
    strip_.AddSymbol(symbol);
    EntryPicture& entry = Pictures[static_cast<size_t>(PictureCount++)];
    constexpr int32_t cell = ReelGeometry::kCellSize;
    entry.Image = surface_ ? surface_->makeSymbolImage(symbol) : SymbolImage{0, cell, cell};
    const double quarter = entry.Image.height / 4.0;
    for (int i = 1; i <= 4; ++i) {
        entry.Slices[static_cast<size_t>(i - 1)] =
            SliceRect{0, static_cast<int32_t>(roundHalfEven(quarter * (i - 1))), entry.Image.width,
                      static_cast<int32_t>(roundHalfEven(quarter))};
    }
}

bool RollClass::Stopped() {
    if (!StopSoundPlayed) {
        if (sound_) {
            sound_->play(Sound::ReelStop);
            // Without its file the stop still sounds: the platform's alert in its place.
            if (!sound_->canPlay(Sound::ReelStop)) sound_->alert();
        }
        StopSoundPlayed = true;
    }
    return false;
}

void RollClass::finishSpin(ReelSurface& target, int16_t stopPattern) {
    int16_t toGo = strip_.symbolsToAnimate();
    if (toGo <= 0) return;
    const bool draws = draws_;
    draws_ = false;
    while (toGo > 0) toGo = AnimateStep(target, stopPattern, toGo);
    draws_ = draws;
    if (draws_) repaint(target, stopPattern);
}

namespace {
// How many ticks i in [0, ticks) have i mod 4 == r (r in 0..3).
int32_t ticksAt(int32_t ticks, int32_t r) {
    return ticks > r ? (ticks - r + 3) / 4 : 0;
}
// The slice that shows on tick i of a run that starts at `slice`: it counts 4, 3, 2, 1 and again.
int16_t sliceAfter(int16_t slice, int32_t i) {
    return static_cast<int16_t>(((slice - 1 - i) % 4 + 4) % 4 + 1);
}
}  // namespace

void RollClass::runQuietTicks(int32_t ticks) {
    if (ticks <= 0) return;
    const int16_t count = strip_.symbolCount();
    const int16_t slice = Slice;
    // Tick i blurs a new symbol at slice 4 (i = slice mod 4) and moves to the
    // next entry after slice 1 (i = slice - 1 mod 4).
    const int32_t blurs = ticksAt(ticks, slice % 4);
    const auto passedBefore = [&](int32_t i) { return ticksAt(i, slice - 1); };
    const auto entryAfter = [&](int32_t passed) {
        return static_cast<int16_t>((strip_.position() - 1 + passed) % count + 1);
    };
    // The last tick records where the resting picture comes from once three symbols are left.
    const int32_t lastPassed = passedBefore(ticks - 1);
    if (strip_.symbolsToAnimate() - lastPassed <= 3) {
        LastDrawnSlice = sliceAfter(slice, ticks - 1);
        LastDrawnPosition = entryAfter(lastPassed);
    }
    const int32_t passed = passedBefore(ticks);
    if (random_) random_->discard(blurs);
    Slice = sliceAfter(slice, ticks);
    strip_.setStartSymbol(entryAfter(passed));
    strip_.setSymbolsToAnimate(static_cast<int16_t>(strip_.symbolsToAnimate() - passed));
    StopSoundPlayed = false;
}

void RollClass::DrawStep(ReelSurface& target, int16_t stopPattern, int16_t toGo, int16_t slice,
                         int16_t position) {
    const SliceRect& shape = Pictures[0].Slices[0];
    target.copyWithin(Left, Top, shape.Width, 11 * shape.Height, Left, Top + shape.Height);
    const int16_t entry = toGo <= 3 ? wrapEntry(position + EndMod(toGo, stopPattern)) : BlurSymbol;
    DrawSlice(target, entry, slice, Top);
}

void RollClass::repaint(ReelSurface& target, int16_t stopPattern) {
    const int16_t count = strip_.symbolCount();
    if (count <= 0) return;
    if (LastDrawnPosition == 0 && LastDrawnSlice == 0) {
        LastDrawnPosition = 1;
        LastDrawnSlice = 1;
    }
    int p = LastDrawnPosition;
    int16_t s = LastDrawnSlice;
    int16_t g = 1;
    const int32_t height = Pictures[0].Slices[0].Height;
    for (int i = 1; i <= 12; ++i) {
        DrawSlice(target, wrapEntry(p + EndMod(g, stopPattern)), s, Top + height * (i - 1));
        if (++s > 4) {
            s = 1;
            --p;
        }
        if (p < 1) p = count;
        if (i == 4 || i == 8) ++g;
    }
}

}  // namespace marroway
