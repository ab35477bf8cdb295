// A text the game tells the player in a message box: which message it is and
// what fills it (numbers, file names, other messages), never a finished
// sentence. The desktop game shows it in the player's language; the English
// of every message is kept in one table here (Message.cpp), which the tests
// and the tools read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marroway {

enum class MessageId {
    Text,     // no message of its own: a text shown as it is (a file's name, a figure)
    Caption,  // one of the game's captions (kCaptionContext), by its English
    GameTitle,
    ProblemTitle,
    UnknownOperation,
    QuitQuestion,
    StoreProblem,
    OptionNotKept,
    CannotAddCreditsBeyond,
    CannotAddMeterBeyond,
    CannotTakeOutBeyond,
    CannotTakeOutMetersBeyond,
    TakeOutQuestion,
    NoGameTypeInDoubleUp,
    TakeOutBeforeGameType,
    BooksNotKept,
    OptionsNotRead,
    SoundNotKept,
    NoGameCanStart,
    WinNotCollected,
    PlayedFull,
    ResultNotRecorded,
    DoubleUpDoesNotStart,
    GameDoesNotStart,
    NoGameStarts,
    DoubleUpNotPaid,
    CardNotDealt,
    CreditsNotAdded,
    CreditsNotTakenOut,
    GameTypeDoesNotChange,
    GameNotCounted,
    NotSetAside,
    // The free-games line on the main screen.
    FreeGamesToGo,
    OneFreeGameToGo,
    LastFreeGame,
    WonInFreeGames,
    AndWonInFreeGames,
    // The score card's rules.
    RuleWild,
    RuleDoubled,
    RuleHighest,
    RuleFreeGames,
    RuleTripled,
    RuleAgain,
    RuleSameBet,
    // The game recall's place.
    NoGamePlayedYet,
    GameOfNewestFirst,
    // The saved game read back after a restart.
    Joined,
    WithStop,
    WhyLine,
    RecoveryStopped,
    SavedGameUnreadable,
    SavedGameMissing,
    BalanceRestored,
    RecallKeptAside,
    RecallUnreadable,
    // What the store says went wrong, and what to do about it.
    LowerFirst,  // the message in it with its first letter small, to go on a sentence
    TheStore,
    TheSettingsFile,
    KeyPrefix,
    Because,
    AtLine,
    InGroup,
    ErrorUnreadable,
    ErrorDamaged,
    ErrorNotWritten,
    ErrorNotWhole,
    ErrorTooLarge,
    ErrorOutOfRange,
    ErrorNotUsed,
    KindUnreadable,
    KindDamaged,
    KindDiskFull,
    KindReadOnly,
    KindFolderInPlace,
    KindBusy,
    KindChangedElsewhere,
    KindVanished,
    KindNotWhole,
    KindTooLarge,
    KindOutOfRange,
    KindFailed,
    RemedyUnreadable,
    RemedyDamagedLine,
    RemedyDamagedKey,
    RemedyDamagedValue,
    TheDamagedValue,
    TheValueOf,
    RemedyCorrectValue,
    TheKey,
    RemedyDiskFull,
    RemedyReadOnly,
    RemedyFolderInPlace,
    RemedyBusy,
    RemedyChangedElsewhere,
    RemedyVanished,
    RemedyOutOfRange,
    RemedyFailed,
    // The player's session and its reality check.
    SessionNotRead,
    SessionSummary,
    RealityCheckTitle,
    RealityCheck,
    RealityContinue,
    RealityTakeOut,
    RealityQuit,
    Count
};

struct Message {
    MessageId id = MessageId::Text;
    std::string text;           // MessageId::Text only: the text itself
    std::vector<Message> args;  // what fills %1, %2, ... of the message's text

    Message() = default;
    Message(MessageId i, std::vector<Message> a = {})
        : id(i), args(std::move(a)) {}  // NOLINT: a message is its id
    // A text shown as it is, in any language.
    static Message plain(std::string t) {
        Message m;
        m.text = std::move(t);
        return m;
    }
    static Message number(int64_t n) { return plain(std::to_string(n)); }
    // One of the game's captions, marked MARROWAY_TRANSLATABLE("Caption", ...) where it is written.
    static Message caption(std::string_view english) {
        Message m(MessageId::Caption);
        m.text = std::string(english);
        return m;
    }
    bool empty() const { return id == MessageId::Text && text.empty(); }
    bool operator==(const Message&) const = default;
};

// The English text of a message id, with %1 ... %9 where its arguments go; the
// context all message texts are translated in.
std::string_view englishTemplate(MessageId id);
inline constexpr const char* kMessageContext = "Message";
inline constexpr const char* kCaptionContext = "Caption";

// Puts the arguments into a message text in one pass: "%n" takes the n-th
// (1 to 9), "%%" is not special; the texts put in are not looked at again.
std::string fillIn(std::string_view text, const std::vector<std::string>& args);

// The message in English, as the tests and tools read it.
std::string english(const Message& message);

}  // namespace marroway
