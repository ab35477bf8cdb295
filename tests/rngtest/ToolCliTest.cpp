// marroway-rngtest and marroway-soak as programs: repeated and bad options
// refused with short escaped excerpts, a report that cannot be written ends
// with status 4, and the raw draws are the game's own words, stopping cleanly
// when the reader goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What one finished program left behind. The status keeps its -1 when the spawn itself fails, so a
// test that expects 0, 2 or 4 cannot take a program that never started for a good run. An exit
// with 4 reads 4; an end by signal 13 reads -13.
struct Ran {
    int status = -1;  // exit status, or -signal
    // out stays empty when the caller named the output path, since run reads back only a file it
    // made itself.
    std::string out, err;
};

// Binary mode keeps the raw draws byte for byte. A file that cannot be opened gives an empty
// string, so a missing file shows up as a failed comparison in the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the program with its standard output to `outPath` (a file it makes,
// or a device such as /dev/full) and its error output captured.
Ran run(const char* program, std::vector<std::string> args, std::string outPath = {}) {
    // Files of this process alone: the tests may run side by side.
    static int runs = 0;
    // The process id separates test processes and the counter separates runs within one: the
    // second run of process 4711 gets "tool-4711-2".
    const std::string stem =
        ::testing::TempDir() + "/tool-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
    const std::string errPath = stem + "-err.txt";
    // Must be read before the next line fills outPath in. It is false for a device such as
    // /dev/full, which is then neither read back nor removed below.
    const bool ownOut = outPath.empty();
    if (ownOut) outPath = stem + "-out.bin";
    // The program's path takes the place of argv[0]. It has to go in before the pointers are
    // collected, because an insertion can move the strings they point into.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    Ran r;
    pid_t pid = -1;
    // posix_spawn returns 0 or an error number, and pid names a child only after a 0, so the wait
    // belongs inside. The program is taken as a path, with no search through PATH.
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting first means both files are complete when they are read below.
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (ownOut) {
        r.out = slurp(outPath);
        std::remove(outPath.c_str());
    }
    r.err = slurp(errPath);
    std::remove(errPath.c_str());
    return r;
}

// The escape character tests the escaping and the 100,000 letters test the shortening. The hex
// escape ends at '[', which is no hex digit.
const std::string kHuge = "\x1b[2J" + std::string(100'000, 'y');

TEST(ToolCli, RepeatedAndBadOptionsAreRefusedWithAShortEscapedExcerpt) {
    struct Case {
        const char* program;
        std::vector<std::string> args;
        std::string says;
    };
    // Each text is the start of the complaint after the program's name; for kHuge it stops a few
    // letters into the excerpt. Some limits depend on --raw: 10 draws are too few for the tests,
    // which need 1000, while raw output starts at 1, and "both" is a source for the tests but not
    // for raw draws. The refused seed 18446744073709551616 is 2^64, one more than 64 bits hold.
    const Case cases[] = {
        {RNGTEST, {"--draws", "2000", "--draws=3000"}, "--draws is given more than once"},
        {RNGTEST, {"--raw", "--raw"}, "--raw is given more than once"},
        {RNGTEST, {"--raw=yes"}, "--raw takes no value"},
        {RNGTEST, {"--source", kHuge}, "--source must be real, virtual or both, not '\\x1b[2Jyyy"},
        {RNGTEST, {"--raw", "--source", "both"}, "--source must be real or virtual, not 'both'"},
        {RNGTEST, {"--draws", "12x"}, "--draws needs a whole number, not '12x'"},
        {RNGTEST, {"--draws", "10"}, "--draws must be at least 1000"},
        {RNGTEST, {"--raw", "--draws", "0"}, "--draws must be at least 1"},
        {RNGTEST, {"--seed", "-3", "--source", "virtual"}, "--seed must not be negative: '-3'"},
        {RNGTEST, {"--seed", "3", "--source", "real"}, "--seed sets the virtual generator only"},
        {RNGTEST, {"--" + kHuge}, "unknown option '--\\x1b[2Jyyy"},
        {RNGTEST, {"stray\n"}, "unexpected argument 'stray\\n'"},
        {SOAK, {"--games", "10", "--games", "20"}, "--games is given more than once"},
        {SOAK, {"--seed=1", "--seed=2"}, "--seed is given more than once"},
        {SOAK, {"--games", kHuge}, "--games needs a whole number, not '\\x1b[2Jyyy"},
        {SOAK, {"--games", "0"}, "--games is too small: '0' (at least 1)"},
        {SOAK, {"--games", "999999999"}, "--games is too large: '999999999'"},
        {SOAK, {"--seed", "18446744073709551616"}, "--seed is too large"},
        {SOAK, {"--speed", "1"}, "unknown option '--speed'"},
    };
    for (const Case& c : cases) {
        const Ran r = run(c.program, c.args);
        // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps
        // to 0, so the whole name stays.
        const std::string name = std::string(c.program).substr(std::string(c.program).rfind('/') + 1);
        EXPECT_EQ(r.status, 2) << name << ": " << c.says << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.says;
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix.
        EXPECT_EQ(r.err.rfind(name + ": " + c.says, 0), 0u) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 300u) << "the whole argument was repeated";
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a control character passed through";
    }
}

TEST(ToolCli, AReportThatCannotBeWrittenEndsWithStatusFour) {
    // /dev/full opens normally and then fails each write as a full disk does. A short text such as
    // the help can wait in an output buffer until the program ends, so the last flush has to be
    // checked too.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {RNGTEST, {"--draws", "1000", "--source", "virtual"}},
        {RNGTEST, {"--raw", "--draws", "100000"}},
        {RNGTEST, {"--raw"}},  // endless: a full disk must still end it
        {RNGTEST, {"--help"}},
        {SOAK, {"--games", "50"}},
        {SOAK, {"--help"}},
    };
    for (const auto& [program, args] : cases) {
        const Ran r = run(program, args, "/dev/full");
        EXPECT_EQ(r.status, 4) << program << " " << args.front() << "\n" << r.err;
        EXPECT_NE(r.err.find("written"), std::string::npos) << r.err;
    }
}

TEST(ToolCli, RawDrawsAreTheGamesWordsAndEndCleanlyWhenTheReaderGoes) {
    // The virtual generator's first draws for seed 1, each floor(u x 2^32) in little-endian order.
    const Ran seeded = run(RNGTEST, {"--raw", "--draws", "4", "--source", "virtual", "--seed", "1"});
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    // Four draws of four bytes, lowest byte first: the first word is 0xb3f2af6d, a draw of about
    // 0.703.
    const unsigned char pinned[] = {0x6d, 0xaf, 0xf2, 0xb3, 0x96, 0x55, 0x3b, 0x85,
                                    0x56, 0x97, 0xf8, 0x92, 0x7b, 0x1c, 0x2e, 0x64};
    EXPECT_EQ(seeded.out, std::string(reinterpret_cast<const char*>(pinned), sizeof pinned));

    // 100001 draws of 4 bytes make 400,004 bytes. The odd count would show a lost tail if the
    // output went out in even-sized blocks of draws.
    const Ran real = run(RNGTEST, {"--raw", "--draws", "100001"});
    ASSERT_EQ(real.status, 0) << real.err;
    ASSERT_EQ(real.out.size(), 400'004u);
    EXPECT_NE(real.out, run(RNGTEST, {"--raw", "--draws", "100001"}).out) << "the system's draws repeated";

    // An endless stream into a pipe whose reader stops after a few bytes:
    // the writer ends, with status 0.
    const std::string status = ::testing::TempDir() + "/raw-status-" + std::to_string(getpid()) + ".txt";
    // The echo stands inside the braces to catch the program's own status; the pipeline's would be
    // that of wc. Once head has its 1000 bytes it closes the pipe, and a writer killed by SIGPIPE
    // would leave 141 (128 + 13) there instead of 0.
    const std::string command =
        "{ '" + std::string(RNGTEST) + "' --raw; echo $? > '" + status + "'; } | head -c 1000 | wc -c";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char text[64] = {};
    const size_t n = fread(text, 1, sizeof text - 1, pipe);
    pclose(pipe);
    EXPECT_EQ(std::string(text, n), "1000\n");
    EXPECT_EQ(slurp(status), "0\n");
}

}  // namespace
