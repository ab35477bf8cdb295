// The single-instance lock: only a running holder stops a start; whatever a
// lock file holds, and a holder that was killed, stop nothing.
#include "InstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace marroway {
namespace {

using State = InstanceLock::State;
namespace fs = std::filesystem;

struct LockTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "marroway-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path() const { return dir + "/marroway.lock"; }
    void write(const std::string& bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }
    std::string bytes() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(LockTest, WhateverTheLockFileHoldsOnlyALiveHolderStopsAStart) {
    std::string random(512, '\0');
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 256);
    const struct {
        const char* what;
        std::function<void()> setUp;
    } cases[] = {
        {"no lock file", [] {}},
        {"an empty file", [&] { write(""); }},
        {"random bytes", [&] { write(random); }},
        {"another host's lock", [&] { write("4242\nmarroway\nother-host\n"); }},
        {"a lock of a process that is gone", [&] { write("2147483000\nmarroway\n\n"); }},
        {"a file without permissions",
         [&] {
             write("1\n");
             chmod(path().c_str(), 0);
         }},
        {"a folder in its place", [&] { fs::create_directory(path()); }},
        {"a link to nothing", [&] { fs::create_symlink(dir + "/elsewhere", path()); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(path());
        c.setUp();
        const std::string before = fs::is_regular_file(path()) ? bytes() : "";
        {
            const InstanceLock lock(path());
            EXPECT_NE(lock.state(), State::HeldByAnother) << c.what;
            if (lock.state() == State::Unlocked) {
                EXPECT_NE(lock.problem(), "") << c.what;
            }
            // A second copy meanwhile is stopped when the first holds the lock.
            if (lock.state() == State::Held) {
                EXPECT_EQ(InstanceLock(path()).state(), State::HeldByAnother) << c.what;
            }
        }
        EXPECT_FALSE(fs::exists(dir + "/elsewhere")) << c.what << ": a file was made through the link";
        if (fs::is_regular_file(path())) {
            EXPECT_EQ(bytes(), before) << c.what;
        }
        // Once it has gone, the next start takes the lock again (or runs as the first did).
        EXPECT_NE(InstanceLock(path()).state(), State::HeldByAnother) << c.what;
    }
}

TEST_F(LockTest, AKilledHolderStopsNothing) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const InstanceLock lock(path());
        const char held = lock.state() == State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(InstanceLock(path()).state(), State::HeldByAnother);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(InstanceLock(path()).state(), State::Held);
}

#ifdef MARROWAY_GAME
// The game itself: a second copy ends at once with status 0, before it
// touches the display (there is none here, so a copy that went on would fail).
TEST_F(LockTest, ASecondCopyOfTheGameEndsAtOnceWithStatusZero) {
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    write(std::string(64, '\x7f'));  // damaged contents beside a live holder
    const int holder = open(path().c_str(), O_RDWR);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + dir, "HOME=" + dir,
                                    "XDG_CONFIG_HOME=" + dir + "/config", "QT_QPA_PLATFORM=xcb",
                                    "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char program[] = MARROWAY_GAME;
    char* argv[] = {program, nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()), 0);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the second copy did not end";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(holder);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(dir + "/config")) << "the second copy touched the store";
}
#endif

}  // namespace
}  // namespace marroway
