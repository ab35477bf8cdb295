// Virtual ports for tests and tools.
#include "platform/VirtualPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace marroway {

// ---- VirtualTime ----

class VirtualTime::Timer final : public ScreenTimer {
  public:
    // Holds references to both the clock and its slot, so the VirtualTime must outlive the timers
    // it hands out.
    Timer(VirtualTime& time, Slot& slot) : time_(time), slot_(slot) {}
    void arm() override {
        if (slot_.armed) return;
        slot_.armed = true;
        slot_.deadline = time_.nowNs_ + slot_.intervalNs;
        // dirty_ marks the cached earliest deadline as stale. Every change to armed, firing or a
        // deadline has to set it, or the clock could jump past a timer or wait for one that is
        // off.
        time_.dirty_ = true;
    }
    void disarm() override {
        slot_.armed = false;
        time_.dirty_ = true;
    }
    bool isArmed() const override { return slot_.armed; }

  private:
    VirtualTime& time_;
    Slot& slot_;
};

// nsPerTick_ is set only when a tick is a whole number of nanoseconds: 10,000,000 Hz gives 100,
// while 3,000,000 Hz gives 0 and sends the conversions down their slower path. The test for a
// positive frequency comes first to avoid a remainder by zero.
VirtualTime::VirtualTime(int64_t counterFrequency, double startSecondsOfDay)
    : frequency_(counterFrequency),
      nsPerTick_(counterFrequency > 0 && 1'000'000'000 % counterFrequency == 0
                     ? 1'000'000'000 / counterFrequency
                     : 0),
      startSecondsOfDay_(startSecondsOfDay) {}

bool VirtualTime::queryFrequency(int64_t& ticksPerSecond) {
    if (!counterAvailable_) return false;
    ticksPerSecond = frequency_;
    return true;
}

int64_t VirtualTime::queryCounter() {
    if (nsPerTick_ == 1) return counterBaseTicks_ + nowNs_;
    if (nsPerTick_) return counterBaseTicks_ + nowNs_ / nsPerTick_;
    // ns * f / 1e9 without overflow for any realistic run length.
    const int64_t seconds = nowNs_ / 1'000'000'000;
    // Whole seconds and the rest are scaled apart to keep the products small. At 3,000,000 Hz and
    // 1,000,000,500 ns this gives 3,000,000 + 1, the half tick being cut off.
    const int64_t rest = nowNs_ % 1'000'000'000;
    return counterBaseTicks_ + seconds * frequency_ + rest * frequency_ / 1'000'000'000;
}

void VirtualTime::setCounterValue(int64_t ticks) {
    // Only the base moves, so timers and virtual time stay where they are. If the counter reads
    // 500 and is set to 2000, the base grows by 1500.
    counterBaseTicks_ += ticks - queryCounter();
}

float VirtualTime::secondsOfDay() {
    // The sum wraps at midnight, so a start at 86,399 s reads 1 s after two seconds. It is done in
    // double and narrowed last, because a float would lose small steps sooner.
    const double s = std::fmod(startSecondsOfDay_ + static_cast<double>(nowNs_) / 1e9, 86400.0);
    return static_cast<float>(s);
}

void VirtualTime::expectWakeAt(int64_t counterValue) {
    const int64_t ticks = counterValue - queryCounter();
    if (ticks <= 0) {
        // A moment already reached counts as no wait, since the other methods look only for a wake
        // later than nowNs_.
        wakeAtNs_ = nowNs_;
        return;
    }
    // Round up so that the counter has really reached the value.
    const int64_t ns =
        nsPerTick_ ? ticks * nsPerTick_ : (ticks * 1'000'000'000 + frequency_ - 1) / frequency_;
    // At 3,000,000 Hz one tick becomes 334 ns; with 333 the counter would still read the old value
    // and the waiter would go round again.
    wakeAtNs_ = nowNs_ + ns;
}

void VirtualTime::findEarliest() const {
    earliest_ = std::numeric_limits<int64_t>::max();
    for (auto& s : slots_) {
        // A slot whose handler is running is left out, so a handler that pumps events cannot enter
        // itself. With nothing armed the result stays at the maximum, which callers read as "no
        // timer".
        if (s->armed && !s->firing) earliest_ = std::min(earliest_, s->deadline);
    }
    dirty_ = false;
}

VirtualTime::Slot* VirtualTime::nextDue(int64_t limit) {
    if (earliestTimer() > limit) return nullptr;
    Slot* best = nullptr;
    for (auto& s : slots_) {
        // The strict comparison lets the earlier slot in slots_ win when two deadlines are equal,
        // which keeps runs repeatable.
        if (s->armed && !s->firing && s->deadline <= limit && (!best || s->deadline < best->deadline)) {
            best = s.get();
        }
    }
    return best;
}

int64_t VirtualTime::nextEventTime() const {
    int64_t t = earliestTimer();
    if (wakeAtNs_ > nowNs_) t = std::min(t, wakeAtNs_);
    return t;
}

void VirtualTime::fire(Slot& slot) {
    // Schedule the next firing first; the handler may disarm or re-arm.
    slot.deadline += slot.intervalNs;
    // Missed firings are dropped, not made up: with a 10 ms interval, a deadline of 10 ms handled
    // at 35 ms moves to 20, which is past, and so to 45.
    if (slot.deadline <= nowNs_) slot.deadline = nowNs_ + slot.intervalNs;
    slot.firing = true;
    dirty_ = true;
    slot.onFire();
    slot.firing = false;
    dirty_ = true;
}

bool VirtualTime::runDue(int64_t at) {
    bool fired = false;
    // Looks the next slot up afresh each time, because a handler may arm, disarm or create timers.
    while (Slot* s = nextDue(at)) {
        fire(*s);
        fired = true;
    }
    return fired;
}

void VirtualTime::processEvents() {
    // Due timers run first and cost no time. Only when none is due does the clock move, to the
    // nearest of the next deadline and the announced wake, or by a small spin step at most.
    int64_t due = earliestTimer();
    if (due <= nowNs_) {
        runDue(nowNs_);
        return;
    }
    if (wakeAtNs_ > nowNs_) {
        due = std::min(due, wakeAtNs_);
    } else if (idleAtNs_ != nowNs_) {
        // Nobody said what they wait for. A second idle pass at the same moment
        // is a busy loop going round: that costs a little time.
        idleAtNs_ = nowNs_;
        return;
    } else {
        due = std::min(due, nowNs_ + kSpinNs);
    }
    nowNs_ = due;
    // -1 means no wake is pending. If a timer came first, the wake stays set for the next call.
    if (wakeAtNs_ <= nowNs_) wakeAtNs_ = -1;
    if (earliestTimer() <= nowNs_) runDue(nowNs_);
}

void VirtualTime::step() {
    // Work already due takes the whole step, so time moves only when nothing is left at this
    // moment. With neither timer nor wake ahead, the step does nothing.
    if (runDue(nowNs_)) return;
    const int64_t t = nextEventTime();
    if (t == std::numeric_limits<int64_t>::max()) return;
    nowNs_ = std::max(nowNs_, t);
    if (wakeAtNs_ <= nowNs_) wakeAtNs_ = -1;
    runDue(nowNs_);
}

void VirtualTime::advanceNs(int64_t ns) {
    const int64_t target = nowNs_ + ns;
    for (;;) {
        Slot* s = nextDue(target);
        if (!s) break;
        // Each handler sees the clock at its own deadline: advancing 25 ms with a 10 ms timer
        // armed at the start fires at 10 and 20 and ends at 25. The maximum keeps time from
        // running back if a handler moved it on.
        nowNs_ = std::max(nowNs_, s->deadline);
        fire(*s);
    }
    nowNs_ = std::max(nowNs_, target);
}

void VirtualTime::advanceMs(double ms) {
    advanceNs(static_cast<int64_t>(std::llround(ms * 1e6)));
}

bool VirtualTime::runUntil(const std::function<bool()>& done, double maxMs) {
    const int64_t limit = nowNs_ + static_cast<int64_t>(maxMs * 1e6);
    while (!done()) {
        // The limit is tested between steps, and a step goes to the next event however far off it
        // is, so done() is asked once more after the last one.
        if (nowNs_ >= limit) return false;
        const int64_t before = nowNs_;
        step();
        // No time passed and nothing is ahead, so further steps could change nothing. done() is
        // asked again because a handler may have run in this step.
        if (nowNs_ == before && nextEventTime() == std::numeric_limits<int64_t>::max()) return done();
    }
    return true;
}

std::unique_ptr<ScreenTimer> VirtualTime::create(int intervalMs, std::function<void()> onFire) {
    auto slot = std::make_unique<Slot>();
    // Widened before multiplying, since from 2,148 ms on the product no longer fits in 32 bits.
    slot->intervalNs = static_cast<int64_t>(intervalMs) * 1'000'000;
    slot->onFire = std::move(onFire);
    auto timer = std::make_unique<Timer>(*this, *slot);
    // The slot lives on the heap, so the timer's reference to it holds when slots_ grows or the
    // pointer moves into it.
    slots_.push_back(std::move(slot));
    return timer;
}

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
    // Counts down only for a handle still known, so releasing one twice does not disturb
    // liveImages. Bands already drawn stay, but symbolAt no longer finds their symbol.
    if (imageSymbols_.erase(handle)) --liveImages;
}

void RecordingSurface::copyImage(int handle, int, int sy, int, int h, int dx, int dy) {
    ++imageCopies;
    // Records which image row lies at each 32-pixel step instead of any pixels. A copy of 128 rows
    // from row 0 to y = 64 leaves bands at 64, 96, 128 and 160 with source rows 0, 32, 64 and 96.
    for (int off = 0; off < h; off += 32) bands_[{dx, dy + off}] = Band{handle, sy + off};
}

void RecordingSurface::copyWithin(int sx, int sy, int w, int h, int dx, int dy) {
    ++scrolls;
    // Collected first and written afterwards, because source and target may overlap and a band
    // moved early could be picked up again or overwrite one not yet read. A band belongs to the
    // rectangle when its top left corner does.
    std::vector<std::pair<std::pair<int, int>, Band>> moved;
    for (const auto& [key, band] : bands_) {
        const auto [x, y] = key;
        if (x >= sx && x < sx + w && y >= sy && y < sy + h)
            moved.push_back({{dx + x - sx, dy + y - sy}, band});
    }
    for (const auto& [key, band] : moved) bands_[key] = band;
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, Rgb colour) {
    // Stores the width in force now, so a later setDrawWidth leaves recorded lines as they were.
    lines.push_back(Line{x1, y1, x2, y2, colour, drawWidth()});
}

void RecordingSurface::drawBox(int x1, int y1, int x2, int y2, Rgb colour) {
    boxes.push_back(Box{x1, y1, x2, y2, colour, drawWidth()});
}

// Answers a symbol only for a whole picture whose top left corner is exactly here: four bands of
// one image in order from row 0. A gap, a mixture, a shifted picture or a released image gives -1.
int RecordingSurface::symbolAt(int x, int y) const {
    int handle = -1;
    for (int i = 0; i < 4; ++i) {
        auto it = bands_.find({x, y + 32 * i});
        if (it == bands_.end() || it->second.sourceY != 32 * i) return -1;
        if (i == 0) handle = it->second.handle;
        if (it->second.handle != handle) return -1;
    }
    auto sym = imageSymbols_.find(handle);
    return sym == imageSymbols_.end() ? -1 : sym->second;
}

// ---- Settings ----

StoreResult<std::optional<std::string>> MemorySettings::read(std::string_view app, std::string_view section,
                                                             std::string_view key) {
    auto it = values.find({std::string(app), std::string(section), std::string(key)});
    // An absent key is a success with an empty optional, which differs from a key that holds empty
    // text.
    if (it == values.end()) return std::optional<std::string>{};
    return std::optional<std::string>{it->second};
}

StoreResult<std::string> MemorySettings::update(std::string_view app, std::string_view section,
                                                std::string_view key, const Change& change) {
    const auto current = read(app, section, key);
    // read here never fails, so its result is used without a check.
    auto next = change(*current);
    if (!next) return next;
    // Tested after change has run, so a refusal by change is answered first, and a failed write
    // leaves values untouched.
    if (failWrites)
        return StoreError{StoreError::Kind::DiskFull, std::string(key), {}, 0, "writes are set to fail"};
    values[{std::string(app), std::string(section), std::string(key)}] = *next;
    return next;
}

// ---- Random ----

namespace {
// Advances the caller's x as well as returning a mixed value, so repeated calls give a sequence.
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie between 1 and 63, because a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    // seed is the constructor's own copy and moves on with each call, so the state words differ
    // and even seed 0 gives a state that is not all zero, which this generator needs.
    for (auto& s : s_) s = splitmix64(seed);
}

double SeededRandom::next() {
    // The result and t both come from s_[1] before it is mixed. The order of the lines below is
    // part of the generator, and changing it would change the sequence of every seed.
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // Keeps the top 53 bits, as many as a double holds exactly, so the value is at least 0 and
    // always below 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

double ScriptedRandom::next() {
    // Once the script has run out, each call gives the fallback, so a test need only queue the
    // draws it cares about.
    if (queue_.empty()) return fallback_;
    const double v = queue_.front();
    queue_.pop_front();
    return v;
}

// ---- Message boxes ----

void VirtualBoxes::showFatal(std::string_view text, std::string_view title) {
    // The exception owns copies of both texts, since the viewed strings may be gone once the stack
    // unwinds.
    throw FatalStop(std::string(text), std::string(title));
}

void VirtualBoxes::showMessage(std::string_view text, std::string_view) {
    messages.emplace_back(text);
}

bool VirtualBoxes::askYesNo(std::string_view text, std::string_view) {
    // The question is recorded before the preset answer is given, so a test can check afterwards
    // what was asked and in which order.
    questions.emplace_back(text);
    return answerYes;
}

}  // namespace marroway
