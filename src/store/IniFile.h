// One settings file in the INI form that QSettings reads and writes, parsed
// line by line and edited in place: a line the store does not change is
// written back byte for byte, comments and values of other types included.
//
// A line that is neither blank, a comment, a [section] nor name=value, a
// value whose quotes or escapes do not close, text that is not UTF-8 or a
// zero byte is a damaged line of its group: kept as written, it gives no
// value, and damage() names it. What leaves no group whole (a [section]
// without its ']', a last line without a line end: a file cut off) makes
// parse answer the line and the reason instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace marroway {

class IniFile {
  public:
    struct Problem {
        int line = 0;  // 1-based
        std::string reason;
        std::string section;  // the group of a damaged line, as the store spells it
    };

    static std::variant<IniFile, Problem> parse(std::string_view bytes);

    // Section and key names are given as the store spells them (letters,
    // digits and "_.-%"); a section named "General" is kept apart from the
    // keys outside any section, as QSettings does.
    //
    // The key's text; empty when absent. A value of another type in Qt's form
    // ("@Rect(1 2 3 4)") is answered as written, so that it reads as no number.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's line, or adds one at the end of its section (adding
    // the section at the end of the file when it has none).
    void set(std::string_view section, std::string_view key, std::string_view text);
    std::string bytes() const;

    // The first damaged line of the group, or of the whole file.
    std::optional<Problem> damage(std::string_view section) const;
    std::optional<Problem> firstDamage() const;
    // Moves the group's damaged lines, as written, into the group `aside` as
    // "Line<n>" (n: its line in the file when moved). Answers how many.
    int setAside(std::string_view section, std::string_view aside);

    // The value as QSettings writes it: quoted when it has blanks at either
    // end or one of ",;=", backslash escapes, "@" doubled at the start.
    static std::string encodeValue(std::string_view text);
    // Whether the text is UTF-8 without zero bytes, as every value in a file must be.
    static bool isText(std::string_view text);

  private:
    enum class Kind { Blank, Comment, Section, Entry, Damaged };
    struct Line {
        Kind kind = Kind::Blank;
        std::string text;  // the line as written, without its end
        std::string end;   // "\n" or "\r\n"
        std::string section;
        std::string key;
        std::string value;  // for a damaged line: why it cannot be read
        int number = 0;     // its line in the file as read (0: added since)
    };
    int find(std::string_view section, std::string_view key) const;

    std::string bom_;
    std::vector<Line> lines_;
};

}  // namespace marroway
