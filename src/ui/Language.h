// The language the game speaks: English as written in the sources, or a
// translation from Qt Linguist (i18n/marroway_*.ts, built into the program).
// The player chooses it in the menu's options ("System" follows the desktop,
// as gettext does: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); the choice is
// kept in the settings store's "language" group and takes effect at the next
// start. Everything a player reads passes through here or through tr().
#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "platform/Message.h"
#include "platform/StoreResult.h"

namespace marroway {
class SettingsStore;
}

namespace marroway::Language {

inline constexpr std::string_view kApp = "Marroway";
inline constexpr std::string_view kSection = "language";
inline constexpr std::string_view kKey = "Choice";  // "system", "en", "de" or "es"
inline constexpr const char* kSystem = "system";

// The languages the game speaks, in the menu's order, after "System".
struct Spoken {
    const char* code;  // "en", "de", "es"
    const char* name;  // in its own language, as the menu shows it
};
const std::vector<Spoken>& spoken();

// The language the desktop asks for, among those the game speaks ("en" when none).
QString fromEnvironment();
// The stored choice ("system" when none is stored or it cannot be read).
QString storedChoice(SettingsStore& store);
// The language a choice means ("system": fromEnvironment()).
QString resolve(const QString& choice);
// Loads the language's translation into the application; English needs none.
// False when the game has no translation of that language.
bool install(const QString& code);
// The language installed, "en" before any.
QString current();

// Where the menu keeps the player's choice (the game's store; none in tests).
void keepChoiceIn(SettingsStore* store);
QString choice();
StoreResult<> choose(const QString& choice);

// A message in the installed language.
QString say(const Message& message);
// An English caption of the game (marked MARROWAY_TRANSLATABLE in the core,
// or QT_TRANSLATE_NOOP in the shell) in the installed language.
QString caption(std::string_view english, const char* context = "Caption");

}  // namespace marroway::Language
