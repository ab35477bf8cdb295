// The player's own options, set in the player menu's options section and
// kept in the settings store under "Marroway" / "options": the sound (muted,
// volume) and quick stop; and under "Marroway" / "realitycheck" how often the
// reality check comes. Every sound of the game goes through here, so while
// the sound is muted nothing reaches the platform's player.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Ports.h"

namespace marroway {

class PlayerOptions {
  public:
    static constexpr std::string_view kApp = "Marroway";
    static constexpr std::string_view kSection = "options";
    static constexpr std::string_view kMutedKey = "Muted";          // 0 or 1
    static constexpr std::string_view kVolumeKey = "Volume";        // 0 to 100
    static constexpr std::string_view kQuickStopKey = "QuickStop";  // 0 or 1
    static constexpr int kDefaultVolume = 100;
    // The reality check, in a group of its own: every 15, 30 or 60 minutes of play, or 0 for off.
    static constexpr std::string_view kRealityCheckSection = "realitycheck";
    static constexpr std::string_view kRealityCheckKey = "Minutes";
    static constexpr int kDefaultRealityCheck = 60;
    static constexpr int kRealityCheckChoices[] = {15, 30, 60, 0};

    PlayerOptions(SettingsStore& store, SoundPlayer& speaker);
    PlayerOptions(const PlayerOptions&) = delete;
    PlayerOptions& operator=(const PlayerOptions&) = delete;

    // Reads the stored options. A value that cannot be used keeps its default
    // and is left in the store as it is; a line of the group that cannot be
    // read at all is moved aside (SettingsStore::setAsideDamagedLines). The
    // answer names each (empty when every value was read).
    std::string load();

    bool muted() const { return muted_; }
    int volume() const { return volume_; }
    bool quickStop() const { return quickStop_; }
    int realityCheckMinutes() const { return realityCheck_; }

    // Each takes effect at once and is stored; when the store cannot take it,
    // it holds for this run and the answer says why it was not kept.
    StoreResult<> setMuted(bool on);
    StoreResult<> setVolume(int percent);  // held to 0..100
    StoreResult<> setQuickStop(bool on);
    StoreResult<> setRealityCheckMinutes(int minutes);  // one of kRealityCheckChoices; others are ignored

    // True the first time a problem of this key and kind is seen in a run:
    // the key for mute and the menu tell each problem once, not at every press.
    bool firstTold(const StoreError& error) { return told_.emplace(error.key, error.kind).second; }

    // The game's sounds: played through the platform's player unless muted.
    SoundPlayer& sound() { return gate_; }

  private:
    class Gate final : public SoundPlayer {
      public:
        Gate(PlayerOptions& options, SoundPlayer& speaker) : options_(options), speaker_(speaker) {}
        void play(Sound sound) override {
            if (!options_.muted_) speaker_.play(sound);
        }
        void setVolume(int percent) override { speaker_.setVolume(percent); }
        bool canPlay(Sound sound) const override { return speaker_.canPlay(sound); }
        void alert() override {
            if (!options_.muted_) speaker_.alert();
        }

      private:
        PlayerOptions& options_;
        SoundPlayer& speaker_;
    };

    StoreResult<> store(std::string_view key, int value);

    SettingsStore& store_;
    Gate gate_;
    bool muted_ = false;
    int volume_ = kDefaultVolume;
    bool quickStop_ = false;
    int realityCheck_ = kDefaultRealityCheck;
    std::set<std::pair<std::string, StoreError::Kind>> told_;
};

}  // namespace marroway
