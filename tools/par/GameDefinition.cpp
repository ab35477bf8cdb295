// The built-in game as a definition, the rules' line win, and the game file.
#include "GameDefinition.h"

#include <algorithm>
#include <set>

#include "Json.h"
#include "ParAnalysis.h"
#include "math/ReelStrip.h"
#include "math/Scoring.h"
#include "math/Strips.h"
#include "math/Symbols.h"

namespace marroway::par {

namespace {

// Builds a GameDefinition from the game's own tables or from a JSON file, and writes one back as
// JSON with the keys that reading demands. On reading, readGame parses the text and readDefinition
// checks it member by member; the first fault throws a Refusal, which readGame turns into the
// error text. Order matters there: the symbols come before anything that refers to one, and the
// wild's multiplier before the pays it limits. builtInGame joins the shared rules with one strip
// set, and lineWin puts a definition's numbers through the game's own line evaluation.
GameRules makeBuiltInRules() {
    GameRules r;
    for (std::string_view name : kSymbolNames) r.names.emplace_back(name);
    r.wild = WildSymbol;
    r.scatter = ScatterSymbol;
    const PayTableT table = Scoring::makePayTable();
    for (int s = 0; s < kSymbolCount; ++s) {
        // Pays start at two in a row, so n in a row sits at index n - 2: three in a row is index
        // 1, as GameRules::pay reads it.
        for (int n = 2; n <= 5; ++n) r.pays[static_cast<size_t>(s)][static_cast<size_t>(n - 2)] = table(s, n);
    }
    // The wild's multiplier as the game's evaluation applies it: five of the
    // first symbol with a wild on reel 2, against five of it plain.
    const int16_t five = table(0, 5);
    // An integer division, so symbol 0 must have a non-zero pay for five. With a plain pay of 500
    // and 1000 with the wild, the multiplier is 2.
    r.wildMultiplier = static_cast<int16_t>(Scoring::LineWin(table, {0, WildSymbol, 0, 0, 0}) / five);
    // Scatter pays by count in view, up to the count from which they stay the same.
    for (int count = 0; count <= 15; ++count) r.scatterPays.push_back(Scoring::scatterPayFor(count));
    // Drops the repeated tail, because scatterPayFor gives the last entry for higher counts too:
    // 0, 0, 2, 5, 5, 5 becomes 0, 0, 2, 5. One entry must stay, since that lookup takes size() -
    // 1.
    while (r.scatterPays.size() > 1 && r.scatterPays[r.scatterPays.size() - 2] == r.scatterPays.back())
        r.scatterPays.pop_back();
    r.freeGamesScatters = 3;  // the game awards free games for three or more in view
    r.freeGamesAward = Scoring::kFreeGamesAward;
    r.freeGamesMultiplier = Scoring::kFreeGameMultiplier;
    const LineTable rows = Scoring::makeLineRows();
    for (int line = 1; line <= 9; ++line) {
        for (int reel = 1; reel <= 5; ++reel)
            r.lineRows[static_cast<size_t>(line - 1)][static_cast<size_t>(reel - 1)] = rows(line, reel);
    }
    return r;
}

// ---- reading a game file ----

using Json = nlohmann::json;

// Not derived from std::exception, so the catch in readGame takes nothing but these refusals.
struct Refusal {
    std::string why;
};

[[noreturn]] void refuse(const std::string& key, const std::string& reason) {
    throw Refusal{key + ": " + reason};
}

// `path` carries its own trailing dot ("wild."). The object must have passed onlyKeys first,
// because find on any other type also gives end() and would be reported as missing. The reference
// points into the parsed document and lives as long as it does.
const Json& member(const Json& object, const std::string& key, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end()) refuse(path + key, "missing");
    return *it;
}

// Refuses a wrong type and unknown keys; absent keys are left to member().
void onlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> keys) {
    if (!object.is_object())
        refuse(path.empty() ? "the file" : path, "must be an object, not " + json::kindOf(object));
    for (const auto& [key, value] : object.items()) {
        // The key comes from the file and may be very long, so the error quotes its first 40 bytes
        // at most.
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            refuse(path + key.substr(0, 40), "not a key of a game definition");
    }
}

// Whether a whole number lies in [min, max] (nlohmann keeps 0 and up unsigned).
bool within(const Json& value, int64_t min, int64_t max) {
    // Needs a whole number and a `max` of 0 or more. Unsigned values are compared as unsigned,
    // because 18446744073709551615 read as int64_t would turn into -1 and pass for a small number.
    if (!value.is_number_unsigned()) return value.get<int64_t>() >= min && value.get<int64_t>() <= max;
    const uint64_t u = value.get<uint64_t>();
    // A negative `min` must not be cast, as it would become a huge unsigned bound; any unsigned
    // value is above it anyway.
    return u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min));
}

// Callers narrow the result to 16 or 32 bits, which loses nothing as long as the range they pass
// fits the target type.
int64_t whole(const Json& value, const std::string& key, int64_t min, int64_t max) {
    // A number written as 3.0 is a floating-point value to nlohmann and is refused here, although
    // it is whole.
    if (!value.is_number_integer()) refuse(key, "must be a whole number, not " + json::kindOf(value));
    if (!within(value, min, max)) {
        if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(max)
                                       : value.get<int64_t>() > max)
            refuse(key, "must be at most " + std::to_string(max));
        refuse(key, min == 0 ? "must not be negative" : "must be at least " + std::to_string(min));
    }
    return value.get<int64_t>();
}

// With equal bounds the error names one count ("must hold 9 entries"), otherwise a range ("1 to
// 16").
const Json& list(const Json& value, const std::string& key, size_t min, size_t max) {
    if (!value.is_array()) refuse(key, "must be a list, not " + json::kindOf(value));
    if (value.size() < min || value.size() > max) {
        if (value.empty()) refuse(key, "is empty");
        refuse(key,
               "must hold " +
                   (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                   " entries, not " + std::to_string(value.size()));
    }
    return value;
}

// Indexes count from 0 and can be nested: at(at("lines", 2), 4) gives "lines[2][4]".
std::string at(const std::string& key, size_t index) {
    return key + "[" + std::to_string(index) + "]";
}

GameDefinition readDefinition(const Json& root) {
    onlyKeys(root, "", {"name", "symbols", "wild", "scatter", "free_games", "lines", "pays", "strips"});
    GameDefinition g;
    GameRules& r = g.rules;
    const Json& name = member(root, "name", "");
    if (!name.is_string()) refuse("name", "must be a string, not " + json::kindOf(name));
    g.name = name.get<std::string>();
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and would
    // count as control characters.
    if (g.name.empty() || g.name.size() > 80 || std::any_of(g.name.begin(), g.name.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20;
        }))
        refuse("name", "must be 1 to 80 characters, without control characters");

    // At least two, as the wild and the scatter must differ; at most kMaxSymbols, the number of
    // rows in the pays array.
    const Json& symbols = list(member(root, "symbols", ""), "symbols", 2, kMaxSymbols);
    for (size_t s = 0; s < symbols.size(); ++s) {
        const Json& v = symbols[s];
        // The type is tested first because get_ref throws nlohmann's own exception on anything but
        // a string, and readGame does not catch that.
        if (!v.is_string() || v.get_ref<const std::string&>().empty() ||
            v.get_ref<const std::string&>().size() > 12)
            refuse(at("symbols", s), "must be a name of 1 to 12 characters");
        if (std::find(r.names.begin(), r.names.end(), v.get<std::string>()) != r.names.end())
            refuse(at("symbols", s), "names a symbol twice");
        r.names.push_back(v.get<std::string>());
    }
    const int64_t last = static_cast<int64_t>(r.names.size()) - 1;
    // A whole number out of range gets an error listing the valid symbols; a wrong type falls
    // through to whole(), which names the type.
    auto symbolAt = [&](const Json& v, const std::string& key) {
        if (v.is_number_integer() && !within(v, 0, last))
            refuse(key, "is not a symbol: the symbols are 0 to " + std::to_string(last));
        return static_cast<int16_t>(whole(v, key, 0, last));
    };

    const Json& wild = member(root, "wild", "");
    onlyKeys(wild, "wild.", {"symbol", "multiplier"});
    r.wild = symbolAt(member(wild, "symbol", "wild."), "wild.symbol");
    r.wildMultiplier =
        static_cast<int16_t>(whole(member(wild, "multiplier", "wild."), "wild.multiplier", 1, 100));

    const Json& scatter = member(root, "scatter", "");
    onlyKeys(scatter, "scatter.", {"symbol", "pays"});
    r.scatter = symbolAt(member(scatter, "symbol", "scatter."), "scatter.symbol");
    if (r.scatter == r.wild) refuse("scatter.symbol", "is the wild");
    // Up to 16 entries, for 0 to 15 scatters on five reels of three rows.
    const Json& scatterPays = list(member(scatter, "pays", "scatter."), "scatter.pays", 1, 16);
    for (size_t c = 0; c < scatterPays.size(); ++c)
        r.scatterPays.push_back(static_cast<int32_t>(whole(scatterPays[c], at("scatter.pays", c), 0, 32767)));

    const Json& free = member(root, "free_games", "");
    onlyKeys(free, "free_games.", {"scatters", "award", "multiplier"});
    r.freeGamesScatters =
        static_cast<int>(whole(member(free, "scatters", "free_games."), "free_games.scatters", 1, 15));
    r.freeGamesAward =
        static_cast<int>(whole(member(free, "award", "free_games."), "free_games.award", 0, 1000));
    r.freeGamesMultiplier =
        static_cast<int>(whole(member(free, "multiplier", "free_games."), "free_games.multiplier", 1, 100));

    const Json& lines = list(member(root, "lines", ""), "lines", 9, 9);
    for (size_t line = 0; line < 9; ++line) {
        const Json& rows = list(lines[line], at("lines", line), 5, 5);
        for (size_t reel = 0; reel < 5; ++reel) {
            const std::string key = at(at("lines", line), reel);
            if (rows[reel].is_number_integer() && !within(rows[reel], 1, 3))
                refuse(key, "is outside the window: rows are 1 to 3");
            r.lineRows[line][reel] = static_cast<int16_t>(whole(rows[reel], key, 1, 3));
        }
    }

    // One row a symbol, in the order of "symbols". Rows past the last symbol stay zero, so two
    // definitions with the same symbols still compare equal.
    const Json& pays = list(member(root, "pays", ""), "pays", r.names.size(), r.names.size());
    for (size_t s = 0; s < pays.size(); ++s) {
        const Json& row = list(pays[s], at("pays", s), 4, 4);
        for (size_t k = 0; k < 4; ++k) {
            const std::string key = at(at("pays", s), k);
            // Kept in 64 bits until the product is checked: with a multiplier of 100, a pay of 327
            // gives 32700 and passes, while 328 gives 32800 and is refused.
            const int64_t pay = whole(row[k], key, 0, 32767);
            // A line's win is held in 16 bits, as the game holds it.
            if (pay * r.wildMultiplier > 32767)
                refuse(key, "times the wild's multiplier " + std::to_string(r.wildMultiplier) +
                                " overflows a line's win (at most 32767)");
            r.pays[s][k] = static_cast<int16_t>(pay);
        }
        if (static_cast<int16_t>(s) == r.scatter &&
            std::any_of(r.pays[s].begin(), r.pays[s].end(), [](int16_t p) { return p != 0; }))
            refuse(at("pays", s), "the scatter pays by count in view, not on lines: its pays must be 0");
    }

    const Json& strips = list(member(root, "strips", ""), "strips", 5, 5);
    for (size_t reel = 0; reel < 5; ++reel) {
        const Json& strip = list(strips[reel], at("strips", reel), 1, ReelStrip::kMaxEntries);
        for (size_t k = 0; k < strip.size(); ++k)
            g.strips[reel].push_back(symbolAt(strip[k], at(at("strips", reel), k)));
    }

    // Every sum of the enumeration must fit 64 bits: the screens times the
    // square of the largest win at nine lines.
    int64_t lineMax = 0;
    // Takes the multiplier on each pay, whether or not a wild can lie in that run, so the bound is
    // never too low.
    for (const auto& row : r.pays)
        for (int16_t p : row) lineMax = std::max<int64_t>(lineMax, int64_t{p} * r.wildMultiplier);
    const int64_t scatterMax = *std::max_element(r.scatterPays.begin(), r.scatterPays.end());
    // Scatter pays are times the total bet, which is nine bets per line here, so they count nine
    // times like the line wins.
    const int64_t winMax = 9 * (lineMax + scatterMax);
    // The product itself can pass 64 bits, so it is formed in 128. The largest win the earlier
    // checks allow is 9 * (32767 + 32767) = 589806, and its square leaves room for about 53
    // million screens.
    __extension__ using Wide = unsigned __int128;
    Wide screens = kPatterns;
    for (const auto& strip : g.strips) screens *= strip.size();
    if (screens * static_cast<Wide>(winMax) * static_cast<Wide>(winMax) >= (Wide{1} << 64))
        refuse("pays", "the largest win at nine lines, " + std::to_string(winMax) +
                           ", squared over every screen overflows the 64-bit total");
    return g;
}

// One member a line; a list of lists (the strips, the lines, the pays) one
// inner list a line.
std::string layout(const nlohmann::ordered_json& root) {
    std::string out = "{\n";
    size_t k = 0;
    for (const auto& [key, value] : root.items()) {
        out += "  " + nlohmann::json(key).dump() + ": ";
        // Emptiness is tested before value[0], which must not be read in an empty list.
        if (value.is_array() && !value.empty() && value[0].is_array()) {
            out += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                out += "    " + value[i].dump(-1, ' ', false) + (i + 1 < value.size() ? ",\n" : "\n");
            out += "  ]";
        } else {
            out += value.dump();
        }
        // Counts the members written, so that the last one gets no comma.
        out += ++k < root.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

}  // namespace

const GameRules& builtInRules() {
    // Built on the first call, which the language makes thread-safe; the reference stays valid
    // until the program ends.
    static const GameRules rules = makeBuiltInRules();
    return rules;
}

GameDefinition builtInGame(int16_t reelVariant) {
    GameDefinition g;
    g.name = "strip set " + std::to_string(reelVariant) + (reelVariant == 2 ? " (the set in play)" : "");
    g.rules = builtInRules();
    const StripTableT table = StripTable(reelVariant);
    for (int reel = 1; reel <= 5; ++reel) {
        const auto& strip = table[static_cast<size_t>(reel - 1)];
        // Copies the first stripLength(reel) entries of the table's row, the part that belongs to
        // this reel.
        g.strips[static_cast<size_t>(reel - 1)].assign(strip.begin(), strip.begin() + stripLength(reel));
    }
    return g;
}

int16_t lineWin(const GameRules& rules, const std::array<int16_t, 5>& s) {
    return Scoring::EvaluateLineWith(s, rules.wild, rules.wildMultiplier,
                                     [&rules](int16_t symbol, int16_t run) { return rules.pay(symbol, run); })
        .win;
}

std::string gameJson(const GameDefinition& g) {
    const GameRules& r = g.rules;
    // The ordered type keeps the members in the order set here; plain nlohmann::json would sort
    // them by key.
    nlohmann::ordered_json root;
    root["name"] = g.name;
    root["symbols"] = r.names;
    root["wild"] = {{"symbol", r.wild}, {"multiplier", r.wildMultiplier}};
    root["scatter"] = {{"symbol", r.scatter}, {"pays", r.scatterPays}};
    root["free_games"] = {{"scatters", r.freeGamesScatters},
                          {"award", r.freeGamesAward},
                          {"multiplier", r.freeGamesMultiplier}};
    root["lines"] = r.lineRows;
    root["pays"] = nlohmann::ordered_json::array();
    // Writes as many rows as there are symbols, not all kMaxSymbols, because readDefinition
    // demands exactly that number.
    for (size_t s = 0; s < r.names.size(); ++s) root["pays"].push_back(r.pays[s]);
    root["strips"] = g.strips;
    return layout(root);
}

std::optional<std::string> readGame(std::string_view text, GameDefinition& out) {
    Json root;
    // A valid definition nests three containers deep (file, "strips", one strip), well inside the
    // limit of 8.
    if (auto error = json::parse(text, root, {8, 10000})) return "not JSON: " + *error;
    try {
        // Assigned once the whole definition has passed, so a refusal leaves `out` as it was.
        out = readDefinition(root);
    } catch (const Refusal& refusal) {
        return refusal.why;
    }
    return std::nullopt;
}

}  // namespace marroway::par
