// Reading and editing a settings file in QSettings' INI form.
#include "store/IniFile.h"

#include <cstdint>

namespace marroway {

namespace {

// The UTF-8 byte order mark. parse takes it off before reading lines, and bytes() puts it back if
// it was there.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A carriage return is not blank here, so trim cannot hide a stray one from parse's check.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    // The result is a view into the caller's text, so that text must outlive it. Text made of
    // blanks alone gives an empty view.
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z only, whatever the locale; other bytes must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes at most three bytes, so `cp` must not exceed 0xFFFF. The callers keep to that with two or
// four hex digits or a check on the unit. For example, 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t utf8Length(std::string_view s, size_t i) {
    // char may be signed, in which case bytes from 0x80 up would be negative and the range tests
    // below would fail.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    uint32_t cp = 0;
    // C0 and C1 are left out because they could only begin an overlong form of a character below
    // 0x80. That is why the overlong test below needs no case for two bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and this also keeps the loop below
    // inside `s`.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // E0 80 80 has the right shape but decodes to 0, which needs one byte, so it is refused.
    // Surrogates and values above 0x10FFFF are refused too.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}

bool isUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8Length(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// A key or section name as QSettings writes it: "%" becomes "%25", "/" a backslash.
std::string fileName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-' || c == '.') {
            out += ch;
        } else if (c == '/') {
            // A backslash in the name itself falls to the last branch and becomes "%5C", so a bare
            // backslash in the file can only stand for "/".
            out += '\\';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string fileSection(std::string_view name) {
    // QSettings keeps "[General]" for keys outside any section.
    return equalsNoCase(name, "general") ? "%" + std::string(name) : fileName(name);
}

// The name QSettings reads from a key or section as written.
std::string readName(std::string_view written) {
    std::string out;
    for (size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\\') {
            out += '/';
            continue;
        }
        // Four hex digits must follow, so "%U20AC" gives the euro sign. If one is not hex, the
        // text falls through and the "%" is kept as it stands, since "U" fails the two-digit test
        // as well.
        if (c == '%' && i + 5 < written.size() && written[i + 1] == 'U') {
            uint32_t cp = 0;
            bool hex = true;
            for (size_t k = 2; k < 6; ++k) {
                const int d = hexDigit(written[i + k]);
                hex = hex && d >= 0;
                // A bad digit counts as 0 only to keep the sum defined; `hex` is false by then and
                // the sum is dropped.
                cp = cp * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
            }
            if (hex) {
                appendUtf8(out, cp);
                // Together with the loop's own step this passes all six characters.
                i += 5;
                continue;
            }
        }
        // "%25" gives 2 * 16 + 5 = 37, which is "%". The result is not scanned again, so "%2541"
        // reads as "%41".
        if (c == '%' && i + 2 < written.size() && hexDigit(written[i + 1]) >= 0 &&
            hexDigit(written[i + 2]) >= 0) {
            appendUtf8(out, static_cast<uint32_t>(hexDigit(written[i + 1]) * 16 + hexDigit(written[i + 2])));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::string readSection(std::string_view written) {
    // The empty name is also what parse starts with, so keys under "[General]" and keys above the
    // first header share one section.
    if (equalsNoCase(written, "general")) return {};  // keys outside any section
    // Undoes fileSection: a section really named "General" stands in the file as "[%General]", and
    // its own spelling is kept.
    if (equalsNoCase(written, "%general")) return std::string(written.substr(1));
    return readName(written);
}

// Decodes a value as QSettings writes it; empty, with the reason, when it cannot.
std::optional<std::string> decodeValue(std::string_view raw, std::string& reason) {
    const std::string_view s = trim(raw);
    // Another type in Qt's form, unquoted: kept as written.
    if (!s.empty() && s[0] == '@' && (s.size() < 2 || s[1] != '@')) return std::string(s);

    // Shared by the loops below and `escape`, which moves it past whatever it consumes.
    size_t i = 0;
    // One backslash escape, i just after the backslash; false with the reason when unknown.
    auto escape = [&](std::string& to) {
        if (i >= s.size()) {
            reason = "a backslash at the end of the line";
            return false;
        }
        const char c = s[i++];
        // The two strings run in parallel: the letter at position k in the first means the
        // character at position k in the second. They must keep the same length and order.
        constexpr std::string_view kNamed = "abfnrtv\"'?\\", kMeant = "\a\b\f\n\r\t\v\"'?\\";
        if (const size_t k = kNamed.find(c); k != std::string_view::npos) {
            to += kMeant[k];
            return true;
        }
        uint32_t unit = 0;
        size_t digits = 0;
        if (c == 'x') {
            // Takes as many hex digits as follow, so "\x41b" is the single unit 0x41B, not "A" and
            // "b". Stopping once the unit passes 0xFFFF keeps it from overflowing; the check below
            // then refuses it.
            for (; i < s.size() && hexDigit(s[i]) >= 0 && unit <= 0xFFFF; ++i, ++digits)
                unit = unit * 16 + static_cast<uint32_t>(hexDigit(s[i]));
        } else if (c >= '0' && c <= '7') {
            // The first octal digit has already been consumed, so step back to count it: "\101"
            // gives 65, "A".
            for (--i; i < s.size() && s[i] >= '0' && s[i] <= '7' && unit <= 0xFFFF; ++i, ++digits)
                unit = unit * 8 + static_cast<uint32_t>(s[i] - '0');
        } else {
            reason = std::string("an unknown escape \\") + c;
            return false;
        }
        // No digits means "\x" with nothing hexadecimal after it. A surrogate has no UTF-8 form of
        // its own, so it is refused as well.
        if (digits == 0 || unit > 0xFFFF || (unit >= 0xD800 && unit <= 0xDFFF)) {
            reason = "an escape that is no character";
            return false;
        }
        appendUtf8(to, unit);
        return true;
    };

    std::string out;
    if (!s.empty() && s[0] == '"') {
        for (i = 1;;) {
            if (i >= s.size()) {
                reason = "a quoted value is not closed";
                return std::nullopt;
            }
            const char c = s[i++];
            // An escaped quote does not get here, because `escape` consumes it together with its
            // backslash.
            if (c == '"') break;
            if (c != '\\')
                out += c;
            else if (!escape(out))
                return std::nullopt;
        }
        // Only blanks or a comment may follow the closing quote.
        const std::string_view rest = trim(s.substr(i));
        if (!rest.empty() && rest[0] != ';') {
            reason = "text after the closing quote";
            return std::nullopt;
        }
    } else {
        // Unquoted: a comma separates the items of a list, a semicolon starts a comment.
        std::string item;
        while (i < s.size()) {
            const char c = s[i++];
            if (c == ';') break;
            if (c == '"') {
                reason = "a quote inside a value without quotes";
                return std::nullopt;
            }
            if (c == ',') {
                // Blanks around each item go but the comma stays, so "1 , 2" is read as "1,2".
                out += trim(item);
                out += ',';
                item.clear();
            } else if (c != '\\') {
                item += c;
            } else if (!escape(item)) {
                return std::nullopt;
            }
        }
        // The last item has no comma after it. A value without commas is a single item and comes
        // only from here.
        out += trim(item);
    }
    // A doubled "@" at the start stands for one literal "@", as encodeValue writes it: "@@x" is
    // read as "@x".
    if (out.size() >= 2 && out[0] == '@' && out[1] == '@') return out.substr(1);
    if (!out.empty() && out[0] == '@') return std::string(s);  // another type, quoted
    return out;
}

}  // namespace

std::variant<IniFile, IniFile::Problem> IniFile::parse(std::string_view bytes) {
    IniFile file;
    if (bytes.substr(0, kBom.size()) == kBom) {
        file.bom_ = kBom;
        bytes.remove_prefix(kBom.size());
    }
    std::string section;  // keys before the first section are outside any section
    int number = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        // Every line counts, damaged and blank ones included, so the number in a Problem is the
        // line's place in the file, starting from 1.
        ++number;
        const size_t newline = bytes.find('\n', at);
        if (newline == std::string_view::npos)
            return Problem{number, "the last line has no line end, so the file may be cut off", section};
        Line line;
        line.number = number;
        line.text = bytes.substr(at, newline - at);
        line.end = "\n";
        at = newline + 1;
        // The carriage return belongs to this line's end, not to its text. Each line keeps its own
        // end, so a file that mixes both kinds is written back as it was.
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.end = "\r\n";
        }
        // A line that cannot be read stays in its group, as written.
        auto damaged = [&](std::string reason) {
            // Moves `line` into the file, so each use must be followed by `continue`; going on
            // would push the emptied line a second time.
            line.kind = Kind::Damaged;
            line.section = section;
            line.value = std::move(reason);
            file.lines_.push_back(std::move(line));
        };
        if (!isUtf8(line.text)) {
            damaged("the line is not UTF-8 text");
            continue;
        }
        if (line.text.find('\0') != std::string::npos) {
            damaged("the line holds a zero byte");
            continue;
        }
        if (line.text.find('\r') != std::string::npos) {
            damaged("the line holds a carriage return");
            continue;
        }

        const std::string_view t = trim(line.text);
        if (t.empty()) {
            line.kind = Kind::Blank;
        } else if (t[0] == ';') {
            line.kind = Kind::Comment;
        } else if (t[0] == '[') {
            // The lines after it would belong to no known group.
            if (t.back() != ']' || t.size() < 3)
                return Problem{number, "a section name without its ']'", section};
            line.kind = Kind::Section;
            // The header carries its own section name, which lets set find the block again.
            section = line.section = readSection(t.substr(1, t.size() - 2));
        } else {
            // Only the first "=" separates, so "a=b=c" is the key "a" with the value "b=c".
            const size_t eq = line.text.find('=');
            if (eq == std::string::npos) {
                // A line starting with "#" is a comment only when it has no "="; "#a=1" is an
                // entry with the key "#a".
                if (t[0] != '#') {
                    damaged("no '=' in \"" + std::string(t) + "\"");
                    continue;
                }
                line.kind = Kind::Comment;
            } else {
                const std::string_view key = trim(std::string_view(line.text).substr(0, eq));
                if (key.empty()) {
                    damaged("a value without a name");
                    continue;
                }
                std::string reason;
                auto value = decodeValue(std::string_view(line.text).substr(eq + 1), reason);
                if (!value) {
                    damaged(reason);
                    continue;
                }
                // The decoded key and value stand beside the raw text: lookups use the first,
                // bytes() the second, so an entry nobody changes keeps its spelling.
                line.kind = Kind::Entry;
                line.section = section;
                line.key = readName(key);
                line.value = std::move(*value);
            }
        }
        file.lines_.push_back(std::move(line));
    }
    return file;
}

std::optional<IniFile::Problem> IniFile::damage(std::string_view section) const {
    // Only the group asked about counts, so damage in one section does not stop the use of
    // another.
    for (const Line& l : lines_)
        if (l.kind == Kind::Damaged && l.section == section) return Problem{l.number, l.value, l.section};
    return std::nullopt;
}

std::optional<IniFile::Problem> IniFile::firstDamage() const {
    for (const Line& l : lines_)
        if (l.kind == Kind::Damaged) return Problem{l.number, l.value, l.section};
    return std::nullopt;
}

namespace {
// The text of a damaged line as a value the file can hold: a byte that is no
// UTF-8 becomes U+FFFD and a zero byte is dropped; everything else is kept.
std::string readable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8Length(text, i);
        if (n == 0) {
            // One replacement for each bad byte, then the next byte is tried afresh, so valid text
            // after it is kept: "a", FF, "b" becomes "a", U+FFFD, "b".
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (text[i] != '\0') out.append(text.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

int IniFile::setAside(std::string_view section, std::string_view aside) {
    // Collected first and added afterwards, because set inserts lines and would shift the
    // positions this loop walks over.
    std::vector<std::pair<int, std::string>> moved;
    for (size_t i = 0; i < lines_.size();) {
        if (lines_[i].kind == Kind::Damaged && lines_[i].section == section) {
            moved.emplace_back(lines_[i].number, readable(lines_[i].text));
            // The next line slides into place i, so i must not advance here.
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (const auto& [number, text] : moved) {
        // A line set aside before under the same number is kept too.
        std::string key = "Line" + std::to_string(number);
        // If "Line12" is taken, "Line12.2" is tried, then "Line12.3", until a key is free;
        // otherwise set would overwrite the earlier line.
        for (int k = 2; value(aside, key); ++k)
            key = "Line" + std::to_string(number) + "." + std::to_string(k);
        set(aside, key, text);
    }
    return static_cast<int>(moved.size());
}

int IniFile::find(std::string_view section, std::string_view key) const {
    // As in QSettings, the last of repeated keys counts.
    for (int i = static_cast<int>(lines_.size()) - 1; i >= 0; --i) {
        const Line& l = lines_[static_cast<size_t>(i)];
        if (l.kind == Kind::Entry && l.section == section && l.key == key) return i;
    }
    return -1;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const int i = find(section, key);
    if (i < 0) return std::nullopt;
    return lines_[static_cast<size_t>(i)].value;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view text) {
    Line entry;
    entry.kind = Kind::Entry;
    // The text is in the file's form while section, key and value stay decoded, as parse leaves
    // them, so find and value work on the new line without reading the file again.
    entry.text = fileName(key) + "=" + encodeValue(text);
    // A new line takes the line end of the file's first line, so a CRLF file gets CRLF; a replaced
    // line keeps its own end.
    entry.end = lines_.empty() ? "\n" : lines_.front().end;
    entry.section = section;
    entry.key = key;
    entry.value = text;

    if (const int i = find(section, key); i >= 0) {
        entry.end = lines_[static_cast<size_t>(i)].end;
        // Replaces the whole line where it stands, including a comment after the old value. Of
        // repeated keys only the last changes, which is the one find returns.
        lines_[static_cast<size_t>(i)] = std::move(entry);
        return;
    }
    // After the last line that is not blank in the section's last block.
    int header = -1;
    // Searched from the end, so a section that appears twice gets the entry in its last block.
    for (int i = static_cast<int>(lines_.size()) - 1; i >= 0 && header < 0; --i) {
        const Line& l = lines_[static_cast<size_t>(i)];
        if (l.kind == Kind::Section && l.section == section) header = i;
    }
    if (header >= 0) {
        size_t after = static_cast<size_t>(header);
        // With the header at 4, entries at 5 and 6, a blank at 7 and the next section at 8,
        // `after` ends at 6 and the entry goes in at 7, leaving the blank as the divider. An empty
        // section gets it right below the header.
        for (size_t j = after + 1; j < lines_.size() && lines_[j].kind != Kind::Section; ++j)
            if (lines_[j].kind != Kind::Blank) after = j;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, std::move(entry));
        return;
    }
    // A new section is set off by one blank line, unless the file is empty or already ends with
    // one.
    if (!lines_.empty() && lines_.back().kind != Kind::Blank)
        lines_.push_back(Line{Kind::Blank, "", entry.end, {}, {}, {}});
    lines_.push_back(
        Line{Kind::Section, "[" + fileSection(section) + "]", entry.end, std::string(section), {}, {}});
    lines_.push_back(std::move(entry));
}

std::string IniFile::bytes() const {
    std::string out = bom_;
    // Lines are written from their raw text and own end, so a parsed file with no edits comes out
    // byte for byte, damaged lines included.
    for (const Line& l : lines_) out += l.text + l.end;
    return out;
}

bool IniFile::isText(std::string_view text) {
    return isUtf8(text) && text.find('\0') == std::string_view::npos;
}

std::string IniFile::encodeValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Parallel strings again: the character at position k in the first is written as a backslash
    // and the letter at position k in the second.
    constexpr std::string_view kMeant = "\\\"\a\b\f\n\r\t\v", kNamed = "\\\"abfnrtv";
    const auto plainEnd = [](char c) { return c > ' ' && c < 0x7F; };
    // Without quotes, decodeValue would trim blanks at the ends, cut the value at ";" and drop
    // blanks around ",". The last two are looked for anywhere in the text, the first only at its
    // ends.
    const bool quote = (!text.empty() && (!plainEnd(text.front()) || !plainEnd(text.back()))) ||
                       text.find_first_of(",;=") != std::string_view::npos;
    std::string out = !text.empty() && text[0] == '@' ? "@" : "";
    bool afterHex = false;  // QSettings reads every hex digit that follows "\x"
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (const size_t k = kMeant.find(ch); k != std::string_view::npos) {
            out += '\\';
            out += kNamed[k];
            afterHex = false;
        } else if (c < 0x20 || (afterHex && hexDigit(ch) >= 0)) {
            // Always four digits: byte 01 becomes "\x0001". A "b" after it would be read as a
            // fifth digit, so it is written as "\x0062", and so on until a character that is no
            // hex digit.
            out += "\\x00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            afterHex = true;
        } else {
            out += ch;
            afterHex = false;
        }
    }
    return quote ? "\"" + out + "\"" : out;
}

}  // namespace marroway
