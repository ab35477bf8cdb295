// The saved game's keys and their reading.
#include "play/SavedGame.h"

#include <charconv>
#include <sstream>

#include "screens/frmMeter.h"

namespace marroway {

namespace {

using KeyWrite = SettingsStore::KeyWrite;

std::string joined(const std::vector<int64_t>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) out += (i ? " " : "") + std::to_string(numbers[i]);
    return out;
}

std::string recallKey(size_t i) {
    return "Game" + std::to_string(i + 1);
}

// Reads the "state" group key by key; the first key that does not read stops
// it with the key's name, its text and why.
class Reader {
  public:
    Reader(const SettingsStore::Lookup& current, std::string file)
        : current_(current), file_(std::move(file)) {}

    // The key's blank-separated whole numbers, each within [lo, hi], exactly `count` of them.
    bool numbers(std::string_view key, size_t count, int64_t lo, int64_t hi, std::vector<int64_t>& out) {
        out.clear();
        const auto text = current_(SavedGame::kStateSection, key);
        if (!text) return fail(key, "", "it is missing");
        std::istringstream words(*text);
        for (std::string w; words >> w;) {
            int64_t v = 0;
            const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
            if (ec != std::errc() || end != w.data() + w.size()) return fail(key, *text, "not whole numbers");
            if (v < lo || v > hi)
                return fail(
                    key, *text,
                    std::to_string(v) + " lies outside " + std::to_string(lo) + ".." + std::to_string(hi));
            out.push_back(v);
        }
        if (out.size() != count)
            return fail(key, *text,
                        std::to_string(count) + " number" + (count == 1 ? "" : "s") + " expected");
        return true;
    }
    bool number(std::string_view key, int64_t lo, int64_t hi, int64_t& out) {
        std::vector<int64_t> v;
        if (!numbers(key, 1, lo, hi, v)) return false;
        out = v[0];
        return true;
    }
    std::optional<std::string> text(std::string_view key) { return current_(SavedGame::kStateSection, key); }
    bool fail(std::string_view key, const std::string& text, const std::string& why) {
        error_ = StoreError{StoreError::Kind::Damaged, std::string(key), file_, 0,
                            "the saved game's \"" + std::string(key) + "\" " +
                                (text.empty() ? std::string{} : "holds \"" + text + "\": ") + why};
        return false;
    }
    const StoreError& error() const { return error_; }

  private:
    const SettingsStore::Lookup& current_;
    std::string file_;
    StoreError error_;
};

constexpr int64_t kCredits = INT32_MAX;

}  // namespace

std::vector<KeyWrite> SavedGame::writes() const {
    const std::string state(kStateSection);
    std::vector<KeyWrite> w;
    auto put = [&](const char* key, std::string value) { w.push_back({state, key, std::move(value)}); };
    put("GameType", std::to_string(gameType));
    put("Choice", joined({lines, bet}));
    put("Figures", joined({credits, returned, stakeShown, won, wonShown ? 1 : 0}));
    put("FreeGames", joined({freeGamesLeft, freeGamesRequested ? 1 : 0, freeGamesWon, lastFreeGamesLeft}));
    put("DoubleUpOffer", std::to_string(doubleUpOffer));
    put("Reels", joined({reels[0], reels[1], reels[2], reels[3], reels[4], pattern}));
    put("Spin",
        spin ? joined({spin->stake, spin->paid ? 1 : 0, spin->starts[0], spin->starts[1], spin->starts[2],
                       spin->starts[3], spin->starts[4], spin->pattern, spin->creditsBefore, spin->number})
             : "-");
    if (gamble) {
        const DoubleUpRecord& g = *gamble;
        std::vector<int64_t> n{g.stake, g.amount, g.guesses, g.pendingGuess, g.pendingOnSuit ? 1 : 0,
                               g.drawn};
        for (const int16_t s : g.row) n.push_back(s);
        put("DoubleUp", joined(n));
        std::string cards;
        for (const RecalledGuess& c : g.cards)
            cards += (cards.empty() ? "" : ",") + std::string(1, c.guess) + std::to_string(c.card);
        put("DoubleUpCards", cards.empty() ? "-" : cards);
    } else {
        put("DoubleUp", "-");
        put("DoubleUpCards", "-");
    }
    for (size_t i = 0; i < RecalledGame::kKept; ++i)
        w.push_back({std::string(kRecallSection), recallKey(i), i < recall.size() ? recall[i].text() : "-"});
    return w;
}

StoreResult<std::optional<SavedGame>> SavedGame::read(SettingsStore& store) {
    std::optional<StoreError> failed;
    auto lookup = [&](std::string_view section, std::string_view key) -> std::optional<std::string> {
        auto text = store.read(frmMeter::kApp, section, key);
        if (!text) {
            if (!failed) failed = text.error();
            return std::nullopt;
        }
        return *text;
    };
    auto saved = read(lookup, store.location(frmMeter::kApp));
    if (failed) return *failed;  // the file itself does not read: that reason first
    return saved;
}

StoreResult<std::optional<SavedGame>> SavedGame::read(const SettingsStore::Lookup& current,
                                                      const std::string& file) {
    Reader r(current, file);
    int64_t type = 0;
    // No state group at all: a file from before the game kept its state.
    if (!r.text("GameType")) {
        bool any = false;
        for (const char* key :
             {"Choice", "Figures", "FreeGames", "DoubleUpOffer", "Reels", "Spin", "DoubleUp"})
            any = any || r.text(key).has_value();
        if (!any) return std::optional<SavedGame>{};
    }
    SavedGame g;
    std::vector<int64_t> n;
    if (!r.number("GameType", -1, 0, type)) return r.error();
    g.gameType = static_cast<int16_t>(type);
    if (!r.numbers("Choice", 2, 1, 20, n)) return r.error();
    if (n[0] % 2 == 0 || n[0] > 9)
        return r.fail("Choice", joined(n), "the lines are 1, 3, 5, 7 or 9"), r.error();
    if (n[1] != 1 && n[1] != 2 && n[1] != 5 && n[1] != 10 && n[1] != 20)
        return r.fail("Choice", joined(n), "the bet is 1, 2, 5, 10 or 20"), r.error();
    g.lines = static_cast<int16_t>(n[0]);
    g.bet = static_cast<int16_t>(n[1]);
    if (!r.numbers("Figures", 5, 0, kCredits, n)) return r.error();
    if (n[4] > 1) return r.fail("Figures", joined(n), "the last number is 0 or 1"), r.error();
    g.credits = static_cast<int32_t>(n[0]);
    g.returned = static_cast<int32_t>(n[1]);
    g.stakeShown = static_cast<int32_t>(n[2]);
    g.won = static_cast<int32_t>(n[3]);
    g.wonShown = n[4] == 1;
    if (!r.numbers("FreeGames", 4, -1, kCredits, n)) return r.error();
    if (n[0] > INT16_MAX || n[1] < 0 || n[1] > 1 || n[2] < 0)
        return r.fail("FreeGames", joined(n), "no free-game feature reads so"), r.error();
    g.freeGamesLeft = static_cast<int16_t>(n[0]);
    g.freeGamesRequested = n[1] == 1;
    g.freeGamesWon = static_cast<int32_t>(n[2]);
    g.lastFreeGamesLeft = static_cast<int32_t>(n[3]);
    int64_t offer = 0;
    if (!r.number("DoubleUpOffer", 0, kCredits, offer)) return r.error();
    g.doubleUpOffer = static_cast<int32_t>(offer);
    if (!r.numbers("Reels", 6, 0, 44, n)) return r.error();
    for (size_t i = 0; i < 5; ++i) {
        if (n[i] < 1 || n[i] > (i == 4 ? 44 : 30))
            return r.fail("Reels", joined(n), "reel " + std::to_string(i + 1) + " has no such entry"),
                   r.error();
        g.reels[i] = static_cast<int16_t>(n[i]);
    }
    if (n[5] > 6) return r.fail("Reels", joined(n), "the stop pattern is 0 to 6"), r.error();
    g.pattern = static_cast<int16_t>(n[5]);

    if (r.text("Spin") != "-") {
        if (!r.numbers("Spin", 10, 0, kCredits, n)) return r.error();
        SpinRecord s;
        s.stake = static_cast<int32_t>(n[0]);
        s.paid = n[1] == 1;
        bool fits = n[1] <= 1 && n[7] >= 1 && n[7] <= 6;
        for (size_t i = 0; i < 5; ++i) {
            fits = fits && n[2 + i] >= 1 && n[2 + i] <= (i == 4 ? 44 : 30);
            s.starts[i] = static_cast<int16_t>(n[2 + i]);
        }
        if (!fits) return r.fail("Spin", joined(n), "no game's stops read so"), r.error();
        s.pattern = static_cast<int16_t>(n[7]);
        s.creditsBefore = static_cast<int32_t>(n[8]);
        s.number = static_cast<int32_t>(n[9]);
        g.spin = s;
    }
    if (r.text("DoubleUp") != "-") {
        if (!r.numbers("DoubleUp", 16, -1, kCredits, n)) return r.error();
        DoubleUpRecord d;
        bool fits = n[0] >= 0 && n[1] >= 0 && n[2] >= 0 && n[2] <= doubleUp::kMostGuesses && n[3] <= 3 &&
                    n[4] >= 0 && n[4] <= 1 && n[5] <= 3 && (n[3] < 0) == (n[5] < 0);
        for (size_t i = 0; i < 10; ++i) {
            fits = fits && n[6 + i] <= 3;
            d.row[i] = static_cast<int16_t>(n[6 + i]);
        }
        if (!fits) return r.fail("DoubleUp", joined(n), "no double-up reads so"), r.error();
        d.stake = static_cast<int32_t>(n[0]);
        d.amount = n[1];
        d.guesses = static_cast<int32_t>(n[2]);
        d.pendingGuess = static_cast<int16_t>(n[3]);
        d.pendingOnSuit = n[4] == 1;
        d.drawn = static_cast<int16_t>(n[5]);
        const std::string cards = r.text("DoubleUpCards").value_or("-");
        if (cards != "-") {
            // The recall's reading of guesses, through a game of its own form.
            std::string why;
            RecalledGame probe;
            std::string line = probe.text();
            line = line.substr(0, line.rfind(' ') + 1) + cards;
            const auto parsed = RecalledGame::parse(line, why);
            if (!parsed) return r.fail("DoubleUpCards", cards, why), r.error();
            d.cards = parsed->guesses;
        }
        g.gamble = d;
    }
    for (size_t i = 0; i < RecalledGame::kKept; ++i) {
        const auto text = current(kRecallSection, recallKey(i));
        if (!text || *text == "-") break;
        std::string why;
        auto game = RecalledGame::parse(*text, why);
        if (!game) {
            StoreError e{StoreError::Kind::Damaged, recallKey(i), file, 0,
                         "the recalled game \"" + recallKey(i) + "\": " + why};
            return e;
        }
        g.recall.push_back(*game);
    }
    return std::optional<SavedGame>{std::move(g)};
}

}  // namespace marroway
