// What the game keeps through a quit, a kill or a power loss: the balance and
// the pending win, the game type and its figures, the free-game feature, a
// game in flight with the stops it drew, a double-up in progress with its
// cards, and the last ten games. It is stored in the "state" and "recall"
// groups of Marroway.ini, in the same update as the meters (frmMeter::commit),
// so that the meters and the state never disagree on disk.
//
// The group has named keys and a Version; a group in the older positional
// form is read and rewritten in the named form at the next write, and keys
// the game does not know are left as they are. A file without a "state"
// group (written before the game kept its state) reads as nothing saved: the
// game starts at 0 as it always did. A group that cannot be understood is
// refused as a whole, with the key and the reason.
//
// The games-played count goes in the same update, in a "games" group of its
// own; Games.ini follows it (a file without the group counts from Games.ini).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamble/doubleUp.h"
#include "platform/Ports.h"
#include "play/PlayStatistics.h"
#include "play/Session.h"
#include "screens/GameRecall.h"

namespace marroway {

// A game whose stake is taken and whose stops are drawn, not yet settled.
struct SpinRecord {
    int32_t stake = 0;  // taken from the balance (0 for a free game)
    bool paid = true;
    std::array<int16_t, 5> starts{};  // the drawn start entries of reels 1..5
    int16_t pattern = 1;              // the drawn StopPattern
    int32_t creditsBefore = 0;        // balance plus pending win before the stake
    int32_t number = 0;               // its games-played count
    friend bool operator==(const SpinRecord&, const SpinRecord&) = default;
};

struct SavedGame {
    static constexpr std::string_view kStateSection = "state";
    static constexpr std::string_view kRecallSection = "recall";
    static constexpr std::string_view kCountSection = "games";

    int16_t gameType = 0;
    int16_t bet = 1, lines = 1;
    int32_t credits = 0;     // the balance ("Credits") or the credits staked ("Percent")
    int32_t returned = 0;    // the Return figure ("Percent")
    int32_t stakeShown = 0;  // the Bet figure
    int32_t won = 0;         // the pending win ("Credits"), the Won figure
    bool wonShown = true;
    int16_t freeGamesLeft = -1;
    bool freeGamesRequested = false;
    int32_t freeGamesWon = 0;
    int32_t lastFreeGamesLeft = 0;
    int32_t doubleUpOffer = 0;                    // the win the double-up button offers, 0 when not offered
    std::array<int16_t, 5> reels{1, 1, 1, 1, 1};  // the entries the reels stand at
    int16_t pattern = 0;
    // The entry and slice each reel's column was last drawn from (0 0: never drawn).
    std::array<std::array<int16_t, 2>, 5> drawn{};
    bool betChosen = false;  // the bet button of `bet` shows chosen
    std::optional<SpinRecord> spin;
    std::optional<DoubleUpRecord> gamble;
    std::vector<RecalledGame> recall;    // newest first, at most ten
    std::optional<int32_t> gamesPlayed;  // the count of games started, when this record keeps it
    // The "play free games" button shows (a record without it: as its free-game fields imply).
    // Free games won while the feature plays on show it again, though they need no press.
    std::optional<bool> playFreeShown;
    static constexpr std::string_view kPanelSection = "panel";
    // Every game the player has played since the game began counting, in a
    // "statistics" group of its own. While that group does not read, it is
    // neither counted on nor written over, and `lifetimeProblem` says why.
    PlayTally lifetime;
    std::optional<std::string> lifetimeProblem;
    // The player's session (a record without it: a fresh session begins at the start).
    std::optional<Session> session;
    // Why a stored session did not read (it is then begun afresh; only its figures are lost).
    std::optional<std::string> sessionProblem;

    // The form written now: named keys with this version (1 was a positional list).
    static constexpr int kVersion = 2;

    // Every key of both groups, a record that is not there as "-". Keys the
    // game does not know are not touched; with the file's `current` keys,
    // those of the positional form are marked retired.
    std::vector<SettingsStore::KeyWrite> writes(const SettingsStore::Lookup* current = nullptr) const;
    // The saved game, or nothing for a file without a "state" group; a group
    // that does not read is refused as Damaged with its key and the reason.
    static StoreResult<std::optional<SavedGame>> read(const SettingsStore::Lookup& current,
                                                      const std::string& file);
    static StoreResult<std::optional<SavedGame>> read(SettingsStore& store);
    // Reads the lifetime statistics from the file into `g`.
    static void readLifetime(const SettingsStore::Lookup& current, const std::string& file, SavedGame& g);
    static void readLifetime(SettingsStore& store, SavedGame& g);

    friend bool operator==(const SavedGame&, const SavedGame&) = default;

  private:
    static StoreResult<std::optional<SavedGame>> readNamed(const SettingsStore::Lookup& current,
                                                           const std::string& file);
    // The form before the keys had names: read once, rewritten at the next write.
    static StoreResult<std::optional<SavedGame>> readPositional(const SettingsStore::Lookup& current,
                                                                const std::string& file);
    static StoreResult<std::vector<RecalledGame>> readRecall(const SettingsStore::Lookup& current,
                                                             const std::string& file);
};

}  // namespace marroway
