// The English of every message the game tells the player, in the order of
// MessageId; the desktop game shows each through Qt Linguist's translations.
#include "platform/Message.h"

#include <array>
#include <cctype>

#include "math/Translatable.h"

namespace marroway {

namespace {
// Builds the English text of a message from a table of templates and the message's own arguments.
// A message is a tree: english() first turns each argument into text by calling itself, then looks
// up the template by id and lets fillIn() put the finished texts in. The table is indexed by the
// number of the MessageId, so an entry must be added, moved or removed in the enum and here
// together. A text left out in the middle would shift the later ones onto the wrong messages, and
// the compiler rejects only a surplus, not a shortage.
constexpr std::array<const char*, static_cast<size_t>(MessageId::Count)> kEnglish = {
    "%1",  // Text
    "%1",  // Caption
    MARROWAY_TRANSLATABLE("Message", "Marroway"),
    MARROWAY_TRANSLATABLE("Message", "Problem Encountered"),
    MARROWAY_TRANSLATABLE("Message", "Unknown operation %1"),
    MARROWAY_TRANSLATABLE("Message", "Do you want to quit Marroway?"),
    MARROWAY_TRANSLATABLE("Message", "%1: %2.\n\n%3"),
    MARROWAY_TRANSLATABLE("Message",
                          "The option holds until the game closes, but it could not be kept: %1.\n\n%2"),
    MARROWAY_TRANSLATABLE("Message", "Cannot add %1 credits: the credits would go beyond %2."),
    MARROWAY_TRANSLATABLE("Message", "Cannot add %1 credits: the Credits In meter would go beyond %2."),
    MARROWAY_TRANSLATABLE("Message", "Cannot take out the credits: credits and win together go beyond %1."),
    MARROWAY_TRANSLATABLE("Message", "Cannot take out the credits: the meters would go beyond %1."),
    MARROWAY_TRANSLATABLE("Message", "taking out Credits to the amount of %1"),
    MARROWAY_TRANSLATABLE("Message",
                          "The game type cannot change during a double-up. Finish the double-up first."),
    MARROWAY_TRANSLATABLE(
        "Message",
        "Take out the credits before choosing a game type: the %1 credits and the win would be lost."),
    MARROWAY_TRANSLATABLE("Message",
                          "The game cannot keep its books: %1.\n\n%2 Then choose Retry. Quit ends the game "
                          "now; nothing is lost."),
    MARROWAY_TRANSLATABLE("Message", "Some options could not be read and are as at first: %1."),
    MARROWAY_TRANSLATABLE("Message",
                          "The sound setting holds until the game closes, but could not be kept: %1.\n\n%2"),
    MARROWAY_TRANSLATABLE("Message", "No game can start: %1.\n\n%2 Then play again."),
    MARROWAY_TRANSLATABLE("Message", "The win of %1 cannot be collected: the credits would go beyond %2."),
    MARROWAY_TRANSLATABLE(
        "Message",
        "The Played figure is full. Choose the game type again in the menu to restart the statistics."),
    MARROWAY_TRANSLATABLE(
        "Message",
        "The game's result could not be recorded: %1.\n\nTo go on, %2 Then choose Retry. Quit ends the game "
        "now and loses nothing: the next start finishes this game from the stops it drew."),
    MARROWAY_TRANSLATABLE("Message", "The double-up does not start"),
    MARROWAY_TRANSLATABLE("Message", "The game does not start"),
    MARROWAY_TRANSLATABLE("Message", "No game starts"),
    MARROWAY_TRANSLATABLE("Message", "The double-up's result is not paid yet"),
    MARROWAY_TRANSLATABLE("Message", "The card is not dealt"),
    MARROWAY_TRANSLATABLE("Message", "The credits are not added"),
    MARROWAY_TRANSLATABLE("Message", "The credits are not taken out"),
    MARROWAY_TRANSLATABLE("Message", "The game type does not change"),
    MARROWAY_TRANSLATABLE("Message", "This game could not be counted"),
    MARROWAY_TRANSLATABLE("Message", "What could not be read was not set aside"),
    MARROWAY_TRANSLATABLE("Message", "%1 free games to go"),
    MARROWAY_TRANSLATABLE("Message", "1 free game to go"),
    MARROWAY_TRANSLATABLE("Message", "Playing last free game"),
    MARROWAY_TRANSLATABLE("Message", "%1 won in free games"),
    MARROWAY_TRANSLATABLE("Message", "%1 - %2"),
    MARROWAY_TRANSLATABLE("Message", "The %1 substitutes for all symbols except the %2."),
    MARROWAY_TRANSLATABLE("Message",
                          "Prizes are doubled when a substitution occurs in a winning combination."),
    MARROWAY_TRANSLATABLE("Message", "Only the highest win is paid on each pay line."),
    MARROWAY_TRANSLATABLE("Message", "%1 free games are won with 3, 4 or 5 %2 anywhere."),
    MARROWAY_TRANSLATABLE("Message", "All prizes are tripled during the free games."),
    MARROWAY_TRANSLATABLE("Message", "Free games can be won again during the feature."),
    MARROWAY_TRANSLATABLE("Message",
                          "The bet and the lines played stay those of the game that started the feature."),
    MARROWAY_TRANSLATABLE("Message", "No game played yet"),
    MARROWAY_TRANSLATABLE("Message", "Game %1 of %2 (newest first)"),
    "%1%2",  // Joined
    MARROWAY_TRANSLATABLE("Message", "%1."),
    MARROWAY_TRANSLATABLE("Message", " (line %1: %2)"),
    MARROWAY_TRANSLATABLE("Message", "No game can start and no credits can move: %1\n\n%2"),
    MARROWAY_TRANSLATABLE(
        "Message",
        "The saved game in %1 could not be read%2. It was kept in the file's [%3] group for you to look at."),
    MARROWAY_TRANSLATABLE("Message", "The saved game is missing from %1."),
    MARROWAY_TRANSLATABLE(
        "Message",
        "\n\nThe balance of %1 credits was restored from the meters (credits in - out - played + won). What "
        "the meters do not hold could not be restored: a win not yet collected, free games still to play, a "
        "game in flight or a double-up, if there was one."),
    MARROWAY_TRANSLATABLE("Message",
                          " The last ten games, if there were any, were kept in the file's [%1] group."),
    MARROWAY_TRANSLATABLE("Message",
                          "%1The last ten games in %2 could not be read%3. They were moved to the file's "
                          "[%4] group for you to look at, and the game recall starts afresh."),
    "%1",  // LowerFirst
    MARROWAY_TRANSLATABLE("Message", "the store"),
    MARROWAY_TRANSLATABLE("Message", "the game's settings file"),
    MARROWAY_TRANSLATABLE("Message", "%1: "),
    MARROWAY_TRANSLATABLE("Message", " (%1)"),
    MARROWAY_TRANSLATABLE("Message", " at line %1"),
    MARROWAY_TRANSLATABLE("Message", ", in its [%1] group"),
    MARROWAY_TRANSLATABLE("Message", "%1%2 cannot be read%3"),
    MARROWAY_TRANSLATABLE("Message", "%1%2 is damaged%3%4%5; it was left as it is"),
    MARROWAY_TRANSLATABLE("Message", "%1%2 could not be written: %3%4"),
    MARROWAY_TRANSLATABLE("Message", "%1holds \"%2\", which is not a whole number; it was left as it is"),
    MARROWAY_TRANSLATABLE("Message",
                          "%1holds %2, which is too large for a 32-bit number; it was left as it is"),
    MARROWAY_TRANSLATABLE("Message", "%1%2 would leave the range 0 to 2147483647; nothing was written"),
    MARROWAY_TRANSLATABLE("Message", "%1%2 could not be used%3"),
    MARROWAY_TRANSLATABLE("Message", "cannot be read"),
    MARROWAY_TRANSLATABLE("Message", "is damaged"),
    MARROWAY_TRANSLATABLE("Message", "the disk is full"),
    MARROWAY_TRANSLATABLE("Message", "it is read-only"),
    MARROWAY_TRANSLATABLE("Message", "a folder stands in its place"),
    MARROWAY_TRANSLATABLE("Message", "another program holds its lock"),
    MARROWAY_TRANSLATABLE("Message", "another copy of the game has changed it"),
    MARROWAY_TRANSLATABLE("Message", "it was removed or replaced while the game ran"),
    MARROWAY_TRANSLATABLE("Message", "not a whole number"),
    MARROWAY_TRANSLATABLE("Message", "too large for a 32-bit number"),
    MARROWAY_TRANSLATABLE("Message", "would leave the 32-bit range"),
    MARROWAY_TRANSLATABLE("Message", "failed"),
    MARROWAY_TRANSLATABLE("Message", "Make sure %1 is a file you may read."),
    MARROWAY_TRANSLATABLE(
        "Message",
        "Open %1 in a text editor and correct or remove line %2, or put back a copy of the file you kept."),
    MARROWAY_TRANSLATABLE("Message",
                          "Open %1 in a text editor and put back or correct %2 in its [%3] group, or put "
                          "back a copy of the file you kept."),
    MARROWAY_TRANSLATABLE(
        "Message", "Open %1 in a text editor and correct %2, or put back a copy of the file you kept."),
    MARROWAY_TRANSLATABLE("Message", "the damaged value"),
    MARROWAY_TRANSLATABLE("Message", "the value of %1"),
    MARROWAY_TRANSLATABLE("Message", "Open %1 in a text editor and correct the value of %2."),
    MARROWAY_TRANSLATABLE("Message", "the key"),
    MARROWAY_TRANSLATABLE("Message", "Free some space on the disk that holds %1."),
    MARROWAY_TRANSLATABLE("Message", "Make %1 and %2 writable for you."),
    MARROWAY_TRANSLATABLE("Message", "Move away the folder that stands in the place of %1."),
    MARROWAY_TRANSLATABLE("Message", "Close the other program that holds %1."),
    MARROWAY_TRANSLATABLE("Message",
                          "Close the other copy of the game that uses %1, then start this one again: it goes "
                          "on from what is stored."),
    MARROWAY_TRANSLATABLE(
        "Message", "Put %1 back where it was, or start the game again to go on from what is there now."),
    MARROWAY_TRANSLATABLE("Message", "Take out credits before adding more."),
    MARROWAY_TRANSLATABLE("Message", "Make sure %1 can be read and written in %2."),
    MARROWAY_TRANSLATABLE(
        "Message",
        "The session's figures could not be read (%1). A new session begins; the game itself is as it was."),
    MARROWAY_TRANSLATABLE("Message", "Session: %1 played, %2 games\nAdded %3, taken out %4, result %5"),
    MARROWAY_TRANSLATABLE("Message", "Reality Check"),
    MARROWAY_TRANSLATABLE(
        "Message",
        "You have played for %1 (hours:minutes) in this session: %2 games, with a result of %3 "
        "credits.\n\nDo you want to continue?"),
    MARROWAY_TRANSLATABLE("Message", "Continue"),
    MARROWAY_TRANSLATABLE("Message", "Take Out Credits"),
    MARROWAY_TRANSLATABLE("Message", "Quit"),
};
}  // namespace

// The view points at a string literal, so it stays valid as long as the program runs and the
// caller need not copy it.
std::string_view englishTemplate(MessageId id) {
    // at() checks the index, so MessageId::Count or a number beyond it throws std::out_of_range
    // instead of reading past the table.
    return kEnglish.at(static_cast<size_t>(id));
}

// Walks the template once and writes to a separate string, so an argument that itself contains
// "%2", such as a file name, comes out unchanged. "Game %1 of %2 (newest first)" with "3" and "10"
// becomes "Game 3 of 10 (newest first)".
std::string fillIn(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    // The template's length is only a starting size; the string grows when the arguments are
    // longer than their placeholders.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The length test must come before text[i + 1] is read, so a '%' at the very end is copied
        // as it is. So is a '%' before anything but 1 to 9: in "%%1" the first '%' stays and the
        // "%1" after it is filled. Only one digit is read, so "%10" means the first argument
        // followed by "0".
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // Placeholders count from 1 and the vector from 0: "%1" takes args[0] and "%9" takes
            // args[8].
            const auto n = static_cast<size_t>(text[i + 1] - '1');
            // A placeholder without an argument vanishes and raises no error: "Unknown operation
            // %1" with no arguments ends after "operation ". Arguments that no placeholder names
            // are ignored in the same way.
            if (n < args.size()) out += args[n];
            // Steps onto the digit, and the loop's own increment then passes it. Without this the
            // digit would be copied after the argument, and "Game 3" would read "Game 31".
            ++i;
            continue;
        }
        // Everything else is copied byte by byte. UTF-8 characters of several bytes survive this,
        // since none of their bytes can equal '%'.
        out += c;
    }
    return out;
}

// Works from the innermost message outwards. LowerFirst holding RemedyDiskFull, which holds the
// plain text "game.ini", first gives "game.ini", then "Free some space on the disk that holds
// game.ini.", and last the same sentence beginning with a small "free". The recursion ends because
// a message owns its arguments by value and so cannot contain itself.
std::string english(const Message& message) {
    // These two carry their words in `text` and normally have no arguments, so their "%1" template
    // would come out empty if they went through fillIn(). Returning here also keeps any "%1"
    // inside such a text as it stands. For every other id `text` is ignored and only the arguments
    // count.
    if (message.id == MessageId::Text || message.id == MessageId::Caption) return message.text;
    std::vector<std::string> args;
    args.reserve(message.args.size());
    // The order must be kept, because the position in args decides which placeholder a text fills.
    // An argument that comes out empty still takes its place, so the ones after it do not move up.
    for (const Message& a : message.args) args.push_back(english(a));
    std::string text = fillIn(englishTemplate(message.id), args);
    // The letter can only be changed after filling, since the template of LowerFirst is just "%1"
    // and its first letter comes from the argument. The empty test guards text[0] when that
    // argument is missing or empty. The cast to unsigned char is needed because std::tolower is
    // undefined for negative values, which a plain char can hold for bytes outside ASCII. Only the
    // first byte is changed; names and capitals later in the sentence stay.
    if (message.id == MessageId::LowerFirst && !text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace marroway
