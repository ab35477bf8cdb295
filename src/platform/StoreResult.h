// What a settings-store operation answers: its value, or why it failed, and
// the one reading rule for stored whole numbers.
//
// Nothing stored is lost silently. An operation that cannot be carried out
// changes nothing and answers a StoreError that says why (the file and line of
// a damaged file, a full disk, a read-only file, a folder in the file's place,
// books another copy of the game changed, a file or folder gone, a value that
// is not a whole number or does not fit in 32 bits); the caller decides how to
// tell the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/Message.h"

namespace marroway {

struct StoreError {
    enum class Kind {
        Unreadable,        // the file exists but cannot be read
        Damaged,           // the file holds text the store cannot fully understand
        DiskFull,          // no room to write the file
        ReadOnly,          // the file, its folder or the file system does not take writes
        FolderInPlace,     // a folder stands where the file should be
        Busy,              // another program holds the file's lock and does not let go
        ChangedElsewhere,  // another copy of the game wrote the file since this one last did
        Vanished,          // the file or its folder was removed or replaced while the game ran
        NotWhole,          // the stored value is not a whole number
        TooLarge,          // the stored number lies outside the 32-bit range
        OutOfRange,        // the new value would leave the 32-bit range
        Failed,            // anything else; detail holds the system's reason
    };
    Kind kind = Kind::Failed;
    std::string key;        // the key concerned, when there is one
    std::string file;       // the file concerned, when there is one
    int line = 0;           // the first line of a damaged file that could not be understood (1-based)
    std::string detail;     // what was found: the stored text, the system's reason
    std::string section{};  // the group of a damaged line or key, when known

    // The folder that holds `file` ("" without a file).
    std::string folder() const;

    // One sentence for the player, e.g. "CredIn: /home/p/.config/Marroway/Marroway.ini
    // is damaged at line 4 (no '=' in "CredPl"); it was left as it is".
    std::string message() const;
    // The kind in a few words: "the disk is full", "a folder stands in its place".
    static std::string_view describe(Kind kind);
    // What the player can do about it, naming the file or its folder: "Free
    // some space on the disk that holds /home/p/.config/Marroway/, then ...".
    std::string remedy() const;
    // The same two as messages, for the player's language (message() and
    // remedy() are their English). toDo(true) starts with a small letter.
    Message said() const;
    Message toDo(bool lowerFirst = false) const;
};

// The value of a successful operation, or why it failed.
template <typename T = std::monostate>
class [[nodiscard]] StoreResult {
  public:
    StoreResult() requires std::is_same_v<T, std::monostate>
    = default;
    StoreResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    StoreResult(StoreError error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return std::get<0>(v_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    // The value, or the fallback when the operation failed.
    T value_or(T fallback) const { return ok() ? value() : fallback; }
    // Only when !ok().
    const StoreError& error() const { return std::get<1>(v_); }

  private:
    std::variant<T, StoreError> v_;
};

// Reads stored text as a whole number: blanks around an optional sign and
// digits; blank text reads as 0, and so does an absent value. Anything else
// ("12x", "1.5", "@Rect(1 2 3 4)") is NotWhole and a number outside the
// signed 32-bit range is TooLarge, each with the text in the error's detail.
StoreResult<int32_t> storedWhole(const std::optional<std::string>& text, std::string_view key);

}  // namespace marroway
