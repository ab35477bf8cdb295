// Small shared helpers of the game: its title, the row order of a stopped reel
// and 1-based tables.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace marroway {

// The game's name, the title of every message box.
constexpr const char* kGameTitle = "Marroway";

// A fixed table indexed first..first+N-1, as the game's data is numbered.
template <class T, size_t N, int First = 1>
struct Indexed {
    std::array<T, N> v{};
    constexpr T& operator()(int i) {
        assert(i >= First && i < First + static_cast<int>(N));
        return v[static_cast<size_t>(i - First)];
    }
    constexpr const T& operator()(int i) const {
        assert(i >= First && i < First + static_cast<int>(N));
        return v[static_cast<size_t>(i - First)];
    }
};

namespace Globals {

// The GetResult offset that row 1..3 (top to bottom) shows under stop
// pattern 1..6; 0 outside that domain.
constexpr int16_t RowOffset(int16_t row, int16_t pattern) {
    constexpr int16_t table[6][3] = {{1, 2, 3}, {2, 1, 3}, {2, 3, 1}, {1, 3, 2}, {3, 2, 1}, {3, 1, 2}};
    if (row < 1 || row > 3 || pattern < 1 || pattern > 6) return 0;
    return table[pattern - 1][row - 1];
}

}  // namespace Globals
}  // namespace marroway
