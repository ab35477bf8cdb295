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
    fatalStop(boxes, text, kGameTitle);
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

bool RollClass::Animate(ReelSurface& target, int16_t stopPattern) {
    int16_t toGo = strip_.symbolsToAnimate();
    if (toGo > 0) toGo = AnimateStep(target, stopPattern, toGo);
    if (toGo != 0) {
        StopSoundPlayed = false;
        return toGo >= 1;
    }
    if (!StopSoundPlayed) {
        if (sound_) sound_->play(Sound::ReelStop);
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

int16_t RollClass::AnimateStep(ReelSurface& target, int16_t stopPattern, int16_t toGo) {
    // The figures are read once and written back once: the reel's and the
    // strip's share a type, so each store would otherwise force them to be
    // read again, and this runs for every moving reel on every tick.
    const int16_t count = strip_.symbolCount();
    if (count == 0) return toGo;
    int16_t slice = Slice;
    int16_t position = strip_.position();
    if (slice == 4) BlurSymbol = blurEntry(random_ ? random_->next() : 0.0, count);
    if (draws_) {
        const SliceRect& shape = Pictures[0].Slices[0];
        target.copyWithin(Left, Top, shape.Width, 11 * shape.Height, Left, Top + shape.Height);
    }
    if (toGo <= 3) {
        if (draws_) DrawSlice(target, wrapEntry(position + EndMod(toGo, stopPattern)), slice, Top);
        LastDrawnSlice = slice;
        LastDrawnPosition = position;
    } else if (draws_) {
        DrawSlice(target, BlurSymbol, slice, Top);
    }
    if (--slice < 1) {  // a whole symbol has run past: the next entry comes in
        slice = 4;
        ++position;
        --toGo;
    }
    if (position > count) position = 1;  // after the last entry (or a start beyond the strip)
    Slice = slice;
    strip_.setStartSymbol(position);
    strip_.setSymbolsToAnimate(toGo);
    return toGo;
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
