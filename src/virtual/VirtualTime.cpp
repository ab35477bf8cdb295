// The virtual clock and timer queue.
#include "virtual/VirtualTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marroway {

namespace {
__extension__ typedef unsigned __int128 Wide;
}  // namespace

// A timer's slot stays in the queue for the life of the clock; a destroyed
// timer leaves it disarmed, so its handler (which may point into the freed
// owner) is never called again.
class VirtualTime::Timer final : public ScreenTimer {
  public:
    Timer(VirtualTime& time, Slot& slot) : time_(time), slot_(slot) {}
    ~Timer() override { disarm(); }
    void arm() override {
        if (slot_.armed) return;
        slot_.armed = true;
        slot_.deadline = time_.nowNs_ + slot_.intervalNs;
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

VirtualTime::VirtualTime(int64_t counterFrequency, double startSecondsOfDay)
    : frequency_(counterFrequency),
      nsPerTick_(counterFrequency > 0 && 1'000'000'000 % counterFrequency == 0
                     ? 1'000'000'000 / counterFrequency
                     : 0),
      startSecondsOfDay_(startSecondsOfDay) {
    // floor(n / d) as floor(n x m / 2^64) with m = floor((2^64 - 1) / d) + 1:
    // m x d exceeds 2^64 by at most d, so the error n x (m d - 2^64) / (d 2^64)
    // stays below 1/d, too little to cross a whole number, while n x d < 2^63.
    if (nsPerTick_ > 1) {
        tickReciprocal_ = UINT64_MAX / static_cast<uint64_t>(nsPerTick_) + 1;
        reciprocalLimitNs_ = INT64_MAX / nsPerTick_;
    }
}

bool VirtualTime::queryFrequency(int64_t& ticksPerSecond) {
    if (!counterAvailable_) return false;
    ticksPerSecond = frequency_;
    return true;
}

int64_t VirtualTime::queryCounter() {
    return counterAt(nowNs_);
}

int64_t VirtualTime::counterAt(int64_t ns) const {
    if (nsPerTick_ == 1) return counterBaseTicks_ + ns;
    if (nsPerTick_) {
        // The counter is read on every animation tick: no division for it.
        if (ns >= 0 && ns < reciprocalLimitNs_) {
            const auto product = static_cast<Wide>(ns) * tickReciprocal_;
            return counterBaseTicks_ + static_cast<int64_t>(product >> 64);
        }
        return counterBaseTicks_ + ns / nsPerTick_;
    }
    // ns * f / 1e9 without overflow for any realistic run length.
    const int64_t seconds = ns / 1'000'000'000;
    const int64_t rest = ns % 1'000'000'000;
    return counterBaseTicks_ + seconds * frequency_ + rest * frequency_ / 1'000'000'000;
}

int64_t VirtualTime::quietUntil() {
    if (!skipsQuiet_) return std::numeric_limits<int64_t>::min();
    const int64_t due = earliestTimer();
    if (due == std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    // The counter reaches any value below its reading at `due` before `due`:
    // a wait that ends there ends before the timer fires.
    return due <= nowNs_ ? queryCounter() : counterAt(due);
}

void VirtualTime::setCounterValue(int64_t ticks) {
    counterBaseTicks_ += ticks - queryCounter();
}

float VirtualTime::secondsOfDay() {
    const double s = std::fmod(startSecondsOfDay_ + static_cast<double>(nowNs_) / 1e9, 86400.0);
    return static_cast<float>(s);
}

void VirtualTime::expectWakeAt(int64_t counterValue) {
    // The counter reads base + floor(ns / nsPerTick): it first reaches the
    // value at (value - base) x nsPerTick, found without a division.
    int64_t at = 0;
    if (nsPerTick_ && !__builtin_mul_overflow(counterValue - counterBaseTicks_, nsPerTick_, &at)) {
        wakeAtNs_ = std::max(at, nowNs_);
        return;
    }
    const int64_t ticks = counterValue - queryCounter();
    if (ticks <= 0) {
        wakeAtNs_ = nowNs_;
        return;
    }
    // Round up so that the counter has really reached the value.
    const int64_t ns =
        nsPerTick_ ? ticks * nsPerTick_ : (ticks * 1'000'000'000 + frequency_ - 1) / frequency_;
    wakeAtNs_ = nowNs_ + ns;
}

void VirtualTime::findEarliest() {
    earliest_ = std::numeric_limits<int64_t>::max();
    earliestSlot_ = nullptr;
    for (Slot& s : slots_) {
        if (s.armed && !s.firing && s.deadline < earliest_) {
            earliest_ = s.deadline;
            earliestSlot_ = &s;
        }
    }
    dirty_ = false;
}

VirtualTime::Slot* VirtualTime::nextDue(int64_t limit) {
    return earliestTimer() <= limit ? earliestSlot_ : nullptr;
}

int64_t VirtualTime::nextEventTime() {
    int64_t t = earliestTimer();
    if (wakeAtNs_ > nowNs_) t = std::min(t, wakeAtNs_);
    return t;
}

void VirtualTime::fire(Slot& slot) {
    // Schedule the next firing first; the handler may disarm or re-arm.
    slot.deadline += slot.intervalNs;
    if (slot.deadline <= nowNs_) slot.deadline = nowNs_ + slot.intervalNs;
    slot.firing = true;
    dirty_ = true;
    slot.onFire();
    slot.firing = false;
    dirty_ = true;
}

bool VirtualTime::runDue(int64_t at) {
    bool fired = false;
    while (Slot* s = nextDue(at)) {
        fire(*s);
        fired = true;
    }
    return fired;
}

void VirtualTime::processEvents() {
    const int64_t due = earliestTimer();
    if (due <= nowNs_) {
        runDue(nowNs_);
        return;
    }
    int64_t to = 0;
    if (wakeAtNs_ > nowNs_) {
        to = std::min(due, wakeAtNs_);
    } else if (idleAtNs_ != nowNs_) {
        // Nobody said what they wait for. A second idle pass at the same moment
        // is a busy loop going round: that costs a little time.
        idleAtNs_ = nowNs_;
        return;
    } else {
        to = std::min(due, nowNs_ + kSpinNs);
    }
    nowNs_ = to;
    if (wakeAtNs_ <= to) wakeAtNs_ = -1;
    if (due <= to) runDue(to);
}

void VirtualTime::step() {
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
        if (nowNs_ >= limit) return false;
        const int64_t before = nowNs_;
        step();
        if (nowNs_ == before && nextEventTime() == std::numeric_limits<int64_t>::max()) return done();
    }
    return true;
}

std::unique_ptr<ScreenTimer> VirtualTime::create(int intervalMs, std::function<void()> onFire) {
    Slot& slot = slots_.emplace_back();
    slot.intervalNs = static_cast<int64_t>(intervalMs) * 1'000'000;
    slot.onFire = std::move(onFire);
    return std::make_unique<Timer>(*this, slot);
}

}  // namespace marroway
