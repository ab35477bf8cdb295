// Marks an English text that the desktop game shows translated: the text is
// kept as it is here, and Qt Linguist's lupdate collects it under its context
// (scripts/update-translations.sh). The shell translates it when it shows it.
#pragma once

#define MARROWAY_TRANSLATABLE(context, text) text
