// One reel on the screen: it animates a reel position (the spin, a quarter
// symbol a tick, and the stop sound), owns the pictures of the strip's
// entries and repaints its resting column.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "math/ReelStrip.h"
#include "platform/Ports.h"

namespace marroway {

class RollClass {
  public:
    static constexpr int16_t kMaxEntries = ReelStrip::kMaxEntries;

    // Animates `strip`, which must outlive the reel.
    explicit RollClass(ReelStrip& strip) : strip_(strip) {}
    RollClass(const RollClass&) = delete;
    RollClass& operator=(const RollClass&) = delete;
    ~RollClass();

    // Where the reel draws its images (a surface that discards drawing is
    // given no copies during a spin), plays its stop sound, draws its blur
    // symbols and reports a fatal guard of its position. Any may be null (no
    // drawing, no sound, blur from entry 1, guard message on standard error).
    void attach(ReelSurface* surface, SoundPlayer* sound, RandomSource* random, MessageBoxes* boxes);

    void setLeft(int32_t left) { Left = left; }
    void setTop(int32_t top) { Top = top; }
    void setSymbolsToAnimate(int16_t count) { strip_.setSymbolsToAnimate(count); }
    // Sets the position and restarts at the bottom slice. (The stop draw sets
    // the position alone: between spins the slice is always back at 4.)
    void setStartSymbol(int16_t position) {
        strip_.setStartSymbol(position);
        Slice = 4;
    }

    // The slice the resting column was last drawn from (entry, slice 1..4;
    // 0, 0 before the first spin); a restart hands it back so the column
    // shows the same picture.
    std::pair<int16_t, int16_t> drawnSlice() const { return {LastDrawnPosition, LastDrawnSlice}; }
    void setDrawnSlice(std::pair<int16_t, int16_t> drawn) {
        LastDrawnPosition = drawn.first;
        LastDrawnSlice = drawn.second;
    }

    // Appends an entry to the strip with its own copy of the symbol's picture.
    void AddSymbol(int16_t symbol);
    // One tick of the spin; true while symbols remain to run after it.
    bool Animate(ReelSurface& target, int16_t stopPattern) {
        int16_t toGo = strip_.symbolsToAnimate();
        if (toGo > 0) toGo = AnimateStep(target, stopPattern, toGo);
        if (toGo == 0) return Stopped();
        StopSoundPlayed = false;
        return toGo >= 1;
    }
    // Runs the rest of the spin at once, unseen: the reel ends where the
    // remaining ticks would have left it, having drawn the same blur symbols,
    // and its resting column is drawn. Its stop sound is left to the next
    // Animate, as on the tick that ends a spin.
    void finishSpin(ReelSurface& target, int16_t stopPattern);
    // How many of the coming ticks this reel could run unseen before the one
    // on which it stops: 0 when it draws, for every tick shows.
    int32_t quietTicks() const {
        const int16_t count = strip_.symbolCount(), toGo = strip_.symbolsToAnimate();
        const int16_t position = strip_.position();
        if (draws_ || toGo <= 0 || position < 1 || position > count || Slice < 1 || Slice > 4) return 0;
        return Slice + 4 * (toGo - 1) - 1;  // the stop comes on the tick that runs the last slice
    }
    // Runs that many ticks (at most quietTicks()) at once. The reel ends as
    // they would have left it, and the blur symbols they would have drawn are
    // taken from the random stream; no picture is drawn, so their values are
    // never needed.
    void runQuietTicks(int32_t ticks);
    // Stopped with its stop sound played: Animate would do nothing until the next spin.
    bool settled() const { return strip_.symbolsToAnimate() <= 0 && StopSoundPlayed; }
    // Strip offset of the symbol drawn while symbolstoGo (1..3) symbols remain.
    static constexpr int16_t EndMod(int16_t symbolstoGo, int16_t pattern) {
        // Rows: pattern 1..6; columns: 1, 2, 3 symbols to go.
        constexpr int16_t table[6][3] = {{0, 0, 0},  {-1, 1, 0}, {-1, -1, 2},
                                         {0, -1, 1}, {-2, 0, 2}, {-2, 1, 1}};
        if (pattern < 1 || pattern > 6 || symbolstoGo < 1 || symbolstoGo > 3) return 0;
        return table[pattern - 1][symbolstoGo - 1];
    }
    // The entry shown while the reel runs fast, from a draw u in [0, 1): each
    // of the strip's `count` entries equally likely.
    static constexpr int16_t blurEntry(double u, int16_t count) {
        return static_cast<int16_t>(static_cast<int>(u * count) + 1);  // u >= 0: truncation is floor
    }
    // Redraws the twelve slices of the resting column.
    void repaint(ReelSurface& target, int16_t stopPattern);

    const ReelStrip& strip() const { return strip_; }
    int16_t symbolCount() const { return strip_.symbolCount(); }
    int16_t position() const { return strip_.position(); }
    int16_t slice() const { return Slice; }
    int16_t symbolsToAnimate() const { return strip_.symbolsToAnimate(); }
    int32_t left() const { return Left; }
    int32_t top() const { return Top; }

  private:
    struct SliceRect {
        int32_t X = 0, Y = 0, Width = 0, Height = 0;
    };
    struct EntryPicture {
        std::array<SliceRect, 4> Slices{};  // slice 1 is the top quarter
        SymbolImage Image{};
    };
    // Shows the fatal box when the position's contract is broken.
    class FatalBox final : public ContractGuard {
      public:
        MessageBoxes* boxes = nullptr;
        void broken(std::string_view text) override;
    };

    // One slice of the spin; answers the symbols left to run. It runs for
    // every moving reel on every tick, so it stays small enough to inline:
    // the drawing, which the simulator's surface does without, is out of line.
    int16_t AnimateStep(ReelSurface& target, int16_t stopPattern, int16_t toGo) {
        // The figures are read once and written back once: the reel's and the
        // strip's share a type, so each store would otherwise force them to be
        // read again.
        const int16_t count = strip_.symbolCount();
        if (count == 0) return toGo;
        int16_t slice = Slice;
        int16_t position = strip_.position();
        // Drawn whether or not it shows, so the random stream moves the same.
        if (slice == 4) BlurSymbol = blurEntry(random_ ? random_->next() : 0.0, count);
        if (draws_) DrawStep(target, stopPattern, toGo, slice, position);
        if (toGo <= 3) {
            LastDrawnSlice = slice;
            LastDrawnPosition = position;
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
    // The picture of one slice of the spin: the column moves down a slice and
    // the new slice comes in at the top.
    void DrawStep(ReelSurface& target, int16_t stopPattern, int16_t toGo, int16_t slice, int16_t position);
    // The stop sound, once, when the last symbol has run.
    bool Stopped();
    void DrawSlice(ReelSurface& target, int16_t entry, int16_t slice, int32_t y) const {
        const EntryPicture& e = Pictures[static_cast<size_t>(entry - 1)];
        const SliceRect& r = e.Slices[static_cast<size_t>(slice - 1)];
        target.copyImage(e.Image.handle, r.X, r.Y, r.Width, r.Height, Left, y);
    }
    int16_t wrapEntry(int k) const {
        const int count = strip_.symbolCount();
        if (k < 1) k += count;
        if (k > count) k -= count;
        return static_cast<int16_t>(k);
    }

    ReelStrip& strip_;
    ReelSurface* surface_ = nullptr;
    SoundPlayer* sound_ = nullptr;
    RandomSource* random_ = nullptr;
    FatalBox guard_;

    int32_t Left = 0, Top = 0;
    std::array<EntryPicture, kMaxEntries> Pictures{};
    int16_t PictureCount = 0;
    int16_t Slice = 4;
    int16_t BlurSymbol = 1;
    int16_t LastDrawnPosition = 0, LastDrawnSlice = 0;
    bool StopSoundPlayed = false;
    bool draws_ = true;
};

}  // namespace marroway
