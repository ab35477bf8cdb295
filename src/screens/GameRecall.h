// The last ten games as the game keeps them (newest first, paid and free),
// the text each is stored as, and the "Game Recall" screen's model that pages
// through them. Recalling a game changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/GambleGuess.h"
#include "math/Translatable.h"
#include "platform/Message.h"

namespace marroway {

// A double-up's guesses as text: "R2,C1" (each guess's letter and the suit
// drawn), "-" for none. The recalled game and the stored double-up both keep
// them so.
std::string guessesText(const std::vector<RecalledGuess>& guesses);
// The guesses from their text, at most five; nullopt and why when the text is none.
std::optional<std::vector<RecalledGuess>> parseGuesses(std::string_view text, std::string& why);

struct RecalledGame {
    static constexpr size_t kKept = 10;

    int32_t number = 0;         // the games-played count of this game (0 when it could not be counted)
    int16_t gameType = 0;       // 0 "Credits", -1 "Percent"
    int16_t lines = 1;          // lines played
    int16_t bet = 1;            // bet per line
    bool free = false;          // a free game: no stake
    int32_t creditsBefore = 0;  // balance plus pending win before the game
    int32_t creditsAfter = 0;   // the same after it settled (and after its double-up)
    std::array<int16_t, 15> symbols{};  // in view, row by row (top row first), reels 1..5
    std::array<int16_t, 9>
        lineWins{};          // what each line paid, as multipliers of bet, scatter pay and tripling included
    int16_t scatterPay = 0;  // scatter multiplier of bet, added to every line (before tripling)
    int16_t multiplier = 1;  // 3 in free games
    int16_t freeGamesAwarded = 0;
    int32_t gambleStake = 0;   // 0: no double-up
    int32_t gambleResult = 0;  // what the double-up handed back
    std::vector<RecalledGuess> guesses;

    int16_t symbol(int row, int reel) const { return symbols[static_cast<size_t>((row - 1) * 5 + reel - 1)]; }
    int32_t lineAmount(int line) const { return int32_t{lineWins[static_cast<size_t>(line - 1)]} * bet; }
    int32_t scatterAmount() const { return int32_t{scatterPay} * bet * multiplier; }
    int32_t totalWin() const;
    int32_t stake() const { return free ? 0 : int32_t{lines} * bet; }

    // One line of text: whole numbers separated by blanks, the guesses last.
    std::string text() const;
    // The game from its text, or why the text is not one.
    static std::optional<RecalledGame> parse(std::string_view text, std::string& why);
    friend bool operator==(const RecalledGame&, const RecalledGame&) = default;
};

// The "Game Recall" screen: one game at a time, newest first.
class GameRecall {
  public:
    static constexpr const char* kTitle = MARROWAY_TRANSLATABLE("Caption", "Game Recall");

    explicit GameRecall(std::vector<RecalledGame> games) : games_(std::move(games)) {}

    const std::vector<RecalledGame>& games() const { return games_; }
    // The game shown (0 = the newest); null when no game was played yet.
    const RecalledGame* shown() const { return games_.empty() ? nullptr : &games_[index_]; }
    size_t index() const { return index_; }
    // "Game 3 of 10 (newest first)".
    std::string position() const;  // in English
    Message positionSaid() const;

    bool previousEnabled() const { return index_ + 1 < games_.size(); }  // an older game
    bool nextEnabled() const { return index_ > 0; }                      // a newer game
    void cmdPrevious_Click() {
        if (previousEnabled()) ++index_;
    }
    void cmdNext_Click() {
        if (nextEnabled()) --index_;
    }
    void cmdExit_Click() { closed = true; }
    bool closed = false;

  private:
    std::vector<RecalledGame> games_;
    size_t index_ = 0;
};

}  // namespace marroway
