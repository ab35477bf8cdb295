// Every key of the game, by screen: what it does, and how the score card's
// key page and the manual name it. The windows' key handlers look keys up
// here; a new key is one more row of the table.
#pragma once

#include <QKeyCombination>
#include <QString>
#include <string>
#include <vector>

class QKeyEvent;

namespace marroway::Keys {

// Where a key works. Anywhere: on whichever of the game's windows has the focus.
enum class Screen { Anywhere, Game, DoubleUp, ScoreCard, Recall, Menu };

enum class Action {
    BetAgain,  // the bet button pressed last, or the free games when they wait
    Lines,     // a lines button (index 1 to 5)
    Bet,       // a bet button (index 1 to 5)
    DoubleUp,  // the Double Up button
    AutoPlay,
    Menu,
    ScoreCard,
    Close,       // Escape: closes the screen (on the main screen: what is on top, else asks to quit)
    WindowMode,  // full screen or a window
    Mute,
    Red,
    Black,
    Hearts,
    Diamonds,
    Spades,
    Clubs,
    TakeWin,
    TurnPage,         // the score card's other page
    Previous,         // the recall's older game
    Next,             // the recall's newer game
    More,             // the menu's amount: up by the increment
    Less,             // the menu's amount: down by the increment
    NextControl,      // the keyboard focus to the next control of the screen
    PreviousControl,  // and back
    Press,            // the control with the focus, as a click on it
};

// One key of a command: the key with its modifiers, which of a row of
// buttons it presses (0 when the command has one), and whether the help
// names it (keypad Enter is a spare Return and is not named).
struct KeyPress {
    QKeyCombination key;
    int index = 0;
    bool named = true;
};

struct Command {
    Screen screen;
    Action action;
    std::vector<KeyPress> keys;
    const char* card;    // on the score card's key page, after the keys
    const char* manual;  // in the manual's key table
};

const std::vector<Command>& table();

// The keys that press this command's control. A key listed without modifiers
// works with any (keypad digits and Enter included), as a click does.
std::vector<int> keysFor(Screen screen, Action action, int index = 0);
// Whether this key event (or, without modifiers, this key) is the command's.
bool matches(Screen screen, Action action, const QKeyEvent& event);
bool matches(Screen screen, Action action, int key);
// Whether this key presses the control with the keyboard focus (Space, Return).
bool pressesFocused(int key);

// The names of a command's keys: "1 to 5" for a run of digits, else each
// key's name joined by `separator` ("Space or Return", "Space, Return").
QString keyNames(const Command& command, const QString& separator, const QString& last);
QString screenName(Screen screen);
// The score card's key page: each screen's keys and what they do.
QString cardText();

}  // namespace marroway::Keys
