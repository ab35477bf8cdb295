// The key table.
#include "ui/view/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStringList>
#include <algorithm>

namespace marroway::Keys {

namespace {
// Shorthand for the common entry: no modifiers, and named in the help. An entry with a modifier
// (Ctrl+M) or one kept out of the help (keypad Enter) must be written out in braces instead.
KeyPress key(Qt::Key k, int index = 0) {
    return {QKeyCombination(k), index, true};
}
}  // namespace

// The table is built on the first call and lives until the program ends, so the row pointers that
// find() hands out stay valid. Row order matters: find() takes the first row of a screen and
// action, so a second row for the same pair would never be looked up, and cardText() prints rows
// in this order and merges only neighbours. The phrases are merely marked for translation here;
// they are translated when they are used.
const std::vector<Command>& table() {
    static const std::vector<Command> all = {
        {Screen::Game,
         Action::BetAgain,
         {key(Qt::Key_Space), key(Qt::Key_Return), {QKeyCombination(Qt::Key_Enter), 0, false}},
         QT_TRANSLATE_NOOP("Keys", "bets again (or presses the control with the focus)"),
         "the bet button pressed last (or the free games, when they wait); with a control focused by Tab, "
         "that control"},
        {Screen::Game,
         Action::Lines,
         {key(Qt::Key_1, 1), key(Qt::Key_2, 2), key(Qt::Key_3, 3), key(Qt::Key_4, 4), key(Qt::Key_5, 5)},
         QT_TRANSLATE_NOOP("Keys", "choose 1, 3, 5, 7 or 9 lines"),
         "1, 3, 5, 7 or 9 lines"},
        // The bets go on along the row of digits, so that no key of the
        // double-up (R, B, H, D, S, C, T) bets when a press comes late, after
        // the double-up has closed.
        {Screen::Game,
         Action::Bet,
         {key(Qt::Key_6, 1), key(Qt::Key_7, 2), key(Qt::Key_8, 3), key(Qt::Key_9, 4), key(Qt::Key_0, 5)},
         QT_TRANSLATE_NOOP("Keys", "bet 1, 2, 5, 10 or 20 a line"),
         "bet 1, 2, 5, 10 or 20 a line"},
        // G for gamble: D would be the double-up's diamonds on a second press.
        {Screen::Game,
         Action::DoubleUp,
         {key(Qt::Key_G)},
         QT_TRANSLATE_NOOP("Keys", "double up"),
         "Double Up: gamble the last win"},
        {Screen::Game,
         Action::AutoPlay,
         {key(Qt::Key_A)},
         QT_TRANSLATE_NOOP("Keys", "auto play"),
         "auto play on or off"},
        {Screen::Game, Action::Menu, {key(Qt::Key_M)}, QT_TRANSLATE_NOOP("Keys", "menu"), "the player menu"},
        {Screen::Game,
         Action::ScoreCard,
         {key(Qt::Key_S), key(Qt::Key_F1)},
         QT_TRANSLATE_NOOP("Keys", "score card"),
         "the score card"},
        {Screen::Game,
         Action::Mute,
         {{QKeyCombination(Qt::ControlModifier, Qt::Key_M), 0, true}},
         QT_TRANSLATE_NOOP("Keys", "mute"),
         "mute or sound again"},
        {Screen::Game,
         Action::Close,
         {key(Qt::Key_Escape)},
         QT_TRANSLATE_NOOP("Keys", "closes"),
         "closes what is on top; else asks whether to quit"},
        {Screen::Anywhere,
         Action::WindowMode,
         {key(Qt::Key_F11)},
         QT_TRANSLATE_NOOP("Keys", "window or full screen"),
         "full screen or a window"},
        {Screen::DoubleUp, Action::Red, {key(Qt::Key_R)}, QT_TRANSLATE_NOOP("Keys", "red"), "red"},
        {Screen::DoubleUp, Action::Black, {key(Qt::Key_B)}, QT_TRANSLATE_NOOP("Keys", "black"), "black"},
        {Screen::DoubleUp,
         Action::Hearts,
         {key(Qt::Key_H)},
         QT_TRANSLATE_NOOP("Keys", "the suits"),
         "hearts"},
        {Screen::DoubleUp,
         Action::Diamonds,
         {key(Qt::Key_D)},
         QT_TRANSLATE_NOOP("Keys", "the suits"),
         "diamonds"},
        {Screen::DoubleUp,
         Action::Spades,
         {key(Qt::Key_S)},
         QT_TRANSLATE_NOOP("Keys", "the suits"),
         "spades"},
        {Screen::DoubleUp, Action::Clubs, {key(Qt::Key_C)}, QT_TRANSLATE_NOOP("Keys", "the suits"), "clubs"},
        {Screen::DoubleUp,
         Action::TakeWin,
         {key(Qt::Key_T)},
         QT_TRANSLATE_NOOP("Keys", "take the win"),
         "take the win"},
        {Screen::DoubleUp,
         Action::Press,
         {key(Qt::Key_Space), key(Qt::Key_Return)},
         QT_TRANSLATE_NOOP("Keys", "press"),
         "presses the control with the focus"},
        {Screen::ScoreCard,
         Action::TurnPage,
         {key(Qt::Key_P), key(Qt::Key_Left), key(Qt::Key_Right)},
         QT_TRANSLATE_NOOP("Keys", "turn the page"),
         "the pay table or the pay lines"},
        {Screen::ScoreCard,
         Action::Close,
         {key(Qt::Key_Escape)},
         QT_TRANSLATE_NOOP("Keys", "closes"),
         "closes the score card"},
        {Screen::ScoreCard,
         Action::Press,
         {key(Qt::Key_Space), key(Qt::Key_Return)},
         QT_TRANSLATE_NOOP("Keys", "press"),
         "presses the control with the focus"},
        {Screen::Recall,
         Action::Previous,
         {key(Qt::Key_Left), key(Qt::Key_PageUp)},
         QT_TRANSLATE_NOOP("Keys", "previous game"),
         "the previous game"},
        {Screen::Recall,
         Action::Next,
         {key(Qt::Key_Right), key(Qt::Key_PageDown)},
         QT_TRANSLATE_NOOP("Keys", "next game"),
         "the next game"},
        {Screen::Recall,
         Action::Close,
         {key(Qt::Key_Escape)},
         QT_TRANSLATE_NOOP("Keys", "closes"),
         "closes the recall"},
        {Screen::Recall,
         Action::Press,
         {key(Qt::Key_Space), key(Qt::Key_Return)},
         QT_TRANSLATE_NOOP("Keys", "press"),
         "presses the control with the focus"},
        {Screen::Menu,
         Action::Close,
         {key(Qt::Key_Escape)},
         QT_TRANSLATE_NOOP("Keys", "closes"),
         "closes the menu, as Exit does"},
        {Screen::Menu,
         Action::More,
         {key(Qt::Key_Up), key(Qt::Key_PageUp)},
         QT_TRANSLATE_NOOP("Keys", "more (on the amount's arrows)"),
         "the amount up by the increment, with the focus on its arrows"},
        {Screen::Menu,
         Action::Less,
         {key(Qt::Key_Down), key(Qt::Key_PageDown)},
         QT_TRANSLATE_NOOP("Keys", "less"),
         "the amount down by the increment, with the focus on its arrows"},
        {Screen::Menu,
         Action::Press,
         {key(Qt::Key_Space), key(Qt::Key_Return)},
         QT_TRANSLATE_NOOP("Keys", "press"),
         "presses the control with the focus"},
        {Screen::Anywhere,
         Action::NextControl,
         {key(Qt::Key_Tab)},
         QT_TRANSLATE_NOOP("Keys", "next control"),
         "the focus to the next control"},
        {Screen::Anywhere,
         Action::PreviousControl,
         {{QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab), 0, true},
          {QKeyCombination(Qt::Key_Backtab), 0, false}},
         QT_TRANSLATE_NOOP("Keys", "previous control"),
         "the focus to the previous control"},
    };
    return all;
}

namespace {
// Compares the screen exactly. A row under Screen::Anywhere is not found for Screen::Game, so a
// window that handles F11 or Tab has to ask with Screen::Anywhere. Gives null when the pair has no
// row, which the callers below treat as no keys.
const Command* find(Screen screen, Action action) {
    for (const Command& c : table())
        if (c.screen == screen && c.action == action) return &c;
    return nullptr;
}
}  // namespace

// Returns the keys in table order, unnamed ones included. keysFor(Game, Bet, 2) gives just the 7
// key, while the default index 0 gives nothing for Bet or Lines, whose keys are numbered 1 to 5.
// Entries with a modifier are left out because a bare key code cannot express them: Mute yields an
// empty list, and PreviousControl yields Backtab without Shift+Tab.
std::vector<int> keysFor(Screen screen, Action action, int index) {
    std::vector<int> keys;
    if (const Command* c = find(screen, action)) {
        for (const KeyPress& k : c->keys)
            if (k.index == index && k.key.keyboardModifiers() == Qt::NoModifier) keys.push_back(k.key.key());
    }
    return keys;
}

// The index plays no part here: any of 1 to 5 matches Lines, and keysFor() has to tell which
// button is meant. M alone does not match Mute, since that entry needs Ctrl.
bool matches(Screen screen, Action action, int key) {
    const Command* c = find(screen, action);
    return c && std::any_of(c->keys.begin(), c->keys.end(), [key](const KeyPress& k) {
               return k.key.keyboardModifiers() == Qt::NoModifier && k.key.key() == key;
           });
}

// Goes through the Press rows of all screens, so a key counts even when the screen in front has no
// such row. The main screen has none: its Space and Return belong to BetAgain. Keypad Enter is in
// no Press row and gives false.
bool pressesFocused(int key) {
    return std::any_of(table().begin(), table().end(), [key](const Command& c) {
        return c.action == Action::Press && matches(c.screen, c.action, key);
    });
}

// An entry without modifiers accepts whatever is held, while an entry with modifiers needs exactly
// those. Ctrl+M therefore matches both Mute and Menu, and Shift with Tab both PreviousControl and
// NextControl, so a handler has to ask for the command with the modifier first. Ctrl+Shift+M
// matches Menu but not Mute.
bool matches(Screen screen, Action action, const QKeyEvent& event) {
    const Command* c = find(screen, action);
    if (!c) return false;
    // Qt reports the keypad as a modifier of its own. It says where the key is, not what is held
    // with it, and left in it would make the exact comparison below fail.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return std::any_of(c->keys.begin(), c->keys.end(), [&](const KeyPress& k) {
        if (k.key.key() != event.key()) return false;
        const Qt::KeyboardModifiers wanted = k.key.keyboardModifiers();
        return wanted == Qt::NoModifier || wanted == held;
    });
}

// `last` stands before the final name in place of `separator`: with ", " and " or ", the keys P,
// Left and Right read "P, Left or Right". Unnamed entries are skipped, so BetAgain reads "Space or
// Return".
QString keyNames(const Command& command, const QString& separator, const QString& last) {
    QStringList names;
    std::vector<int> digits;
    for (const KeyPress& k : command.keys) {
        if (!k.named) continue;
        // PortableText gives the same key names on every platform and in every language, so
        // cardText() can compare and merge rows by these names.
        names << QKeySequence(k.key).toString(QKeySequence::PortableText);
        // Digits are also collected by key code so that a run can be recognised. For Lines, 5 - 1
        // = 4 equals 5 keys less one, which gives "1 to 5". Bet ends in 0, so its difference is -6
        // and its keys are listed one by one. Only the ends and the count are compared, so a row
        // of digits has to be in ascending order without repeats to read correctly as a run.
        if (k.key.key() >= Qt::Key_0 && k.key.key() <= Qt::Key_9) digits.push_back(k.key.key());
    }
    // A run of three or more digits reads "1 to 5".
    if (digits.size() >= 3 && digits.size() == static_cast<size_t>(names.size()) &&
        digits.back() - digits.front() == static_cast<int>(digits.size()) - 1)
        return names.front() + QCoreApplication::translate("Keys", " to ") + names.back();
    // One name stands alone; going on would put `last` in front of it. With no named key the
    // result is empty, and names.back() below is not reached on an empty list.
    if (names.size() <= 1) return names.join(QString());
    return names.mid(0, names.size() - 1).join(separator) + last + names.back();
}

// A new screen needs a case here and a place in the order of cardText(), which changes the first
// letter of this name and so needs it not to be empty.
QString screenName(Screen screen) {
    switch (screen) {
        case Screen::Anywhere:
            return QCoreApplication::translate("Keys", "anywhere");
        case Screen::Game:
            return QCoreApplication::translate("Keys", "main screen");
        case Screen::DoubleUp:
            return QCoreApplication::translate("Keys", "double-up");
        case Screen::ScoreCard:
            return QCoreApplication::translate("Keys", "score card");
        case Screen::Recall:
            return QCoreApplication::translate("Keys", "game recall");
        case Screen::Menu:
            return QCoreApplication::translate("Keys", "player menu");
    }
    // Reached only by a value that is not one of the enumerators.
    return {};
}

QString cardText() {
    // Screen by screen; a key that does the same on several screens (Esc
    // closes) is named once with those that work anywhere, and neighbours
    // that share a phrase share it ("H D S C the suits").
    QStringList parts;
    // Phrases are compared after translation, so rows are merged by what the player reads in the
    // current language.
    const auto phraseOf = [](const Command& c) { return QCoreApplication::translate("Keys", c.card); };
    // The count includes the row itself, hence more than one. Action, phrase and keys must all
    // agree: Escape counts as shared by the main screen, score card, recall and menu. The names
    // are joined without separators because they serve only for the comparison.
    const auto sameEverywhere = [&](const Command& c) {
        return std::count_if(table().begin(), table().end(), [&](const Command& o) {
                   return o.action == c.action && phraseOf(o) == phraseOf(c) &&
                          keyNames(o, QString(), QString()) == keyNames(c, QString(), QString());
               }) > 1;
    };
    // Anywhere must come last: the shared items are gathered while the other screens are gone
    // through and are complete only then.
    const Screen order[] = {Screen::Game,   Screen::DoubleUp, Screen::ScoreCard,
                            Screen::Recall, Screen::Menu,     Screen::Anywhere};
    QStringList shared;
    for (Screen screen : order) {
        QStringList here;
        QString phrase, keys;
        // Ends the open group by adding its keys and phrase to this screen's items. An empty
        // phrase means that no group is open, so a call with nothing pending adds nothing. `keys`
        // need not be cleared, as the next group overwrites it.
        const auto flush = [&] {
            if (!phrase.isEmpty()) here << keys + QLatin1Char(' ') + phrase;
            phrase.clear();
        };
        for (const Command& c : table()) {
            if (c.screen != screen) continue;
            // A shared row is taken out of its screen's own list. It leaves the open group as it
            // is, so rows before and after it can still merge.
            if (sameEverywhere(c)) {
                const QString item = keyNames(c, QStringLiteral(", "), QStringLiteral(" or ")) +
                                     QLatin1Char(' ') + phraseOf(c);
                // Each screen that has the row arrives here with the same text; only the first is
                // kept, so "Esc closes" is listed once rather than four times.
                if (!shared.contains(item)) shared << item;
                continue;
            }
            // The phrase is held back until the group ends, so that later keys can still go before
            // it: for the suits `keys` grows from "H" to "H D", "H D S" and "H D S C".
            if (phraseOf(c) == phrase) {
                keys += QLatin1Char(' ') + keyNames(c, QStringLiteral(" "), QStringLiteral(" "));
                continue;
            }
            flush();
            phrase = phraseOf(c);
            keys = keyNames(c, QStringLiteral(", "), QStringLiteral(" or "));
        }
        // The last group of a screen has no following row to end it and would be lost without this
        // call.
        flush();
        // The shared items go before those that belong to Anywhere itself, so its part starts with
        // Esc and goes on to F11 and Tab.
        if (screen == Screen::Anywhere) here = shared + here;
        if (here.isEmpty()) continue;
        QString name = screenName(screen);
        name[0] = name[0].toUpper();
        parts << name + QStringLiteral(": ") + here.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

}  // namespace marroway::Keys
