// Option reading, number parsing and error excerpts of the command-line tools.
#include "CliText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ostream>

namespace marroway::cli {

std::string quoted(std::string_view text, size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    const std::string_view shown = text.substr(0, limit);
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            default:
                if (c < 0x20 || c == 0x7f || c >= 0x80) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '\'';
    if (text.size() > limit) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::optional<std::string> parseArgs(const std::vector<std::string>& args,
                                     const std::vector<OptionSpec>& specs, ParsedArgs& out) {
    bool optionsEnded = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& word = args[k];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            out.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t eq = word.find('=');
        const std::string name = word.substr(0, eq);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : specs) {
            if (s.name == name) known = &s;
        }
        if (!known) return "unknown option " + quoted(name);
        if (out.options.count(name)) return name + " is given more than once";
        if (!known->takesValue) {
            if (eq != std::string::npos) return name + " takes no value";
            out.options[name] = "";
            continue;
        }
        if (eq != std::string::npos) {
            out.options[name] = word.substr(eq + 1);
        } else if (k + 1 < args.size()) {
            out.options[name] = args[++k];
        } else {
            return name + " needs a value";
        }
    }
    return std::nullopt;
}

namespace {
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

std::optional<std::string> parseWhole(std::string_view option, std::string_view text, int64_t min,
                                      int64_t max, int64_t& value) {
    const std::string name(option);
    const bool sign = !text.empty() && (text[0] == '-' || text[0] == '+');
    if (!allDigits(text.substr(sign ? 1 : 0))) return name + " needs a whole number, not " + quoted(text);
    const bool negative = text[0] == '-';
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), v);
    const bool outOfRange = ec == std::errc::result_out_of_range;
    if ((outOfRange && !negative) || (!outOfRange && v > max))
        return name + " is too large: " + quoted(text) + " (at most " + std::to_string(max) + ")";
    if (outOfRange || v < min)
        return name + " is too small: " + quoted(text) + " (at least " + std::to_string(min) + ")";
    value = v;
    return std::nullopt;
}

std::optional<std::string> parseWholeUnsigned(std::string_view option, std::string_view text, uint64_t max,
                                              uint64_t& value) {
    const std::string name(option);
    if (!text.empty() && text[0] == '-' && allDigits(text.substr(1)))
        return name + " must not be negative: " + quoted(text);
    const std::string_view digits = text.substr(!text.empty() && text[0] == '+' ? 1 : 0);
    if (!allDigits(digits)) return name + " needs a whole number, not " + quoted(text);
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc::result_out_of_range || v > max)
        return name + " is too large: " + quoted(text) + " (at most " + std::to_string(max) + ")";
    if (ec != std::errc{} || end != digits.data() + digits.size())
        return name + " needs a whole number, not " + quoted(text);
    value = v;
    return std::nullopt;
}

std::optional<std::string> streamProblem(int fd) {
    const char* name = fd == 0 ? "standard input" : fd == 1 ? "standard output" : "standard error";
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        if (errno == EBADF) return std::string(name) + " is closed";
        return std::string(name) + " cannot be used: " + std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) return std::string(name) + " is a folder, not a file or a pipe";
    return std::nullopt;
}

std::optional<uint64_t> parseDigits(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    uint64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    return v;
}

ProgressBar::~ProgressBar() {
    if (drawn_) err_ << '\r' << std::string(label_.size() + kWidth + 10, ' ') << '\r' << std::flush;
}

void ProgressBar::draw(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent == percent_) return;
    percent_ = percent;
    drawn_ = true;
    const int filled = percent * kWidth / 100;
    err_ << '\r' << label_ << '[' << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << percent << '%' << std::flush;
}

}  // namespace marroway::cli
