// The persistent meters: read, add and write back in one store update.
#include "screens/frmMeter.h"

#include <limits>

namespace marroway {

namespace {
bool fitsCredits(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
}  // namespace

StoreResult<int32_t> frmMeter::value(std::string_view key) const {
    return readStoredWhole(store_, kApp, kSection, key);
}

bool frmMeter::wouldOverflow(std::string_view key, int64_t amount) const {
    const auto current = value(key);
    return current && !fitsCredits(*current + amount);
}

StoreResult<> frmMeter::normalise() {
    for (const std::string_view key : kKeys) {
        const auto rewritten = store_.update(
            kApp, kSection, key, [key](const std::optional<std::string>& text) -> StoreResult<std::string> {
                const auto number = storedWhole(text, key);
                if (!number) return number.error();
                return std::to_string(*number);
            });
        // A value that is no whole number is kept for the player to see; its own operations refuse.
        if (!rewritten && rewritten.error().kind != StoreError::Kind::NotWhole &&
            rewritten.error().kind != StoreError::Kind::TooLarge)
            return rewritten.error();
    }
    normalised_ = true;
    return {};
}

StoreResult<int32_t> frmMeter::add(std::string_view key, int32_t amount) {
    if (!normalised_) {
        const auto done = normalise();
        if (!done) return done.error();
    }
    int32_t total = 0;
    const auto stored = store_.update(
        kApp, kSection, key, [&](const std::optional<std::string>& text) -> StoreResult<std::string> {
            const auto current = storedWhole(text, key);
            if (!current) return current.error();
            const int64_t sum = int64_t{*current} + amount;
            if (!fitsCredits(sum))
                return StoreError{StoreError::Kind::OutOfRange,
                                  std::string(key),
                                  {},
                                  0,
                                  "at " + std::to_string(*current) + ", adding " + std::to_string(amount)};
            total = static_cast<int32_t>(sum);
            return std::to_string(sum);
        });
    if (!stored) return stored.error();
    return total;
}

}  // namespace marroway
