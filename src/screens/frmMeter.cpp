// The persistent meters: read, add and write back in one store update.
#include "screens/frmMeter.h"

#include "math/Credits.h"

namespace marroway {

// A meter's stored total: a whole number, not below 0.
static StoreResult<int32_t> meterValue(const std::optional<std::string>& text, std::string_view key) {
    const auto number = storedWhole(text, key);
    if (number && *number < 0)
        return StoreError{StoreError::Kind::Damaged,
                          std::string(key),
                          {},
                          0,
                          "the meter holds " + std::to_string(*number) + ", and a meter is never negative"};
    return number;
}

StoreResult<int32_t> frmMeter::value(std::string_view key) const {
    const auto text = store_.read(kApp, kSection, key);
    if (!text) return text.error();
    auto v = meterValue(*text, key);
    if (!v && v.error().kind == StoreError::Kind::Damaged) {
        StoreError e = v.error();
        e.file = store_.location(kApp);
        return e;
    }
    return v;
}

StoreResult<frmMeter::Amounts> frmMeter::commit(const Amounts& amounts,
                                                const SettingsStore::ChangeMany& also) {
    Amounts totals{};
    const auto done = store_.updateMany(
        kApp, [&](const SettingsStore::Lookup& current) -> StoreResult<std::vector<SettingsStore::KeyWrite>> {
            std::vector<SettingsStore::KeyWrite> writes;
            writes.reserve(kKeys.size());
            for (size_t i = 0; i < kKeys.size(); ++i) {
                const auto number = meterValue(current(kSection, kKeys[i]), kKeys[i]);
                // No money moves while any meter does not read; a record that
                // moves none (a settle) leaves such a meter as it is.
                if (!number && amounts == Amounts{}) continue;
                if (!number) {
                    StoreError e = number.error();
                    e.file = store_.location(kApp);
                    return e;
                }
                const int64_t sum = int64_t{*number} + amounts[i];
                if (!fitsCredits(sum) || sum < 0)
                    return StoreError{
                        StoreError::Kind::OutOfRange, std::string(kKeys[i]), store_.location(kApp), 0,
                        "at " + std::to_string(*number) + ", adding " + std::to_string(amounts[i])};
                totals[i] = static_cast<int32_t>(sum);
                writes.push_back({std::string(kSection), std::string(kKeys[i]), std::to_string(sum)});
            }
            if (also) {
                auto more = also(current);
                if (!more) return more.error();
                writes.insert(writes.end(), more->begin(), more->end());
            }
            return writes;
        });
    if (!done) return done.error();
    normalised_ = true;
    return totals;
}

bool frmMeter::wouldOverflow(std::string_view key, int64_t amount) const {
    const auto current = value(key);
    return current && (!fitsCredits(*current + amount) || *current + amount < 0);
}

StoreResult<> frmMeter::normalise() {
    for (const std::string_view key : kKeys) {
        const auto rewritten = store_.update(
            kApp, kSection, key, [key](const std::optional<std::string>& text) -> StoreResult<std::string> {
                const auto number = meterValue(text, key);
                if (!number) return number.error();
                return std::to_string(*number);
            });
        // A value that is no whole number is kept for the player to see; its own operations refuse.
        if (!rewritten && rewritten.error().kind != StoreError::Kind::NotWhole &&
            rewritten.error().kind != StoreError::Kind::TooLarge &&
            rewritten.error().kind != StoreError::Kind::Damaged)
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
            const auto current = meterValue(text, key);
            if (!current) return current.error();
            const int64_t sum = int64_t{*current} + amount;
            if (!fitsCredits(sum) || sum < 0)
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
