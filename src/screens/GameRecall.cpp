// The recalled games and their stored text.
#include "screens/GameRecall.h"

#include <charconv>
#include <sstream>

namespace marroway {

namespace {
// Turns a recalled game into one line of text and back, and words the recall screen's place in its
// list. text() writes 36 whole numbers and then the guesses as one last word, and parse() reads
// them back by position, so a change of order in one must be made in the other. The 36 are seven
// leading numbers, 15 symbols, nine line wins and five closing numbers, which start at indexes 0,
// 7, 22 and 31.
constexpr size_t kNumbers = 7 + 15 + 9 + 5;
}  // namespace

int32_t RecalledGame::totalWin() const {
    int64_t total = 0;
    // The line wins already include the scatter pay, so scatterAmount() is not added. With 3
    // lines, a bet of 2 and line wins of 5, 0 and 10 the total is 10 + 0 + 20 = 30. The cap at 9
    // keeps the index inside lineWins.
    for (int line = 1; line <= lines && line <= 9; ++line) total += lineAmount(line);
    return static_cast<int32_t>(total);
}

std::string guessesText(const std::vector<RecalledGuess>& guesses) {
    // An empty word would vanish when parse() splits at blanks and leave the game one field short.
    if (guesses.empty()) return "-";
    std::string text;
    for (const RecalledGuess& g : guesses)
        text += (text.empty() ? "" : ",") + std::string(1, g.guess) + std::to_string(g.card);
    return text;
}

std::optional<std::vector<RecalledGuess>> parseGuesses(std::string_view text, std::string& why) {
    std::vector<RecalledGuess> guesses;
    if (text == "-") return guesses;
    // The <= lets an empty text or a trailing comma give one more, empty piece, which is then
    // refused. In "R2,C1" the pieces start at 0 and 3; at then becomes 6 and the loop ends.
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string_view one = text.substr(at, end - at);
        if (one.size() != 2 || !Gamble::isGuessCode(one[0]) || one[1] < '0' || one[1] > '3' ||
            guesses.size() == 5) {
            why = "\"" + std::string(text) + "\" is no list of double-up guesses";
            return std::nullopt;
        }
        guesses.push_back({one[0], static_cast<int16_t>(one[1] - '0')});
        at = end + 1;
    }
    return guesses;
}

std::string RecalledGame::text() const {
    std::ostringstream out;
    out << number << ' ' << gameType << ' ' << lines << ' ' << bet << ' ' << (free ? 1 : 0) << ' '
        << creditsBefore << ' ' << creditsAfter;
    for (const int16_t s : symbols) out << ' ' << s;
    for (const int16_t w : lineWins) out << ' ' << w;
    out << ' ' << scatterPay << ' ' << multiplier << ' ' << freeGamesAwarded << ' ' << gambleStake << ' '
        << gambleResult << ' ' << guessesText(guesses);
    return out.str();
}

std::optional<RecalledGame> RecalledGame::parse(std::string_view text, std::string& why) {
    std::vector<std::string_view> words;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // This check comes before any indexing: the loop below and words[kNumbers] need exactly 37
    // words. Extra blanks do not count, since empty pieces were skipped above.
    if (words.size() != kNumbers + 1) {
        why = "a recalled game has " + std::to_string(kNumbers + 1) + " fields, this one " +
              std::to_string(words.size());
        return std::nullopt;
    }
    std::array<int64_t, kNumbers> n{};
    for (size_t i = 0; i < kNumbers; ++i) {
        const std::string_view w = words[i];
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n[i]);
        // from_chars stops at the first character it cannot use, so "12x" is caught by end falling
        // short of the word's end. The 32-bit bounds let the game number and the credits be
        // narrowed below without a range check of their own.
        if (ec != std::errc() || end != w.data() + w.size() || n[i] < INT32_MIN || n[i] > INT32_MAX) {
            why = "\"" + std::string(w) + "\" in a recalled game is not a whole number";
            return std::nullopt;
        }
    }
    auto within = [&](size_t i, int64_t lo, int64_t hi, const char* what) {
        if (n[i] >= lo && n[i] <= hi) return true;
        why = std::string(what) + " " + std::to_string(n[i]) + " of a recalled game is out of range";
        return false;
    };
    RecalledGame g;
    if (!within(1, -1, 0, "game type") || !within(2, 1, 9, "lines") || !within(3, 1, 20, "bet") ||
        !within(4, 0, 1, "free flag"))
        return std::nullopt;
    g.number = static_cast<int32_t>(n[0]);
    g.gameType = static_cast<int16_t>(n[1]);
    g.lines = static_cast<int16_t>(n[2]);
    g.bet = static_cast<int16_t>(n[3]);
    g.free = n[4] != 0;
    g.creditsBefore = static_cast<int32_t>(n[5]);
    g.creditsAfter = static_cast<int32_t>(n[6]);
    for (size_t i = 0; i < 15; ++i) {
        // Checked before the cast, so that a large number cannot wrap into a valid symbol.
        if (!within(7 + i, 0, 12, "symbol")) return std::nullopt;
        g.symbols[i] = static_cast<int16_t>(n[7 + i]);
    }
    for (size_t i = 0; i < 9; ++i) {
        if (!within(22 + i, 0, INT16_MAX, "line win")) return std::nullopt;
        g.lineWins[i] = static_cast<int16_t>(n[22 + i]);
    }
    if (!within(31, 0, INT16_MAX, "scatter pay") || !within(32, 1, 3, "multiplier") ||
        !within(33, 0, INT16_MAX, "free games awarded") || !within(34, 0, INT32_MAX, "double-up stake") ||
        !within(35, 0, INT32_MAX, "double-up result"))
        return std::nullopt;
    g.scatterPay = static_cast<int16_t>(n[31]);
    g.multiplier = static_cast<int16_t>(n[32]);
    g.freeGamesAwarded = static_cast<int16_t>(n[33]);
    g.gambleStake = static_cast<int32_t>(n[34]);
    g.gambleResult = static_cast<int32_t>(n[35]);
    auto guesses = parseGuesses(words[kNumbers], why);
    if (!guesses) return std::nullopt;
    g.guesses = std::move(*guesses);
    return g;
}

std::string GameRecall::position() const {
    return english(positionSaid());
}

Message GameRecall::positionSaid() const {
    if (games_.empty()) return Message(MessageId::NoGamePlayedYet);
    // index_ counts from 0, so index 2 of ten games reads as game 3 of 10.
    return Message(MessageId::GameOfNewestFirst, {Message::number(static_cast<int64_t>(index_ + 1)),
                                                  Message::number(static_cast<int64_t>(games_.size()))});
}

}  // namespace marroway
