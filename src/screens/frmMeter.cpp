// The persistent meters: read, add, write back at once.
#include "screens/frmMeter.h"

#include <limits>

#include "screens/GamesPlayed.h"

namespace marroway {

namespace {
bool fitsCredits(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
std::string notWhole(std::string_view key, const std::string& text) {
    return "meter " + std::string(key) + " holds \"" + text +
           "\", which is not a whole number; it was left as it is";
}
}  // namespace

std::optional<int32_t> frmMeter::value(std::string_view key) const {
    const auto text = store_.read(kApp, kSection, key);
    return text ? parseStoredWhole(*text) : std::optional<int32_t>{0};
}

bool frmMeter::wouldOverflow(std::string_view key, int64_t amount) const {
    const auto current = value(key);
    return current && !fitsCredits(*current + amount);
}

bool frmMeter::fail(std::string reason) {
    lastError_ = std::move(reason);
    return false;
}

bool frmMeter::normalise() {
    for (const std::string_view key : kKeys) {
        const auto text = store_.read(kApp, kSection, key);
        const auto number = text ? parseStoredWhole(*text) : std::optional<int32_t>{0};
        if (!number) continue;  // kept for the player to see; its own operations refuse
        const std::string plain = std::to_string(*number);
        if (!store_.write(kApp, kSection, key, plain))
            return fail("meter " + std::string(key) + " could not be written (\"" + plain + "\")");
    }
    normalised_ = true;
    return true;
}

bool frmMeter::add(std::string_view key, int32_t amount) {
    const std::string what = " (" + std::to_string(amount) + " not recorded)";
    if (!normalised_ && !normalise()) return fail(lastError_ + what);
    const auto text = store_.read(kApp, kSection, key);
    const auto current = text ? parseStoredWhole(*text) : std::optional<int32_t>{0};
    if (!current) return fail(notWhole(key, *text) + what);
    const int64_t sum = int64_t{*current} + amount;
    if (!fitsCredits(sum))
        return fail("meter " + std::string(key) + " at " + std::to_string(*current) +
                    " would leave the 32-bit range" + what);
    const std::string plain = std::to_string(sum);
    if (!store_.write(kApp, kSection, key, plain))
        return fail("meter " + std::string(key) + " could not be written (\"" + plain + "\")" + what);
    return true;
}

}  // namespace marroway
