// One reel: strip, visible window, spin animation and repaint.
#include "reels/RollClass.h"

#include <cmath>

#include "math/Rounding.h"

namespace marroway {

RollClass::~RollClass() {
    if (!surface_) return;
    for (int16_t i = 0; i < SymbolCount; ++i) {
        if (Entries[static_cast<size_t>(i)].Image.handle)
            surface_->releaseImage(Entries[static_cast<size_t>(i)].Image.handle);
    }
}

void RollClass::attach(ReelSurface* surface, SoundPlayer* sound, RandomSource* random, MessageBoxes* boxes) {
    surface_ = surface;
    sound_ = sound;
    random_ = random;
    boxes_ = boxes;
}

int16_t RollClass::GetResult(int16_t offset) const {
    if (offset < 1 || offset > 3)
        fatalStop(boxes_, "GetResult(offset): offset out of range (0->3)", "Marroway");
    // An empty reel has no entry to show; answer the first symbol rather than divide by zero.
    if (SymbolCount == 0) return 0;
    int k = (Position - offset) % SymbolCount;
    if (k < 1) k += SymbolCount;
    return Entries[static_cast<size_t>(k - 1)].Symbol;
}

void RollClass::AddSymbol(int16_t symbol) {
    if (SymbolCount >= kMaxEntries) return;  // the builder never adds more than 44
    SymbolEntry& entry = Entries[static_cast<size_t>(SymbolCount)];
    entry.Image = surface_ ? surface_->makeSymbolImage(symbol) : SymbolImage{0, 128, 128};
    entry.Symbol = symbol;
    const double quarter = entry.Image.height / 4.0;
    for (int i = 1; i <= 4; ++i) {
        entry.Slices[static_cast<size_t>(i - 1)] =
            SliceRect{0, static_cast<int32_t>(roundHalfEven(quarter * (i - 1))), entry.Image.width,
                      static_cast<int32_t>(roundHalfEven(quarter))};
    }
    ++SymbolCount;
}

bool RollClass::Animate(ReelSurface& target, int16_t stopPattern) {
    if (SymbolsToAnimate > 0) AnimateStep(target, stopPattern);
    const bool running = SymbolsToAnimate >= 1;
    if (SymbolsToAnimate != 0) {
        StopSoundPlayed = false;
    } else if (!StopSoundPlayed) {
        if (sound_) sound_->play(kStopSound);
        StopSoundPlayed = true;
    }
    return running;
}

void RollClass::AnimateStep(ReelSurface& target, int16_t stopPattern) {
    if (SymbolCount == 0) return;
    if (Slice == 4) {
        const double u = random_ ? random_->next() : 0.0;
        BlurSymbol =
            static_cast<int16_t>(static_cast<int>(u * SymbolCount) + 1);  // u >= 0: truncation is floor
    }
    const SliceRect& shape = Entries[0].Slices[0];
    target.copyWithin(Left, Top, shape.Width, 11 * shape.Height, Left, Top + shape.Height);
    if (SymbolsToAnimate <= 3) {
        const int16_t k = wrapEntry(Position + EndMod(SymbolsToAnimate, stopPattern));
        DrawSlice(target, k, Slice, Top);
        LastDrawnSlice = Slice;
        LastDrawnPosition = Position;
    } else {
        DrawSlice(target, BlurSymbol, Slice, Top);
    }
    if (--Slice < 1) {
        Slice = 4;
        ++Position;
        --SymbolsToAnimate;
    }
    if (Position > SymbolCount) Position = 1;
}

void RollClass::repaint(ReelSurface& target, int16_t stopPattern) {
    if (SymbolCount <= 0) return;
    if (LastDrawnPosition == 0 && LastDrawnSlice == 0) {
        LastDrawnPosition = 1;
        LastDrawnSlice = 1;
    }
    int p = LastDrawnPosition;
    int16_t s = LastDrawnSlice;
    int16_t g = 1;
    const int32_t height = Entries[0].Slices[0].Height;
    for (int i = 1; i <= 12; ++i) {
        DrawSlice(target, wrapEntry(p + EndMod(g, stopPattern)), s, Top + height * (i - 1));
        if (++s > 4) {
            s = 1;
            --p;
        }
        if (p < 1) p = SymbolCount;
        if (i == 4 || i == 8) ++g;
    }
}

}  // namespace marroway
