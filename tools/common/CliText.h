// What the command-line tools share: reading options (each at most once, as
// "--name value" or "--name=value"), whole numbers with a range, a short
// escaped excerpt of bad input for error messages, and the checks on the
// standard streams.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marroway::cli {

// Exit status when the output could not be written (a full disk, a closed stream).
constexpr int kExitOutputFailed = 4;

// A short, printable excerpt of outside text for an error message, in single
// quotes: control characters, quotes and backslashes escaped, and text beyond
// `limit` characters cut off with "..." and its full length.
std::string quoted(std::string_view text, size_t limit = 40);

struct OptionSpec {
    std::string name;  // "--games"
    bool takesValue = true;
};

struct ParsedArgs {
    std::map<std::string, std::string> options;  // name -> value ("" for a flag)
    std::vector<std::string> positional;         // words that are not options, in order
};

// Reads `args` against `specs`. A word that starts with "-" and is not "-" is
// an option; "--" ends the options. An error text on an unknown or repeated
// option, a missing value, or a value given to a flag.
std::optional<std::string> parseArgs(const std::vector<std::string>& args,
                                     const std::vector<OptionSpec>& specs, ParsedArgs& out);

// A whole decimal number from min to max (math/NumberText.h's reader). The
// error names the option and says which rule the text broke: not a whole
// number, too large, too small, or negative.
std::optional<std::string> parseWhole(std::string_view option, std::string_view text, int64_t min,
                                      int64_t max, int64_t& value);
std::optional<std::string> parseWholeUnsigned(std::string_view option, std::string_view text, uint64_t max,
                                              uint64_t& value);

// Why a standard stream (0, 1 or 2) cannot be used, or nothing: closed, or a
// folder where text was expected.
std::optional<std::string> streamProblem(int fd);

// Reads one line, without its newline, of at most `limit` bytes: a line (the
// last may lack its newline), the end of the input, or a line too long (the
// rest of it is left unread, so endless input costs nothing).
enum class LineRead { Line, End, TooLong };
LineRead readLine(std::istream& in, std::string& line, size_t limit);

// Reads the whole of a regular file of at most `maxBytes` into `text`. A pipe,
// a device or a socket is refused before anything is read (a FIFO would block),
// as is a folder; `what` names what the file should be ("a report") in the error.
std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes, std::string_view what,
                                           std::string& text);

// What a tool does before it reads its options: it refuses a standard output
// it cannot use, and prints `usage` for --help or -h wherever they stand.
// Answers the exit status when the tool ends there, else nothing.
std::optional<int> startTool(std::string_view program, const std::vector<std::string>& args,
                             std::string_view usage);

// Draws "label [#####.....]  45%" on a terminal, redrawing only when the
// percentage moves, and wipes the line when it goes.
class ProgressBar {
  public:
    ProgressBar(std::ostream& err, std::string label) : err_(err), label_(std::move(label)) {}
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    void draw(int percent);

  private:
    static constexpr int kWidth = 40;
    std::ostream& err_;
    std::string label_;
    int percent_ = -1;
    bool drawn_ = false;
};

}  // namespace marroway::cli
