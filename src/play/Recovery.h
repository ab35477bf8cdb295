// Where the game goes on from when what it saved does not read: the balance
// from the meters' books, and the groups that could not be read kept aside,
// as written, for a person to look at.
#pragma once

#include <optional>
#include <string>

#include "platform/Ports.h"
#include "play/SavedGame.h"
#include "screens/frmMeter.h"

namespace marroway {

struct Recovery {
    // The game to continue from; empty: the game starts as on a first start.
    std::optional<SavedGame> game;
    // What the player is told, before anything is written; empty when all read.
    std::string message;  // in English
    Message said;         // the same, for the player's language
    // The books themselves do not read: play waits, and `message` says why and what to do.
    std::optional<StoreError> stop;
    // The groups whose damaged texts go aside before the game is written.
    bool stateAside = false;
    bool recallAside = false;

    // Decides from what was read, touching nothing. `state` is the saved
    // game without its recall, `recall` why the recall did not read (if it
    // did not), `books` the four meters, `metersStored` whether any meter is
    // in the file, `fresh` the game as a first start sets it up.
    static Recovery decide(const StoreResult<std::optional<SavedGame>>& state,
                           const std::optional<StoreError>& recall,
                           const StoreResult<frmMeter::Amounts>& books, bool metersStored,
                           const SavedGame& fresh, const std::string& file);
    // Reads the saved game and the meters from the store, then decides.
    static Recovery read(SettingsStore& store, const frmMeter& meters, const SavedGame& fresh);

    // Moves what could not be read into the file's "<group>-damaged" groups
    // and writes the game to continue from, in one update (nothing when
    // nothing is set aside).
    StoreResult<> keepAside(SettingsStore& store) const;
};

}  // namespace marroway
