// One reel: its strip of symbol entries with their images, the visible-window
// rule, the spin animation and the repaint of its resting column.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Ports.h"

namespace marroway {

class RollClass {
  public:
    static constexpr int16_t kMaxEntries = 44;
    static constexpr const char* kStopSound = "Marroway-QuietClonk.wav";

    RollClass() = default;
    RollClass(const RollClass&) = delete;
    RollClass& operator=(const RollClass&) = delete;
    ~RollClass();

    // Where the reel draws its images, plays its stop sound, draws its blur
    // symbols and reports a fatal guard. Any may be null (no drawing, no sound,
    // blur from entry 1, guard message on standard error).
    void attach(ReelSurface* surface, SoundPlayer* sound, RandomSource* random, MessageBoxes* boxes);

    void setLeft(int32_t left) { Left = left; }
    void setTop(int32_t top) { Top = top; }
    void setSymbolsToAnimate(int16_t count) { SymbolsToAnimate = count; }
    void setStartSymbol(int16_t position) {
        Position = position;
        Slice = 4;
    }

    // The symbol of strip entry Position - offset, wrapping; offset must be 1..3.
    int16_t GetResult(int16_t offset) const;
    // Appends an entry with its own copy of the symbol's picture.
    void AddSymbol(int16_t symbol);
    // One tick of the spin; true while symbols remain to run after it.
    bool Animate(ReelSurface& target, int16_t stopPattern);
    // Strip offset of the symbol drawn while symbolstoGo (1..3) symbols remain.
    static constexpr int16_t EndMod(int16_t symbolstoGo, int16_t pattern) {
        // Rows: pattern 1..6; columns: 1, 2, 3 symbols to go.
        constexpr int16_t table[6][3] = {{0, 0, 0},  {-1, 1, 0}, {-1, -1, 2},
                                         {0, -1, 1}, {-2, 0, 2}, {-2, 1, 1}};
        if (pattern < 1 || pattern > 6 || symbolstoGo < 1 || symbolstoGo > 3) return 0;
        return table[pattern - 1][symbolstoGo - 1];
    }
    // Redraws the twelve slices of the resting column.
    void repaint(ReelSurface& target, int16_t stopPattern);

    int16_t symbolCount() const { return SymbolCount; }
    int16_t position() const { return Position; }
    int16_t slice() const { return Slice; }
    int16_t symbolsToAnimate() const { return SymbolsToAnimate; }
    int16_t symbolAt(int16_t entry) const { return Entries[static_cast<size_t>(entry - 1)].Symbol; }
    int32_t left() const { return Left; }
    int32_t top() const { return Top; }

  private:
    struct SliceRect {
        int32_t X = 0, Y = 0, Width = 0, Height = 0;
    };
    struct SymbolEntry {
        std::array<SliceRect, 4> Slices{};  // slice 1 is the top quarter
        SymbolImage Image{};
        int16_t Symbol = 0;
    };

    void AnimateStep(ReelSurface& target, int16_t stopPattern);
    void DrawSlice(ReelSurface& target, int16_t entry, int16_t slice, int32_t y) const {
        const SymbolEntry& e = Entries[static_cast<size_t>(entry - 1)];
        const SliceRect& r = e.Slices[static_cast<size_t>(slice - 1)];
        target.copyImage(e.Image.handle, r.X, r.Y, r.Width, r.Height, Left, y);
    }
    int16_t wrapEntry(int k) const {
        if (k < 1) k += SymbolCount;
        if (k > SymbolCount) k -= SymbolCount;
        return static_cast<int16_t>(k);
    }

    ReelSurface* surface_ = nullptr;
    SoundPlayer* sound_ = nullptr;
    RandomSource* random_ = nullptr;
    MessageBoxes* boxes_ = nullptr;

    int32_t Left = 0, Top = 0;
    std::array<SymbolEntry, kMaxEntries> Entries{};
    int16_t SymbolCount = 0;
    int16_t Position = 1;
    int16_t Slice = 4;
    int16_t SymbolsToAnimate = 0;
    int16_t BlurSymbol = 1;
    int16_t LastDrawnPosition = 0, LastDrawnSlice = 0;
    bool StopSoundPlayed = false;
};

}  // namespace marroway
