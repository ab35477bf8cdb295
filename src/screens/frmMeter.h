// The four persistent meters (credits in, out, played and won) under
// "Marroway" / "meters" in the settings store.
//
// A meter is never reset or wrapped behind the player's back. An operation is
// refused (the store keeps what it held, the result says why) when the stored
// value is not a whole number or too large, when the sum would leave the
// 32-bit range, or when the store cannot read or write the value. The first
// operation of an object rewrites every meter in plain form ("0" for a
// missing one) but leaves a value that is not a whole number untouched; if
// that rewrite cannot be stored, the operation is refused and the rewrite is
// tried again by the next one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

class frmMeter {
  public:
    static constexpr std::string_view kApp = "Marroway";
    static constexpr std::string_view kSection = "meters";
    // In the order of the first-use rewrite.
    static constexpr std::array<std::string_view, 4> kKeys{"CredIn", "CredOut", "CredPlayed", "CredWon"};

    explicit frmMeter(SettingsStore& store) : store_(store) {}

    // Each adds the amount to its meter and answers the new total.
    StoreResult<int32_t> AddToCreditsIn(int32_t amount) { return add("CredIn", amount); }
    StoreResult<int32_t> AddToCreditsOut(int32_t amount) { return add("CredOut", amount); }
    StoreResult<int32_t> AddToCreditsPlayed(int32_t amount) { return add("CredPlayed", amount); }
    StoreResult<int32_t> AddToCreditsWon(int32_t amount) { return add("CredWon", amount); }

    // The meter's total (missing = 0).
    StoreResult<int32_t> value(std::string_view key) const;
    // True when the meter holds a whole number and adding amount would leave
    // the 32-bit range; lets a caller refuse before it changes anything.
    bool wouldOverflow(std::string_view key, int64_t amount) const;

  private:
    StoreResult<int32_t> add(std::string_view key, int32_t amount);
    StoreResult<> normalise();

    SettingsStore& store_;
    bool normalised_ = false;
};

}  // namespace marroway
