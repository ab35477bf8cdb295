// Option reading, number parsing and error excerpts of the command-line tools.
#include "CliText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "math/NumberText.h"

namespace marroway::cli {

// Turns words, lines and files from outside into checked values for the tools. The parsers and
// readRegularFile answer an empty optional on success and an error text otherwise, and hand their
// result back through a reference argument that counts only on success. Unknown option names and
// refused number texts pass through quoted, so their control bytes reach the terminal as escapes.
// The functions share no state between calls; only ProgressBar keeps some, from draw to its
// destructor.
std::string quoted(std::string_view text, size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    // The limit counts input bytes before escaping, so the excerpt can be longer: 40 bytes of 0x01
    // come out as 160 characters.
    const std::string_view shown = text.substr(0, limit);
    for (const char ch : shown) {
        // Where char is signed, a byte such as 0xe9 is negative and its shifted value would index
        // outside kHex; as unsigned it gives 14 and 9, so \xe9.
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
        // A lone "-" is too short to be an option and stays positional.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            out.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first '=' splits: "--out=a=b" gives the name "--out" and the value "a=b".
        // Without one, find gives npos and substr keeps the whole word.
        const size_t eq = word.find('=');
        const std::string name = word.substr(0, eq);
        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : specs) {
            if (s.name == name) known = &s;
        }
        if (!known) return "unknown option " + quoted(name);
        // The check looks in out.options, which is not cleared here, so an entry the caller left
        // there counts as a repeat.
        if (out.options.count(name)) return name + " is given more than once";
        if (!known->takesValue) {
            if (eq != std::string::npos) return name + " takes no value";
            out.options[name] = "";
            continue;
        }
        if (eq != std::string::npos) {
            out.options[name] = word.substr(eq + 1);
        } else if (k + 1 < args.size()) {
            // The next word is taken whatever it looks like, so "--min -5" has the value "-5", and
            // even "--" is a value here.
            out.options[name] = args[++k];
        } else {
            return name + " needs a value";
        }
    }
    return std::nullopt;
}

namespace {
// Writes value only when the reader found no problem. NotWhole leaves the switch for the general
// message at the end.
template <class T>
std::optional<std::string> wholeProblem(std::string_view option, std::string_view text, WholeNumber<T> read,
                                        T min, T max, T& value) {
    const std::string name(option);
    switch (read.problem) {
        case WholeProblem::None:
            value = read.value;
            return std::nullopt;
        case WholeProblem::NotWhole:
            break;
        case WholeProblem::Negative:
            return name + " must not be negative: " + quoted(text);
        case WholeProblem::TooLarge:
            return name + " is too large: " + quoted(text) + " (at most " + std::to_string(max) + ")";
        case WholeProblem::TooSmall:
            return name + " is too small: " + quoted(text) + " (at least " + std::to_string(min) + ")";
    }
    return name + " needs a whole number, not " + quoted(text);
}
}  // namespace

std::optional<std::string> parseWhole(std::string_view option, std::string_view text, int64_t min,
                                      int64_t max, int64_t& value) {
    return wholeProblem(option, text, readWhole(text, min, max), min, max, value);
}

std::optional<std::string> parseWholeUnsigned(std::string_view option, std::string_view text, uint64_t max,
                                              uint64_t& value) {
    // readUnsigned takes no minimum; the zero only fills the lower bound that the shared message
    // code expects.
    return wholeProblem(option, text, readUnsigned(text, max), uint64_t{0}, max, value);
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

LineRead readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    // The true keeps the sentry from skipping white space, which would swallow blank lines and
    // leading spaces.
    const std::istream::sentry ready(in, true);
    if (!ready) return LineRead::End;
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a newline is still returned as a line; the eofbit set here makes
            // the next call's sentry fail and answer End.
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested after the newline, so a line of exactly limit bytes passes. With limit 3, "abc\n"
        // is a line, while "abcd" is too long, with "abc" in line and the 'd' already consumed.
        if (line.size() == limit) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}

std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes, std::string_view what,
                                           std::string& text) {
    auto failed = [](const char* doing) { return std::string(doing) + ": " + std::strerror(errno); };
    // O_NONBLOCK lets the open of a FIFO without a writer return at once. The type is checked on
    // the open descriptor, so the file checked is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed("cannot be read");
    // Closes the descriptor on every return below. An error text is built before the destructor
    // runs, so close cannot change the errno it reports.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed("cannot be read");
    if (S_ISDIR(st.st_mode)) return "is a folder, not " + std::string(what);
    if (!S_ISREG(st.st_mode))
        return "is not a regular file (a pipe, a device or a socket), so not " + std::string(what);
    // A multiple of 2^20 is shown in MiB, so 3145728 reads "3 MiB", while 1500 reads "1500 bytes".
    const std::string limit = maxBytes % (1 << 20) == 0 ? std::to_string(maxBytes >> 20) + " MiB"
                                                        : std::to_string(maxBytes) + " bytes";
    const std::string tooLarge =
        "is larger than " + limit + ", far more than " + std::string(what) + " holds";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge;
    // The file may grow while it is read: read no more than the limit and one byte.
    text.assign(maxBytes + 1, '\0');
    size_t size = 0;
    while (size < text.size()) {
        // read may deliver less than was asked, so the loop goes on until it answers 0 or the
        // spare byte past the limit is filled.
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed("cannot be read");
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    if (size > maxBytes) return tooLarge;
    text.resize(size);
    return std::nullopt;
}

std::optional<int> startTool(std::string_view program, const std::vector<std::string>& args,
                             std::string_view usage) {
    if (auto problem = streamProblem(STDOUT_FILENO)) {
        std::cerr << program << ": " << *problem << '\n';
        return kExitOutputFailed;
    }
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << usage << std::flush;
            // Tested after the flush, because a failed write of buffered text may show only then.
            if (std::cout) return 0;
            std::cerr << program << ": standard output cannot be written: " << std::strerror(errno) << '\n';
            return kExitOutputFailed;
        }
    }
    return std::nullopt;
}

ProgressBar::~ProgressBar() {
    // Ten covers the brackets, the space and "100%", seven characters in all, with three to spare.
    if (drawn_) err_ << '\r' << std::string(label_.size() + kWidth + 10, ' ') << '\r' << std::flush;
}

void ProgressBar::draw(int percent) {
    percent = std::clamp(percent, 0, 100);
    // percent_ starts at -1, outside the clamped range, so the first call draws even at 0.
    if (percent == percent_) return;
    percent_ = percent;
    drawn_ = true;
    // Rounds down: 45 gives 18 marks and 22 dots, and 99 gives 39, so the bar is full only at 100.
    const int filled = percent * kWidth / 100;
    err_ << '\r' << label_ << '[' << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << percent << '%' << std::flush;
}

}  // namespace marroway::cli
