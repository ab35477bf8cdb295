// One reel as the mathematics sees it: its strip of symbols, its position and
// the symbols still to run, and the visible-window rule (GetResult). The reel
// animator moves the position; the evaluation only reads it.
#pragma once

#include <array>
#include <cstdint>

#include "math/Contract.h"
#include "math/Globals.h"

namespace marroway {

class ReelStrip {
  public:
    static constexpr int16_t kMaxEntries = 44;

    // Who shows the fatal message when GetResult is asked outside 1..3.
    void setGuard(ContractGuard* guard) { guard_ = guard; }

    // Appends an entry; the builder never adds more than kMaxEntries.
    void AddSymbol(int16_t symbol) {
        if (SymbolCount < kMaxEntries) Symbols[static_cast<size_t>(SymbolCount++)] = symbol;
    }
    // The symbol of strip entry Position - offset, wrapping; offset must be 1..3.
    int16_t GetResult(int16_t offset) const;
    // The symbol the stopped reel shows in row 1..3 (top to bottom) under stop pattern 1..6.
    int16_t shownInRow(int16_t row, int16_t pattern) const {
        return GetResult(Globals::RowOffset(row, pattern));
    }

    void setStartSymbol(int16_t position) { Position = position; }
    void setSymbolsToAnimate(int16_t count) { SymbolsToAnimate = count; }
    int16_t symbolCount() const { return SymbolCount; }
    int16_t position() const { return Position; }
    int16_t symbolsToAnimate() const { return SymbolsToAnimate; }
    int16_t symbolAt(int16_t entry) const { return Symbols[static_cast<size_t>(entry - 1)]; }

  private:
    std::array<int16_t, kMaxEntries> Symbols{};
    int16_t SymbolCount = 0;
    int16_t Position = 1;
    int16_t SymbolsToAnimate = 0;
    ContractGuard* guard_ = nullptr;
};

}  // namespace marroway
