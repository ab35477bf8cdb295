// The saved game's keys and their reading.
#include "play/SavedGame.h"

#include <charconv>
#include <functional>
#include <sstream>
#include <type_traits>

#include "screens/frmMeter.h"

namespace marroway {

namespace {

using KeyWrite = SettingsStore::KeyWrite;

// Joins with single blanks, the form Reader::numbers splits again: {3, 0, 12} becomes "3 0 12",
// and an empty list an empty text. Besides writing lists it quotes refused numbers in the error
// texts.
std::string joined(const std::vector<int64_t>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) out += (i ? " " : "") + std::to_string(numbers[i]);
    return out;
}

// Counts from one in the file while the vector counts from zero: index 0 is "Game1". Recovery
// knows a recall error by "Game" followed by digits, so a change of this form has to be made there
// too.
std::string recallKey(size_t i) {
    return "Game" + std::to_string(i + 1);
}

// Reads the "state" group key by key; the first key that does not read stops
// it with the key's name, its text and why.
class Reader {
  public:
    // The lookup is held by reference and has to outlive the reader; the file name is kept just
    // for the error texts.
    Reader(const SettingsStore::Lookup& current, std::string file)
        : current_(current), file_(std::move(file)) {}

    // The key's blank-separated whole numbers, each within [lo, hi], exactly `count` of them.
    bool numbers(std::string_view key, size_t count, int64_t lo, int64_t hi, std::vector<int64_t>& out) {
        // Callers hand in the same vector for one key after another, so the numbers of the last
        // key go first. After a failure it may hold the words read up to the bad one.
        out.clear();
        const auto text = current_(SavedGame::kStateSection, key);
        if (!text) return fail(key, "", "it is missing");
        std::istringstream words(*text);
        for (std::string w; words >> w;) {
            int64_t v = 0;
            // from_chars takes no plus sign and reports a number too large for 64 bits through
            // `ec`. Comparing `end` refuses a word that merely starts as a number: "12x" stops at
            // the x, "3.5" at the point.
            const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
            if (ec != std::errc() || end != w.data() + w.size()) return fail(key, *text, "not whole numbers");
            if (v < lo || v > hi)
                return fail(
                    key, *text,
                    std::to_string(v) + " lies outside " + std::to_string(lo) + ".." + std::to_string(hi));
            out.push_back(v);
        }
        // Checked after the words, so a bad or out-of-range word is named before a wrong count. A
        // text that is empty or all blanks gives no words and ends here.
        if (out.size() != count)
            return fail(key, *text,
                        std::to_string(count) + " number" + (count == 1 ? "" : "s") + " expected");
        return true;
    }
    // A single number is a list of one, so it gets the same checks and error texts. `out` keeps
    // its old value when the key does not read.
    bool number(std::string_view key, int64_t lo, int64_t hi, int64_t& out) {
        std::vector<int64_t> v;
        if (!numbers(key, 1, lo, hi, v)) return false;
        out = v[0];
        return true;
    }
    // The text as it stands, unchecked: used to see whether a key is there at all, or holds the
    // "-" of a record that is not there.
    std::optional<std::string> text(std::string_view key) { return current_(SavedGame::kStateSection, key); }
    bool fail(std::string_view key, const std::string& text, const std::string& why) {
        error_ = StoreError{StoreError::Kind::Damaged, std::string(key), file_, 0,
                            "the saved game's \"" + std::string(key) + "\" " +
                                (text.empty() ? std::string{} : "holds \"" + text + "\": ") + why};
        return false;
    }
    // Has a meaning once a read or a check has returned false; until then it is a default
    // StoreError.
    const StoreError& error() const { return error_; }

  private:
    const SettingsStore::Lookup& current_;
    std::string file_;
    StoreError error_;
};

// The upper limit for amounts and counters kept in 32-bit fields: a number that passed it can be
// cast to int32_t without losing anything.
constexpr int64_t kCredits = INT32_MAX;

// The entry and slice each reel last drew ("ReelsDrawn", in either form); a
// game saved without them is drawn from its positions (Form1::apply).
bool readDrawn(Reader& r, SavedGame& g) {
    // A missing key is no error: the slices keep their defaults.
    if (!r.text("ReelsDrawn")) return true;
    std::vector<int64_t> n;
    if (!r.numbers("ReelsDrawn", 10, 0, 44, n)) return false;
    // Ten numbers are five pairs of entry and slice. A slice goes up to 4, and a pair is either
    // zero in both places or in neither: "0 0" and "12 3" pass, "12 0" and "0 3" do not.
    for (size_t i = 0; i < 5; ++i) {
        if (n[2 * i + 1] > 4 || (n[2 * i] == 0) != (n[2 * i + 1] == 0))
            return r.fail("ReelsDrawn", joined(n), "reel " + std::to_string(i + 1) + " has no such slice");
        g.drawn[i] = {static_cast<int16_t>(n[2 * i]), static_cast<int16_t>(n[2 * i + 1])};
    }
    return true;
}

// The keys of the positional form written before the keys had names; a
// rewrite in the named form marks those still in the file as retired ("-").
constexpr std::array<std::string_view, 6> kPositionalKeys = {"Choice", "Figures", "FreeGames",
                                                             "Reels",  "Spin",    "DoubleUp"};

// Each guess is its character followed by the card's number, with commas between and no blanks, so
// the whole list stays one word of a recall line. No guesses give "-", which parseCards turns back
// into an empty list.
std::string cardsText(const std::vector<RecalledGuess>& cards) {
    std::string text;
    for (const RecalledGuess& c : cards)
        text += (text.empty() ? "" : ",") + std::string(1, c.guess) + std::to_string(c.card);
    return text.empty() ? "-" : text;
}

// The guesses of a double-up as the recall reads them.
std::optional<std::vector<RecalledGuess>> parseCards(const std::string& cards, std::string& why) {
    // RecalledGame::parse reads whole lines, so the cards are put in place of the last word of a
    // default game's line and the line is parsed. The guesses are thus checked by the same rules
    // as in the recall. This rests on text() writing the guesses as its last word.
    if (cards == "-") return std::vector<RecalledGuess>{};
    RecalledGame probe;
    std::string line = probe.text();
    line = line.substr(0, line.rfind(' ') + 1) + cards;
    const auto parsed = RecalledGame::parse(line, why);
    if (!parsed) return std::nullopt;
    return parsed->guesses;
}

}  // namespace

// Builds the writes without touching the store. `current`, which may be null, looks into the file
// as it stands and serves just to find the old positional keys that need retiring.
std::vector<KeyWrite> SavedGame::writes(const SettingsStore::Lookup* current) const {
    const std::string state(kStateSection);
    std::vector<KeyWrite> w;
    auto put = [&](std::string_view key, std::string value) {
        w.push_back({state, std::string(key), std::move(value)});
    };
    auto num = [&](std::string_view key, int64_t value) { put(key, std::to_string(value)); };
    // The presence of this key is what makes read() choose the named form.
    num("Version", kVersion);
    num("GameType", gameType);
    num("Lines", lines);
    num("Bet", bet);
    num("BetChosen", betChosen ? 1 : 0);
    num("Credits", credits);
    num("Returned", returned);
    num("BetShown", stakeShown);
    num("Won", won);
    num("WonShown", wonShown ? 1 : 0);
    num("FreeGamesLeft", freeGamesLeft);
    num("FreeGamesRequested", freeGamesRequested ? 1 : 0);
    num("FreeGamesWon", freeGamesWon);
    num("LastFreeGamesLeft", lastFreeGamesLeft);
    num("DoubleUpOffer", doubleUpOffer);
    put("ReelPositions", joined({reels[0], reels[1], reels[2], reels[3], reels[4]}));
    num("StopPattern", pattern);
    // Flattened pair by pair, as readDrawn expects them: {12, 3} and {5, 1} begin the text "12 3 5
    // 1".
    std::vector<int64_t> drawnSlices;
    for (const auto& d : drawn) drawnSlices.insert(drawnSlices.end(), {d[0], d[1]});
    put("ReelsDrawn", joined(drawnSlices));
    // A record that is not there has each of its keys as "-".
    auto opt = [&](bool there, std::string_view key, const std::function<std::string()>& value) {
        put(key, there ? value() : "-");
    };
    // The default record gives the lambdas below something to refer to; its values are not
    // written, because opt puts "-" when the spin is absent.
    const SpinRecord s = spin.value_or(SpinRecord{});
    // The spin's keys are written even without a spin, so that the "-" replaces what an earlier
    // game left in the file. readNamed goes by "SpinStops" to tell whether there is a record.
    opt(spin.has_value(), "SpinStake", [&] { return std::to_string(s.stake); });
    opt(spin.has_value(), "SpinPaid", [&] { return std::string(s.paid ? "1" : "0"); });
    opt(spin.has_value(), "SpinStops", [&] {
        return joined({s.starts[0], s.starts[1], s.starts[2], s.starts[3], s.starts[4]});
    });
    opt(spin.has_value(), "SpinPattern", [&] { return std::to_string(s.pattern); });
    opt(spin.has_value(), "SpinCreditsBefore", [&] { return std::to_string(s.creditsBefore); });
    opt(spin.has_value(), "SpinNumber", [&] { return std::to_string(s.number); });
    const DoubleUpRecord g = gamble.value_or(DoubleUpRecord{});
    opt(gamble.has_value(), "DoubleUpStake", [&] { return std::to_string(g.stake); });
    opt(gamble.has_value(), "DoubleUpAmount", [&] { return std::to_string(g.amount); });
    opt(gamble.has_value(), "DoubleUpGuesses", [&] { return std::to_string(g.guesses); });
    opt(gamble.has_value(), "DoubleUpPendingGuess", [&] { return std::to_string(g.pendingGuess); });
    opt(gamble.has_value(), "DoubleUpPendingOnSuit",
        [&] { return std::string(g.pendingOnSuit ? "1" : "0"); });
    opt(gamble.has_value(), "DoubleUpDrawn", [&] { return std::to_string(g.drawn); });
    opt(gamble.has_value(), "DoubleUpRow", [&] { return joined({g.row.begin(), g.row.end()}); });
    // "-" stands here both for no double-up and for one without guesses yet. The reader tells them
    // apart by "DoubleUpStake", which holds a number in the second case.
    put("DoubleUpCards", gamble ? cardsText(g.cards) : "-");
    // Keys whose names both forms share, such as "GameType" and "DoubleUpOffer", are not in the
    // list: retiring them would undo the values put above.
    if (current) {
        for (const std::string_view key : kPositionalKeys)
            if ((*current)(kStateSection, key)) put(key, "-");
    }
    // All kept places are written, also the empty ones. With two games recalled, "Game3" onwards
    // get "-", so that older games there do not come back and readRecall stops at the right place.
    for (size_t i = 0; i < RecalledGame::kKept; ++i)
        w.push_back({std::string(kRecallSection), recallKey(i), i < recall.size() ? recall[i].text() : "-"});
    // The count and the panel's setting are written when they are known; otherwise nothing is
    // added for them, and what the file holds is not replaced by a made-up value.
    if (gamesPlayed) w.push_back({std::string(kCountSection), "Played", std::to_string(*gamesPlayed)});
    if (playFreeShown) w.push_back({std::string(kPanelSection), "PlayFreeShown", *playFreeShown ? "1" : "0"});
    // After a failed read the tally in memory is all defaults. Writing it would replace the stored
    // statistics with them, so they are left out while the problem stands.
    if (!lifetimeProblem) {
        const auto counted = lifetime.writes();
        w.insert(w.end(), counted.begin(), counted.end());
    }
    // A session that did not read leaves this empty, and then no writes are added for it.
    if (session) {
        const auto kept = session->writes();
        w.insert(w.end(), kept.begin(), kept.end());
    }
    return w;
}

StoreResult<std::optional<SavedGame>> SavedGame::read(SettingsStore& store) {
    // A lookup can answer with a text or with nothing, not with an error. The first store error is
    // therefore kept on the side; without it a file that cannot be reached would look like one
    // with missing keys.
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
    // The presence of "Version" decides, not its value: a "Version" that is no number still goes
    // to readNamed and is refused there, instead of being tried as the positional form.
    auto saved = current(kStateSection, "Version") ? readNamed(current, file) : readPositional(current, file);
    // An error or an empty result goes back as it is; the count, the panel, the statistics and the
    // session are looked at just for a game that was read.
    if (!saved || !*saved) return saved;
    SavedGame g = **saved;
    if (const auto text = current(kCountSection, "Played")) {
        int32_t count = 0;
        // Read straight into 32 bits, so "3000000000" fails through `ec`; "12x" fails on `end`,
        // and "-1" reads well but is refused as negative. A missing key leaves gamesPlayed unset.
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), count);
        if (ec != std::errc() || end != text->data() + text->size() || count < 0)
            return StoreError{StoreError::Kind::Damaged, "Played", file, 0,
                              "the games-played count \"" + *text + "\" is not a whole number of 0 or more"};
        g.gamesPlayed = count;
    }
    if (const auto text = current(kPanelSection, "PlayFreeShown")) {
        // Unlike the statistics and the session below, a bad value here refuses the whole saved
        // game.
        if (*text != "0" && *text != "1")
            return StoreError{
                StoreError::Kind::Damaged, "PlayFreeShown", file, 0,
                "the free-games button's \"PlayFreeShown\" holds \"" + *text + "\": 0 or 1 expected"};
        g.playFreeShown = *text == "1";
    }
    // Has no result to check: statistics that do not read leave their reason in lifetimeProblem,
    // and the game goes on.
    readLifetime(current, file, g);
    // A session that does not read costs only its figures: the game itself goes on.
    if (auto session = Session::read(current, file); session)
        g.session = *session;
    else
        g.sessionProblem = session.error().message();
    return std::optional<SavedGame>{std::move(g)};
}

// Sets the tally and the problem together on either path, so that a new read does not leave an old
// reason beside good figures or old figures beside a new reason. writes() relies on the pair.
void SavedGame::readLifetime(const SettingsStore::Lookup& current, const std::string& file, SavedGame& g) {
    auto counted = PlayTally::read(current, file);
    if (counted) {
        g.lifetime = *counted;
        g.lifetimeProblem.reset();
    } else {
        g.lifetime = {};
        g.lifetimeProblem = counted.error().message() + ". " + counted.error().remedy();
    }
}

void SavedGame::readLifetime(SettingsStore& store, SavedGame& g) {
    // A flag is enough here, as the store's own error text is not passed on.
    bool failed = false;
    auto lookup = [&](std::string_view section, std::string_view key) -> std::optional<std::string> {
        auto text = store.read(frmMeter::kApp, section, key);
        if (!text) {
            failed = true;
            return std::nullopt;
        }
        return *text;
    };
    // A failed lookup looks like a missing key to the tally, which may then come back without an
    // error. The flag is checked afterwards for that case, and the problem it sets keeps writes()
    // from storing the tally.
    readLifetime(lookup, store.location(frmMeter::kApp), g);
    // A file that does not read at all is told by the saved game's own read; nothing is counted meanwhile.
    if (failed && !g.lifetimeProblem) g.lifetimeProblem = "The statistics could not be read.";
}

// Here one key holds several numbers whose meaning is their place. Each key is first read with one
// range wide enough for all its numbers, and the places that allow less are checked after that.
StoreResult<std::optional<SavedGame>> SavedGame::readPositional(const SettingsStore::Lookup& current,
                                                                const std::string& file) {
    Reader r(current, file);
    int64_t type = 0;
    // No state group at all: a file from before the game kept its state.
    if (!r.text("GameType")) {
        // A missing "GameType" alone does not mean that nothing was saved. If one of the other
        // keys is there, reading goes on and fails on "GameType" as missing, so a damaged game is
        // not taken for a first start.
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
    // Lines, then bet. The shared range lets "11 5" through, and the check below refuses it
    // because the lines end at 9.
    if (!r.numbers("Choice", 2, 1, 20, n)) return r.error();
    // The comma drops the false that fail returns and gives back the error it has just stored; the
    // same form is used for the checks that follow.
    if (n[0] % 2 == 0 || n[0] > 9)
        return r.fail("Choice", joined(n), "the lines are 1, 3, 5, 7 or 9"), r.error();
    if (n[1] != 1 && n[1] != 2 && n[1] != 5 && n[1] != 10 && n[1] != 20)
        return r.fail("Choice", joined(n), "the bet is 1, 2, 5, 10 or 20"), r.error();
    g.lines = static_cast<int16_t>(n[0]);
    g.bet = static_cast<int16_t>(n[1]);
    // In order: credits, returned, stake shown, won, and the flag wonShown, which shares the wide
    // range and is therefore held to 0 or 1 separately.
    if (!r.numbers("Figures", 5, 0, kCredits, n)) return r.error();
    if (n[4] > 1) return r.fail("Figures", joined(n), "the last number is 0 or 1"), r.error();
    g.credits = static_cast<int32_t>(n[0]);
    g.returned = static_cast<int32_t>(n[1]);
    g.stakeShown = static_cast<int32_t>(n[2]);
    g.won = static_cast<int32_t>(n[3]);
    g.wonShown = n[4] == 1;
    // The lower limit is -1 for the sake of the first and last numbers; the two between are held
    // to 0 or more below. The first also has to fit its 16-bit field.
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
    // Five positions and the stop pattern. The range begins at 0 because the pattern may be 0,
    // while a position starts at 1 and ends at 30, or at 44 on the fifth reel.
    if (!r.numbers("Reels", 6, 0, 44, n)) return r.error();
    for (size_t i = 0; i < 5; ++i) {
        if (n[i] < 1 || n[i] > (i == 4 ? 44 : 30))
            return r.fail("Reels", joined(n), "reel " + std::to_string(i + 1) + " has no such entry"),
                   r.error();
        g.reels[i] = static_cast<int16_t>(n[i]);
    }
    if (n[5] > 6) return r.fail("Reels", joined(n), "the stop pattern is 0 to 6"), r.error();
    g.pattern = static_cast<int16_t>(n[5]);
    if (!readDrawn(r, g)) return r.error();
    if (r.text("BetChosen")) {
        int64_t chosen = 0;
        if (!r.number("BetChosen", 0, 1, chosen)) return r.error();
        g.betChosen = chosen == 1;
    }

    // A missing key is not equal to "-", so it goes into the branch and fails as missing: in this
    // form the absence of a spin has to be written out. The same holds for "DoubleUp".
    if (r.text("Spin") != "-") {
        if (!r.numbers("Spin", 10, 0, kCredits, n)) return r.error();
        SpinRecord s;
        s.stake = static_cast<int32_t>(n[0]);
        s.paid = n[1] == 1;
        // Gathers the checks into one answer, so the record is filled while it is still in doubt.
        // A stop too large for 16 bits may be cast wrongly in the loop, but the record is dropped
        // when `fits` is false.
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
        // Six numbers for the double-up itself, then the ten of its row. The range starts at -1
        // because the pending guess, the drawn card and the row may be -1; the others are held to
        // 0 or more below.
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
        // The guesses have a key of their own, and a file without it counts as having none.
        const std::string cards = r.text("DoubleUpCards").value_or("-");
        std::string why;
        const auto parsed = parseCards(cards, why);
        if (!parsed) return r.fail("DoubleUpCards", cards, why), r.error();
        d.cards = *parsed;
        g.gamble = d;
    }
    if (auto recalled = readRecall(current, file); !recalled) {
        return recalled.error();
    } else {
        g.recall = std::move(*recalled);
    }
    return std::optional<SavedGame>{std::move(g)};
}

// Stops at the first place that is missing or "-": with "Game3" at "-", two games come back and
// "Game4" is not looked at. One game that does not read fails the whole recall.
StoreResult<std::vector<RecalledGame>> SavedGame::readRecall(const SettingsStore::Lookup& current,
                                                             const std::string& file) {
    std::vector<RecalledGame> recall;
    for (size_t i = 0; i < RecalledGame::kKept; ++i) {
        const auto text = current(kRecallSection, recallKey(i));
        if (!text || *text == "-") break;
        std::string why;
        auto game = RecalledGame::parse(*text, why);
        if (!game) {
            // The error names its key but sets no section, so Recovery recognises it by the "Game"
            // name. It then reads the state again with the recall hidden, and the rest of the game
            // is kept.
            StoreError e{StoreError::Kind::Damaged, recallKey(i), file, 0,
                         "the recalled game \"" + recallKey(i) + "\": " + why};
            return e;
        }
        recall.push_back(*game);
    }
    return recall;
}

StoreResult<std::optional<SavedGame>> SavedGame::readNamed(const SettingsStore::Lookup& current,
                                                           const std::string& file) {
    Reader r(current, file);
    SavedGame g;
    // Scratch space shared by the lambdas below; each read overwrites it, so values are copied out
    // before the next one.
    int64_t v = 0;
    std::vector<int64_t> n;
    // One whole number within [lo, hi] into `to`, or the reason with the key's name.
    auto one = [&](std::string_view key, int64_t lo, int64_t hi, auto& to) {
        // The cast takes the type of the field, be it a 16-bit number or a bool, and checks
        // nothing itself. The limits given have to fit that type, as INT16_MAX does for
        // freeGamesLeft.
        if (!r.number(key, lo, hi, v)) return false;
        to = static_cast<std::remove_reference_t<decltype(to)>>(v);
        return true;
    };
    // A key added after version 2 is read where it is, and left at its default where it is not.
    auto optional = [&](std::string_view key, int64_t lo, int64_t hi, auto& to) {
        return !r.text(key) || one(key, lo, hi, to);
    };
    int64_t version = 0;
    // The chain stops at the first key that does not read, so the error returned below is about
    // that key and no later one overwrites it.
    bool ok = one("Version", 2, INT32_MAX, version) && one("GameType", -1, 0, g.gameType) &&
              one("Lines", 1, 9, g.lines) && one("Bet", 1, 20, g.bet) &&
              optional("BetChosen", 0, 1, g.betChosen) && one("Credits", 0, kCredits, g.credits) &&
              one("Returned", 0, kCredits, g.returned) && one("BetShown", 0, kCredits, g.stakeShown) &&
              one("Won", 0, kCredits, g.won) && one("WonShown", 0, 1, g.wonShown) &&
              one("FreeGamesLeft", -1, INT16_MAX, g.freeGamesLeft) &&
              one("FreeGamesRequested", 0, 1, g.freeGamesRequested) &&
              one("FreeGamesWon", 0, kCredits, g.freeGamesWon) &&
              one("LastFreeGamesLeft", -1, kCredits, g.lastFreeGamesLeft) &&
              one("DoubleUpOffer", 0, kCredits, g.doubleUpOffer) && one("StopPattern", 0, 6, g.pattern);
    if (!ok) return r.error();
    // With the range 1 to 9 already checked, refusing even numbers leaves 1, 3, 5, 7 and 9.
    if (g.lines % 2 == 0)
        return r.fail("Lines", std::to_string(g.lines), "the lines are 1, 3, 5, 7 or 9"), r.error();
    if (g.bet != 1 && g.bet != 2 && g.bet != 5 && g.bet != 10 && g.bet != 20)
        return r.fail("Bet", std::to_string(g.bet), "the bet is 1, 2, 5, 10 or 20"), r.error();
    // The shared range goes up to 44 for the fifth reel, and the loop holds the other four to 30:
    // "30 30 30 30 44" passes, while a first number of 31 is refused as reel 1.
    auto stops = [&](std::string_view key, std::array<int16_t, 5>& to) {
        if (!r.numbers(key, 5, 1, 44, n)) return false;
        for (size_t i = 0; i < 5; ++i) {
            if (n[i] > (i == 4 ? 44 : 30))
                return r.fail(key, joined(n), "reel " + std::to_string(i + 1) + " has no such entry");
            to[i] = static_cast<int16_t>(n[i]);
        }
        return true;
    };
    if (!stops("ReelPositions", g.reels)) return r.error();
    if (!readDrawn(r, g)) return r.error();
    // "SpinStops" speaks for the whole record: missing or "-", there was no spin, and the other
    // spin keys are not looked at. Otherwise each of them has to hold a number, and a "-" among
    // them is an error.
    if (r.text("SpinStops").value_or("-") != "-") {
        SpinRecord s;
        ok = one("SpinStake", 0, kCredits, s.stake) && one("SpinPaid", 0, 1, s.paid) &&
             stops("SpinStops", s.starts) && one("SpinPattern", 1, 6, s.pattern) &&
             one("SpinCreditsBefore", 0, kCredits, s.creditsBefore) &&
             one("SpinNumber", -1, kCredits, s.number);
        if (!ok) return r.error();
        g.spin = s;
    }
    // "DoubleUpStake" decides for the double-up in the same way. The cards could not, since they
    // are "-" also before the first guess.
    if (r.text("DoubleUpStake").value_or("-") != "-") {
        DoubleUpRecord d;
        ok = one("DoubleUpStake", 0, kCredits, d.stake) && one("DoubleUpAmount", 0, kCredits, d.amount) &&
             one("DoubleUpGuesses", 0, doubleUp::kMostGuesses, d.guesses) &&
             one("DoubleUpPendingGuess", -1, 3, d.pendingGuess) &&
             one("DoubleUpPendingOnSuit", 0, 1, d.pendingOnSuit) && one("DoubleUpDrawn", -1, 3, d.drawn) &&
             r.numbers("DoubleUpRow", 10, -1, 3, n);
        if (!ok) return r.error();
        // The row was read last in the chain, so `n` still holds it here.
        for (size_t i = 0; i < 10; ++i) d.row[i] = static_cast<int16_t>(n[i]);
        // Both are -1 or both are 0 to 3: a pending guess of 2 with a drawn card of -1 is refused.
        if ((d.pendingGuess < 0) != (d.drawn < 0))
            return r.fail("DoubleUpDrawn", std::to_string(d.drawn), "a drawn card goes with a pending guess"),
                   r.error();
        const std::string cards = r.text("DoubleUpCards").value_or("-");
        std::string why;
        const auto parsed = parseCards(cards, why);
        if (!parsed) return r.fail("DoubleUpCards", cards, why), r.error();
        d.cards = *parsed;
        g.gamble = d;
    }
    // Read after the state, so an error from here means that the state's own keys were good.
    // Recovery can therefore give up the recall alone without hiding damage to the balance.
    auto recalled = readRecall(current, file);
    if (!recalled) return recalled.error();
    g.recall = std::move(*recalled);
    return std::optional<SavedGame>{std::move(g)};
}

}  // namespace marroway
