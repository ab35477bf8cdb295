// The single-instance lock: only a running holder, or a lock that cannot be
// had, stops a start; whatever a lock file holds, and a holder that was
// killed, stop nothing.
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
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
                EXPECT_NE(lock.refusal().find(lock.problem()), std::string::npos) << lock.refusal();
                EXPECT_NE(lock.refusal().find(dir + " cannot be taken"), std::string::npos) << lock.refusal();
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

// A folder where no file can be made says so, not that the lock is missing:
// sysfs refuses new files even to root, as a read-only folder does to a user.
TEST_F(LockTest, ALockThatCannotBeMadeSaysWhy) {
    if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no sysfs here";
    const InstanceLock lock("/sys/kernel/marroway.lock");
    EXPECT_EQ(lock.state(), State::Unlocked);
    EXPECT_NE(lock.refusal().find(std::strerror(EACCES)), std::string::npos) << lock.refusal();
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
// The game itself: the lock lives in the store's folder, whatever runtime
// folder a copy has. A copy that finds it held ends at once with status 0, a
// copy that cannot take it ends with status 1; each says why on its error
// output, before it touches the display (there is none here, so a copy that
// went on would fail) or the books.
TEST_F(LockTest, ACopyOfTheGameThatCannotHoldTheStoresLockDoesNotPlay) {
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    const std::string config = dir + "/config", store = config + "/Marroway",
                      lock = store + "/" + InstanceLock::kFileName;
    int holder = -1;
    const struct {
        const char* what;
        std::function<void()> setUp;
        int status;
        std::vector<std::string> says;
    } cases[] = {
        {"a running copy holds it",
         [&] {
             fs::create_directories(store);
             std::ofstream(lock) << std::string(64, '\x7f');  // damaged contents beside a live holder
             holder = open(lock.c_str(), O_RDWR);
             ASSERT_EQ(flock(holder, LOCK_EX), 0);
         },
         0,
         {"another copy of Marroway is already running on the store in " + store}},
        {"a link in its place",
         [&] {
             fs::create_directories(store);
             fs::create_symlink(dir + "/elsewhere", lock);
         },
         1,
         {"the lock that keeps a second copy of Marroway off the store in " + store, "symbolic links",
          "does not start"}},
        {"the store's folder cannot be made",
         [&] { std::ofstream(config) << "a file"; },
         1,
         {store, "cannot be made", "does not start"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        fs::remove_all(config);
        c.setUp();
        // Each copy has a runtime folder of its own.
        const std::string runtime = dir + "/run" + std::to_string(n++);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + dir,
                                        "XDG_CONFIG_HOME=" + config, "QT_QPA_PLATFORM=xcb",
                                        "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int errs[2];
        ASSERT_EQ(pipe(errs), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, errs[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, errs[0]);
        char program[] = MARROWAY_GAME;
        char* argv[] = {program, nullptr};
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()), 0) << c.what;
        posix_spawn_file_actions_destroy(&actions);
        close(errs[1]);
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << c.what << ": the copy did not end";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string said;
        char buf[512];
        for (ssize_t got; (got = read(errs[0], buf, sizeof buf)) > 0;)
            said.append(buf, static_cast<size_t>(got));
        close(errs[0]);
        if (holder >= 0) close(std::exchange(holder, -1));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status)
            << c.what << ": wait status " << status << ", expected exit " << c.status << ": " << said;
        for (const std::string& part : c.says)
            EXPECT_NE(said.find(part), std::string::npos) << c.what << ": " << said;
        for (const char* books : {"/Marroway.ini", "/Games.ini"})
            EXPECT_FALSE(fs::exists(store + books)) << c.what << ": the copy touched the books";
    }
}
#endif

}  // namespace
}  // namespace marroway
