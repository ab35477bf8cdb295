// The small interfaces through which the game reaches the platform. The shell
// implements them with Qt; VirtualPlatform implements them for tests and tools.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/RandomSource.h"  // the random source port is the mathematics' own
#include "platform/Message.h"
#include "platform/Sound.h"
#include "platform/StoreResult.h"

namespace marroway {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A monotonic high-resolution counter.
class Counter {
  public:
    virtual ~Counter() = default;
    // Ticks per second; false when the platform has no such counter.
    virtual bool queryFrequency(int64_t& ticksPerSecond) = 0;
    virtual int64_t queryCounter() = 0;
};

// The wall clock as seconds since midnight, in single precision.
class DayClock {
  public:
    virtual ~DayClock() = default;
    virtual float secondsOfDay() = 0;
};

// "Let pending events run" from inside a handler.
class EventPump {
  public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // A busy-waiter says when its wait on the counter ends. A real event loop
    // ignores this; a virtual one jumps its clock there instead of stepping.
    virtual void expectWakeAt(int64_t /*counterValue*/) {}
    // The counter value from which something besides the caller's own wait
    // may fall due. Virtual time knows it, so a waiter whose next moments
    // change nothing that anything else could see may take them at once; a
    // real event loop cannot know, and answers that nothing is quiet.
    virtual int64_t quietUntil() { return std::numeric_limits<int64_t>::min(); }
};

// One timer of a screen. It repeats until disarmed; one-shot timers disarm
// themselves in their handlers. Arming an armed timer does not restart it.
class ScreenTimer {
  public:
    virtual ~ScreenTimer() = default;
    virtual void arm() = 0;
    virtual void disarm() = 0;
    virtual bool isArmed() const = 0;
    // Runs the handler once as soon as pending events have run, armed or
    // not, without moving the timer's own firings. A timer queue that only
    // runs what is due may ignore it.
    virtual void fireSoon() {}
    // Tells when a firing would change nothing. A real timer may then stop
    // waking up until recheck() (or any other firing) says that may have
    // changed, and resumes on its own grid of firings.
    virtual void setIdleWhen(std::function<bool()> /*nothingToDo*/) {}
    virtual void recheck() {}
};

class TimerFactory {
  public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<ScreenTimer> create(int intervalMs, std::function<void()> onFire) = 0;
};

// An off-screen copy of one symbol picture, owned by a reel entry.
struct SymbolImage {
    int handle = 0;
    int width = 0;
    int height = 0;
};

// The reel window: picture slices, scrolling, and the pen drawing of the
// winning lines and scatter frames.
class ReelSurface {
  public:
    virtual ~ReelSurface() = default;
    virtual SymbolImage makeSymbolImage(int16_t symbol) = 0;
    virtual void releaseImage(int handle) = 0;
    // Copies a rectangle of an image onto the surface at (dx, dy).
    virtual void copyImage(int handle, int sx, int sy, int w, int h, int dx, int dy) = 0;
    // Copies a rectangle of the surface onto itself at (dx, dy).
    virtual void copyWithin(int sx, int sy, int w, int h, int dx, int dy) = 0;
    virtual void setDrawWidth(int pixels) = 0;
    virtual int drawWidth() const = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    // Outline of the box with corners (x1, y1) and (x2, y2).
    virtual void drawBox(int x1, int y1, int x2, int y2, Rgb colour) = 0;
    // True for a surface that keeps nothing it is given (the tools' surface):
    // the reels then move their positions without copying pictures.
    virtual bool discardsDrawing() const { return false; }
};

// Plays a sound asynchronously. A sound the platform cannot play is not an error.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(Sound sound) = 0;
    // False when the sound's file is missing or cannot be played (play() then plays nothing).
    virtual bool canPlay(Sound /*sound*/) const { return true; }
    // The platform's default alert sound.
    virtual void alert() {}
    // The loudness of the sounds from now on: 0 (silent) to 100 (full).
    virtual void setVolume(int /*percent*/) {}
};

// Persistent per-user text values addressed by application, section and key.
// Every operation answers why it failed (see StoreResult.h); a failed
// operation leaves the stored values as they were.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // False for a store that lives only as long as the game (the simulator's):
    // nothing would ever restore a saved game from it, so none is written.
    virtual bool keepsSavedGame() const { return true; }
    // The key's text; an empty optional when the key is absent.
    virtual StoreResult<std::optional<std::string>> read(std::string_view app, std::string_view section,
                                                         std::string_view key) = 0;

    // Makes the key's new text from its current text (empty when absent), or
    // refuses with an error, which update then answers without writing.
    using Change = std::function<StoreResult<std::string>(const std::optional<std::string>& current)>;
    // Reads the key, asks change for its new text and writes that, with no
    // other writer coming between the read and the write. Answers the text
    // now stored.
    virtual StoreResult<std::string> update(std::string_view app, std::string_view section,
                                            std::string_view key, const Change& change) = 0;

    // One key's new text in an updateMany.
    struct KeyWrite {
        std::string section, key, value;
    };
    // The current text of a key of the application being updated (empty when absent).
    using Lookup = std::function<std::optional<std::string>(std::string_view section, std::string_view key)>;
    // Makes the new texts of any number of keys from the current ones, or refuses with an error.
    using ChangeMany = std::function<StoreResult<std::vector<KeyWrite>>(const Lookup& current)>;
    // Reads the application's keys, asks change for new texts and writes them
    // all at once, with no other writer in between: after a crash either all
    // of them are stored or none is.
    virtual StoreResult<> updateMany(std::string_view app, const ChangeMany& change) = 0;
    // Moves the lines of a group that cannot be read (a hand edit gone wrong,
    // a bad disk block) into a group of their own, asideSection(section),
    // where a person can read them and the game never does; the group then
    // reads without them and the file takes writes again. Answers how many
    // lines were moved. A store that holds no damaged lines moves none.
    virtual StoreResult<int> setAsideDamagedLines(std::string_view /*app*/, std::string_view /*section*/) {
        return 0;
    }
    static std::string asideSection(std::string_view section) { return std::string(section) + "-damaged"; }
    // Whether the application's values can be written now (the folder takes
    // new files, the disk has room); checked at start, before anything else.
    virtual StoreResult<> checkWritable(std::string_view /*app*/) { return {}; }
    // Where the application's values are kept, for messages ("" when nowhere in particular).
    virtual std::string location(std::string_view /*app*/) const { return {}; }

    // Stores the text whatever the key held.
    StoreResult<> write(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view value);
};

// Reads a stored whole number; an absent key reads as 0 (see storedWhole).
StoreResult<int32_t> readStoredWhole(SettingsStore& store, std::string_view app, std::string_view section,
                                     std::string_view key);

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Each box shows a message and its title (platform/Message.h): the
    // platform says them in the player's language.
    // Shows the message with an OK button and ends the program when it is
    // closed. Must not return (the virtual one throws FatalStop).
    virtual void showFatal(const Message& text, const Message& title) = 0;
    // An information or error message with an OK button; returns when closed.
    virtual void showMessage(const Message& text, const Message& title) = 0;
    // The same with the warning icon: something is wrong and the player can act.
    virtual void showWarning(const Message& text, const Message& title) { showMessage(text, title); }
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const Message& text, const Message& title) = 0;
    // A warning that offers Retry and Quit; true for Retry. It returns only
    // once the player has chosen.
    virtual bool askRetryOrQuit(const Message& text, const Message& title) = 0;
    // A question with three answers on buttons of these captions; answers
    // the index of the one chosen (0, 1 or 2). The first is the default, and
    // Escape or the close button chooses it. Returns only once the player has chosen.
    virtual int askThreeWay(const Message& text, const Message& title,
                            const std::array<Message, 3>& buttons) = 0;
};

// Shows a fatal message through the boxes and never returns.
[[noreturn]] void fatalStop(MessageBoxes* boxes, const Message& text, const Message& title);

// Everything the game reaches the platform through.
struct Ports {
    Counter& counter;
    DayClock& clock;
    EventPump& events;
    TimerFactory& timers;
    ReelSurface& surface;
    SoundPlayer& sound;
    SettingsStore& settings;
    RandomSource& random;
    MessageBoxes& boxes;
};

}  // namespace marroway
