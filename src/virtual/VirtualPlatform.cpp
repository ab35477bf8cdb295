// Virtual ports for tests and tools.
#include "virtual/VirtualPlatform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <vector>

namespace marroway {

// ---- Surfaces ----

SymbolImage NullSurface::makeSymbolImage(int16_t) {
    return SymbolImage{nextHandle_++, 128, 128};
}

SymbolImage RecordingSurface::makeSymbolImage(int16_t symbol) {
    SymbolImage image = NullSurface::makeSymbolImage(symbol);
    imageSymbols_[image.handle] = symbol;
    ++liveImages;
    return image;
}

void RecordingSurface::releaseImage(int handle) {
    // An unknown or already released handle erases nothing, so the count drops once for each
    // image.
    if (imageSymbols_.erase(handle)) --liveImages;
}

void RecordingSurface::copyImage(int handle, int, int sy, int, int h, int dx, int dy) {
    ++imageCopies;
    // Copying 128 rows from row 0 to (10, 64) records bands at y = 64, 96, 128 and 160 with source
    // rows 0, 32, 64 and 96. Width and source x are not recorded, and a last part shorter than 32
    // rows still counts as a whole band.
    for (int off = 0; off < h; off += 32) bands_[{dx, dy + off}] = Band{handle, sy + off};
}

void RecordingSurface::copyWithin(int sx, int sy, int w, int h, int dx, int dy) {
    ++scrolls;
    // The bands are gathered first because source and target may overlap: writing during the walk
    // could replace a band before it was read, or move one twice.
    std::vector<std::pair<std::pair<int, int>, Band>> moved;
    for (const auto& [key, band] : bands_) {
        const auto [x, y] = key;
        // A band belongs to the rectangle by its top left corner alone; the right and bottom edges
        // lie outside.
        if (x >= sx && x < sx + w && y >= sy && y < sy + h)
            moved.push_back({{dx + x - sx, dy + y - sy}, band});
    }
    for (const auto& [key, band] : moved) bands_[key] = band;
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, Rgb colour) {
    lines.push_back(Line{x1, y1, x2, y2, colour, drawWidth()});
}

void RecordingSurface::drawBox(int x1, int y1, int x2, int y2, Rgb colour) {
    boxes.push_back(Box{x1, y1, x2, y2, colour, drawWidth()});
}

int RecordingSurface::symbolAt(int x, int y) const {
    int handle = -1;
    for (int i = 0; i < 4; ++i) {
        auto it = bands_.find({x, y + 32 * i});
        // All four bands must come from one image, with source rows 0, 32, 64 and 96 from the top.
        // A picture scrolled 32 pixels up leaves row 32 in the first band, so the answer is -1.
        if (it == bands_.end() || it->second.sourceY != 32 * i) return -1;
        if (i == 0) handle = it->second.handle;
        if (it->second.handle != handle) return -1;
    }
    auto sym = imageSymbols_.find(handle);
    // releaseImage() forgets the symbol, so a cell still showing a released image also answers -1.
    return sym == imageSymbols_.end() ? -1 : sym->second;
}

std::map<std::pair<int, int>, std::pair<int, int>> RecordingSurface::picture() const {
    std::map<std::pair<int, int>, std::pair<int, int>> out;
    for (const auto& [at, band] : bands_) {
        const auto sym = imageSymbols_.find(band.handle);
        out[at] = {sym == imageSymbols_.end() ? -1 : sym->second, band.sourceY};
    }
    return out;
}

// ---- Settings ----

StoreResult<std::optional<std::string>> MemorySettings::read(std::string_view app, std::string_view section,
                                                             std::string_view key) {
    // Looked up by views: the simulator reads and writes the meters every game.
    auto it = values.find(std::tuple{app, section, key});
    // A missing key is a successful read of nothing, not an error.
    if (it == values.end()) return std::optional<std::string>{};
    return std::optional<std::string>{it->second};
}

StoreResult<std::string> MemorySettings::update(std::string_view app, std::string_view section,
                                                std::string_view key, const Change& change) {
    // The iterator is used again after change and watchWrites have run, so neither may add or
    // erase keys in values.
    auto it = values.find(std::tuple{app, section, key});
    auto next =
        change(it == values.end() ? std::optional<std::string>{} : std::optional<std::string>{it->second});
    if (!next) return next;
    if (failWrites)
        return StoreError{StoreError::Kind::DiskFull, std::string(key), {}, 0, "writes are set to fail"};
    // A watcher that throws here leaves the old value in place; one that throws at After leaves
    // the new one.
    if (watchWrites) watchWrites(WriteMoment::Before);
    if (it != values.end()) {
        it->second = *next;
    } else {
        values.emplace(std::tuple{std::string(app), std::string(section), std::string(key)}, *next);
    }
    if (watchWrites) watchWrites(WriteMoment::After);
    return next;
}

StoreResult<> MemorySettings::updateMany(std::string_view app, const ChangeMany& change) {
    // Most writes go to keys the change has just read: those are kept at
    // hand (a few, while nothing is added, which could move them).
    struct Seen {
        std::string_view section, key;
        decltype(values)::iterator at;
    };
    std::array<Seen, 8> seen;
    size_t seenCount = 0;
    const auto next =
        change([&](std::string_view section, std::string_view key) -> std::optional<std::string> {
            auto it = values.find(std::tuple{app, section, key});
            if (it == values.end()) return std::nullopt;
            if (seenCount < seen.size())
                seen[seenCount++] = {std::get<1>(it->first), std::get<2>(it->first), it};
            return it->second;
        });
    // Nothing has been written yet, so a change that fails leaves every key as it was.
    if (!next) return next.error();
    if (failWrites)
        return StoreError{StoreError::Kind::DiskFull, {}, location(app), 0, "writes are set to fail"};
    if (watchWrites) watchWrites(WriteMoment::Before);
    // Writes land in order, so a key listed twice keeps its last value. The watcher runs once
    // before and once after the whole batch, not for each key.
    for (const KeyWrite& w : *next) {
        auto it = values.end();
        for (size_t i = 0; i < seenCount && it == values.end(); ++i) {
            if (seen[i].key == w.key && seen[i].section == w.section) it = seen[i].at;
        }
        // Found by views otherwise: most writes replace a value, and need no key made.
        if (it == values.end())
            it = values.find(std::tuple{app, std::string_view(w.section), std::string_view(w.key)});
        if (it != values.end()) {
            it->second = w.value;
        } else {
            values.emplace(std::tuple{std::string(app), w.section, w.key}, w.value);
            // Adding a key can rehash the map and invalidate the kept iterators, so the remaining
            // writes look their keys up again.
            seenCount = 0;
        }
    }
    if (watchWrites) watchWrites(WriteMoment::After);
    return {};
}

// ---- Random ----

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    // k must lie from 1 to 63, as a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    // Each call moves seed on, and the mixing is one-to-one, so the four words differ. The state
    // is therefore never all zero, which step() could not leave.
    for (auto& s : s_) s = splitmix64(seed);
}

void SeededRandom::jump() {
    static constexpr uint64_t kJump[] = {0x180ec6d33cfd0abaull, 0xd5a61266f0c9392cull, 0xa9582618e03fc9aaull,
                                         0x39abdc4529b1661cull};
    uint64_t t[4] = {0, 0, 0, 0};
    // Walks 256 steps and combines by exclusive or the states met where kJump has a set bit.
    // next() is called only to step; the sum is kept in t because s_ itself is moving.
    for (uint64_t word : kJump) {
        for (int b = 0; b < 64; ++b) {
            if (word & (uint64_t{1} << b)) {
                for (int i = 0; i < 4; ++i) t[i] ^= s_[i];
            }
            next();
        }
    }
    for (int i = 0; i < 4; ++i) s_[i] = t[i];
}

namespace {
// The jump as a linear map of the 256-bit state over GF(2) (the generator's
// step is made of shifts, rotations and exclusive ors, and so is the jump):
// column j is the jump of the state that has bit j alone.
struct JumpMatrix {
    std::array<std::array<uint64_t, 4>, 256> columns{};
    std::array<uint64_t, 4> apply(const std::array<uint64_t, 4>& v) const {
        std::array<uint64_t, 4> out{0, 0, 0, 0};
        for (size_t j = 0; j < 256; ++j) {
            // Bit j is bit j % 64 of word j / 64: j = 70 is bit 6 of word 1.
            if ((v[j / 64] >> (j % 64)) & 1) {
                for (size_t i = 0; i < 4; ++i) out[i] ^= columns[j][i];
            }
        }
        return out;
    }
};

// The jump applied 2^k times, k = 0..62: enough for any chunk index below 2^63.
const std::vector<JumpMatrix>& jumpPowers() {
    // Built on first use and then kept, about half a megabyte; the initialisation of a local
    // static is thread-safe.
    static const std::vector<JumpMatrix> powers = [] {
        std::vector<JumpMatrix> p(63);
        for (size_t j = 0; j < 256; ++j) {
            std::array<uint64_t, 4> bit{0, 0, 0, 0};
            bit[j / 64] = uint64_t{1} << (j % 64);
            SeededRandom unit = SeededRandom::fromState(bit);
            unit.jump();
            p[0].columns[j] = unit.state();
        }
        for (size_t k = 1; k < p.size(); ++k) {
            // Applying a matrix to its own columns squares it, so p[1] stands for 2 jumps, p[2]
            // for 4 and p[3] for 8.
            for (size_t j = 0; j < 256; ++j) p[k].columns[j] = p[k - 1].apply(p[k - 1].columns[j]);
        }
        return p;
    }();
    return powers;
}
}  // namespace

SeededRandom SeededRandom::fromState(const std::array<uint64_t, 4>& state) {
    SeededRandom r;
    for (size_t i = 0; i < 4; ++i) r.s_[i] = state[i];
    return r;
}

std::array<uint64_t, 4> SeededRandom::state() const {
    return {s_[0], s_[1], s_[2], s_[3]};
}

void SeededRandom::jump(uint64_t times) {
    if (times == 0) return;
    // A single jump is stepped directly, which spares building the table.
    if (times == 1) {
        jump();
        return;
    }
    const auto& powers = jumpPowers();
    std::array<uint64_t, 4> v = state();
    // Each set bit of times applies one power: 5 is binary 101, so powers[0] and powers[2] make 1
    // + 4 jumps. Their order does not matter, as powers of one map commute.
    for (size_t k = 0; times != 0; ++k, times >>= 1) {
        if (times & 1) {
            if (k < powers.size()) {
                v = powers[k].apply(v);
            } else {
                // 2^63 jumps: twice 2^62.
                v = powers.back().apply(powers.back().apply(v));
            }
        }
    }
    for (size_t i = 0; i < 4; ++i) s_[i] = v[i];
}

void SeededRandom::step() {
    // Taken before s_[1] changes. The lines below read words already updated above them, so
    // reordering them would give another sequence.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
}

double SeededRandom::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    step();
    // The top 53 bits fit a double exactly, so the value is at least 0 and below 1: a result of
    // 2^63 becomes 2^52 * 2^-53 = 0.5.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

// Leaves the state as count calls of next() would; zero or a negative count does nothing. The time
// grows with count, unlike jump(times).
void SeededRandom::discard(int64_t count) {
    // The generator's step without the output's multiplications.
    for (int64_t i = 0; i < count; ++i) step();
}

double ScriptedRandom::next() {
    // An empty queue is no error: the fallback repeats until push() adds values.
    if (queue_.empty()) return fallback_;
    const double v = queue_.front();
    queue_.pop_front();
    return v;
}

// ---- Message boxes ----

void VirtualBoxes::showFatal(const Message& text, const Message& title) {
    // Throwing means the caller never continues past a fatal box; the test catches FatalStop and
    // reads both texts from it.
    throw FatalStop(english(text), english(title));
}

void VirtualBoxes::showMessage(const Message& text, const Message&) {
    messages.push_back(english(text));
}

bool VirtualBoxes::askYesNo(const Message& text, const Message&) {
    questions.push_back(english(text));
    return answerYes;
}

int VirtualBoxes::askThreeWay(const Message& text, const Message&, const std::array<Message, 3>&) {
    // Kept before choose runs, so choose can read the question from threeWay and answer by it.
    threeWay.push_back(english(text));
    return choose ? choose() : 0;
}

bool VirtualBoxes::askRetryOrQuit(const Message& text, const Message&) {
    warnings.push_back(english(text));
    return retry && retry();
}

}  // namespace marroway
