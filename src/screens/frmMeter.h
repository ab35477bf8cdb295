// The four persistent meters (credits in, out, played and won) under
// "Marroway" / "meters" in the settings store.
//
// A meter is never reset or wrapped behind the player's back. An operation is
// refused (returns false, the store keeps what it held, lastError() says why)
// when the stored value is not a whole number, when the sum would leave the
// 32-bit range, or when the write fails. The first operation of an object
// rewrites every meter in plain form ("0" for a missing one) but leaves an
// unreadable value untouched; if that rewrite cannot be stored, the operation
// is refused and the rewrite is tried again by the next one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

    bool AddToCreditsIn(int32_t amount) { return add("CredIn", amount); }
    bool AddToCreditsOut(int32_t amount) { return add("CredOut", amount); }
    bool AddToCreditsPlayed(int32_t amount) { return add("CredPlayed", amount); }
    bool AddToCreditsWon(int32_t amount) { return add("CredWon", amount); }

    // The meter's total (missing = 0); empty when the stored text is not a
    // whole number.
    std::optional<int32_t> value(std::string_view key) const;
    // True when the meter holds a whole number and adding amount would leave
    // the 32-bit range; lets a caller refuse before it changes anything.
    bool wouldOverflow(std::string_view key, int64_t amount) const;
    // What went wrong in the last failed operation.
    const std::string& lastError() const { return lastError_; }

  private:
    bool add(std::string_view key, int32_t amount);
    bool normalise();
    bool fail(std::string reason);

    SettingsStore& store_;
    bool normalised_ = false;
    std::string lastError_;
};

}  // namespace marroway
