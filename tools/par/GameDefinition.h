// A game's mathematics as data: symbols, strips, pay lines, pays, the wild,
// the scatter and the free games, read from and written to a JSON file, so
// that the par sheet can be drawn for a variant of the game's shape (five
// reels, three rows, nine lines, the same rules).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marroway::par {

constexpr int kMaxSymbols = 13;

// The rules' numbers. Symbols are 0..names.size() - 1.
struct GameRules {
    std::vector<std::string> names;
    int16_t wild = 0;
    int16_t wildMultiplier = 1;  // a win with the wild standing in is multiplied by it
    int16_t scatter = 0;
    // Pays times the total bet by scatters in view; the last for that many or more.
    std::vector<int32_t> scatterPays;
    int freeGamesScatters = 3;  // scatters in view that award free games
    int freeGamesAward = 0;
    int freeGamesMultiplier = 1;
    std::array<std::array<int16_t, 5>, 9> lineRows{};  // rows 1..3 of line 1..9 on reel 1..5
    // Pays times the bet per line for 2, 3, 4 and 5 in a row, by symbol.
    std::array<std::array<int16_t, 4>, kMaxSymbols> pays{};

    int16_t pay(int symbol, int inRow) const {
        return inRow >= 2 ? pays[static_cast<size_t>(symbol)][static_cast<size_t>(inRow - 2)] : int16_t{0};
    }
    int32_t scatterPayFor(int count) const {
        return scatterPays[std::min(static_cast<size_t>(count), scatterPays.size() - 1)];
    }
    bool operator==(const GameRules&) const = default;
};

struct GameDefinition {
    std::string name;  // follows "Marroway par sheet, " in the report
    GameRules rules;
    std::array<std::vector<int16_t>, 5> strips;
    bool operator==(const GameDefinition&) const = default;
};

// The game as it plays with strip set 0, 1 or 2, from the game's own tables.
GameDefinition builtInGame(int16_t reelVariant);
// The rules of the game itself (the strips aside).
const GameRules& builtInRules();

// The line's own win: the higher of the plain win from the left and the win
// with every wild standing in for the first other symbol, times the wild's
// multiplier (when a wild lies in that run).
int16_t lineWin(const GameRules& rules, const std::array<int16_t, 5>& s);

// The definition as JSON, and back. Reading refuses anything that is not such
// a game with the key and the reason.
std::string gameJson(const GameDefinition& game);
std::optional<std::string> readGame(std::string_view text, GameDefinition& out);

}  // namespace marroway::par
