// The player's options in the settings store.
#include "screens/PlayerOptions.h"

#include <algorithm>
#include <iterator>

#include "platform/StoredGroup.h"

namespace marroway {

// Holds the player's options in memory, backed by the settings store, and passes the volume on to
// the platform's player through the gate. load() replaces the defaults with the stored values that
// can be used and gathers the problems into one text. The setters change the member first and then
// write, so a failed write leaves the new value in force and only the answer tells of it.
PlayerOptions::PlayerOptions(SettingsStore& store, SoundPlayer& speaker)
    : store_(store), gate_(*this, speaker) {
    // The members have their defaults by now, so the player gets a definite volume even before
    // load() is called.
    gate_.setVolume(volume_);
}

std::string PlayerOptions::load() {
    // A line of the group that cannot be read is moved aside, so that the
    // options on the other lines count and the file takes writes again: the
    // books must not stop over a sound setting.
    StoredGroup group(store_, kApp, kSection, kMutedKey);
    // A stored value, or nothing when it is absent or cannot be used.
    const auto read = [&group](std::string_view key, int lowest, int highest,
                               std::string_view section = kSection) {
        return group.whole(
            key, [lowest, highest](int32_t v) { return v >= lowest && v <= highest; },
            "from " + std::to_string(lowest) + " to " + std::to_string(highest), section);
    };
    if (const auto v = read(kMutedKey, 0, 1)) muted_ = *v == 1;
    if (const auto v = read(kVolumeKey, 0, 100)) volume_ = *v;
    if (const auto v = read(kQuickStopKey, 0, 1)) quickStop_ = *v == 1;
    if (const auto v = read(kRealityCheckKey, 0, 60, kRealityCheckSection)) {
        if (std::find(std::begin(kRealityCheckChoices), std::end(kRealityCheckChoices), *v) !=
            std::end(kRealityCheckChoices))
            realityCheck_ = *v;
        else
            group.note(std::string(kRealityCheckKey) + ": holds " + std::to_string(*v) +
                       ", which is not 15, 30, 60 or 0; it was left as it is");
    }
    gate_.setVolume(volume_);
    return group.problems();
}

// Writes to the options group only, which is why setRealityCheckMinutes calls the store itself.
StoreResult<> PlayerOptions::store(std::string_view key, int value) {
    return store_.write(kApp, kSection, key, std::to_string(value));
}

StoreResult<> PlayerOptions::setMuted(bool on) {
    muted_ = on;
    return store(kMutedKey, on ? 1 : 0);
}

StoreResult<> PlayerOptions::setVolume(int percent) {
    // Clamped first, so the member, the player and the store all get the same value: 130 becomes
    // 100 in each.
    volume_ = std::clamp(percent, 0, 100);
    gate_.setVolume(volume_);
    return store(kVolumeKey, volume_);
}

StoreResult<> PlayerOptions::setQuickStop(bool on) {
    quickStop_ = on;
    return store(kQuickStopKey, on ? 1 : 0);
}

StoreResult<> PlayerOptions::setRealityCheckMinutes(int minutes) {
    // An unknown choice answers success without a write, so the caller has no failure to report.
    if (std::find(std::begin(kRealityCheckChoices), std::end(kRealityCheckChoices), minutes) ==
        std::end(kRealityCheckChoices))
        return {};
    realityCheck_ = minutes;
    return store_.write(kApp, kRealityCheckSection, kRealityCheckKey, std::to_string(minutes));
}

}  // namespace marroway
