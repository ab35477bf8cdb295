// The persistent meters: read, add and write back in one store update.
#include "screens/frmMeter.h"

#include "math/Credits.h"

namespace marroway {

// A meter's stored total: a whole number, not below 0.
static StoreResult<int32_t> meterValue(const std::optional<std::string>& text, std::string_view key) {
    // Passes a failure of storedWhole on unchanged and adds one rule of its own: a readable number
    // below 0 is Damaged. So -5 is refused while 0 passes.
    const auto number = storedWhole(text, key);
    if (number && *number < 0)
        return StoreError{StoreError::Kind::Damaged,
                          std::string(key),
                          {},
                          0,
                          "the meter holds " + std::to_string(*number) + ", and a meter is never negative"};
    return number;
}

// A meter that is not there while another is was lost from the file: it is
// damage, never a total of 0. Only a file without any meter starts them at 0.
static StoreError missingMeter(std::string_view key, std::string file) {
    return StoreError{StoreError::Kind::Damaged,
                      std::string(key),
                      std::move(file),
                      0,
                      "the meter is missing from the file while the other meters are there",
                      std::string(frmMeter::kSection)};
}

// The meter's total in the group as `current` holds it.
static StoreResult<int32_t> meterIn(const SettingsStore::Lookup& current, std::string_view key,
                                    const std::string& file) {
    // `current` may read the store directly (value) or be the lookup of a running updateMany
    // (commit), so both paths judge a missing meter by the same rule.
    const auto text = current(frmMeter::kSection, key);
    if (!text) {
        // With CredOut absent and CredIn stored, this answers Damaged. With all four absent, the
        // loop finds nothing and the meter counts as 0.
        for (const std::string_view other : frmMeter::kKeys)
            if (other != key && current(frmMeter::kSection, other)) return missingMeter(key, file);
        return 0;
    }
    auto v = meterValue(text, key);
    // meterValue sees only the text, so the file's location is filled in here. The other error
    // kinds pass through as they are.
    if (!v && v.error().kind == StoreError::Kind::Damaged) {
        StoreError e = v.error();
        e.file = file;
        return e;
    }
    return v;
}

StoreResult<int32_t> frmMeter::value(std::string_view key) const {
    // A Lookup can answer only a text or nothing, so a failed read would look like an absent
    // meter. The first store error is kept here, outside the lambda, to tell the two apart.
    std::optional<StoreError> failed;
    const SettingsStore::Lookup lookup = [&](std::string_view section,
                                             std::string_view k) -> std::optional<std::string> {
        auto text = store_.read(kApp, section, k);
        if (!text) {
            if (!failed) failed = text.error();
            return std::nullopt;
        }
        return *text;
    };
    auto v = meterIn(lookup, key, store_.location(kApp));
    // Must come before `v` is used: after a failed read, `v` may be a 0 or a missing-meter error
    // that the file does not bear out.
    if (failed) return *failed;
    return v;
}

StoreResult<frmMeter::Amounts> frmMeter::totals() const {
    Amounts totals{};
    for (size_t i = 0; i < kKeys.size(); ++i) {
        // The first meter that does not read ends the loop with its error, so a partly filled
        // array is not handed out.
        const auto v = value(kKeys[i]);
        if (!v) return v.error();
        totals[i] = *v;
    }
    return totals;
}

bool frmMeter::othersStored(std::string_view key) const {
    for (const std::string_view other : kKeys) {
        // No entry of kKeys is empty, so an empty key skips nothing and the question becomes
        // whether any meter is stored.
        if (other == key) continue;
        const auto text = store_.read(kApp, kSection, other);
        if (text && *text) return true;
    }
    return false;
}

StoreResult<frmMeter::Amounts> frmMeter::commit(const Amounts& amounts,
                                                const SettingsStore::ChangeMany& also) {
    // Filled inside the update's callback but returned only after updateMany reports success, so a
    // caller does not see totals that were not stored.
    Amounts totals{};
    const auto done = store_.updateMany(
        kApp, [&](const SettingsStore::Lookup& current) -> StoreResult<std::vector<SettingsStore::KeyWrite>> {
            std::vector<SettingsStore::KeyWrite> writes;
            writes.reserve(kKeys.size());
            for (size_t i = 0; i < kKeys.size(); ++i) {
                const auto number = meterIn(current, kKeys[i], store_.location(kApp));
                // No money moves while any meter does not read; a record that
                // moves none (a settle) leaves such a meter as it is.
                if (!number && amounts == Amounts{}) continue;
                // Reached only when some amount is not 0. A meter skipped above gets no write, and
                // its entry in the returned totals stays 0.
                if (!number) return number.error();
                // Added in 64 bits so that the range test sees the true sum: 2147483647 plus 1 is
                // 2147483648 here and is refused, where a 32-bit sum would already have
                // overflowed.
                const int64_t sum = int64_t{*number} + amounts[i];
                if (!fitsCredits(sum) || sum < 0)
                    return StoreError{
                        StoreError::Kind::OutOfRange, std::string(kKeys[i]), store_.location(kApp), 0,
                        "at " + std::to_string(*number) + ", adding " + std::to_string(amounts[i])};
                totals[i] = static_cast<int32_t>(sum);
                writes.push_back({std::string(kSection), std::string(kKeys[i]), std::to_string(sum)});
            }
            // Runs only once each meter has passed or been skipped. The meter writes are still
            // just entries in `writes`, and an error from `also` drops them together with its own.
            if (also) {
                auto more = also(current);
                if (!more) return more.error();
                writes.insert(writes.end(), more->begin(), more->end());
            }
            return writes;
        });
    if (!done) return done.error();
    // The meters that read have just been written in plain form, so a later add can skip
    // normalise.
    normalised_ = true;
    return totals;
}

bool frmMeter::wouldOverflow(std::string_view key, int64_t amount) const {
    const auto current = value(key);
    // False also when the meter does not read, so false is no promise that the operation will
    // succeed; the operation itself gives the reason.
    return current && (!fitsCredits(*current + amount) || *current + amount < 0);
}

StoreResult<> frmMeter::normalise() {
    // Decided once, before the loop. On a first start the loop writes CredIn first, and asking
    // again at CredOut would find CredIn stored and take CredOut for lost.
    const bool firstStart = !othersStored({});
    for (const std::string_view key : kKeys) {
        const auto rewritten = store_.update(
            kApp, kSection, key, [&](const std::optional<std::string>& text) -> StoreResult<std::string> {
                if (!text && !firstStart) return missingMeter(key, store_.location(kApp));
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
    // Set even when a damaged value was left in place, so such a value does not bring the rewrite
    // back at each add.
    normalised_ = true;
    return {};
}

StoreResult<int32_t> frmMeter::add(std::string_view key, int32_t amount) {
    if (!normalised_) {
        const auto done = normalise();
        if (!done) return done.error();
    }
    int32_t total = 0;
    // Looked up before the update because the callback is given only this key's own text and could
    // not tell a lost meter from a first start.
    const bool others = othersStored(key);
    const auto stored = store_.update(
        kApp, kSection, key, [&](const std::optional<std::string>& text) -> StoreResult<std::string> {
            if (!text && others) return missingMeter(key, store_.location(kApp));
            const auto current = meterValue(text, key);
            if (!current) return current.error();
            const int64_t sum = int64_t{*current} + amount;
            // At 2147483000, adding 1000 gives 2147484000, above 2147483647, and is refused. A
            // negative amount may lower a meter, but not below 0.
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
