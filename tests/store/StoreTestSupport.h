// Running the store helper program from the store tests.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace marroway::test {

// A running helper with a pipe from its standard output.
struct Helper {
    pid_t pid = -1;
    int out = -1;
};

// Starts a program with a pipe from its standard output.
inline Helper startProgram(const char* program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    Helper h;
    if (posix_spawn(&h.pid, program, &actions, nullptr, argv.data(), environ) != 0) h.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    h.out = fds[0];
    return h;
}

#ifdef STORE_WRITER
inline Helper startHelper(std::vector<std::string> args) {
    return startProgram(STORE_WRITER, std::move(args));
}
#endif

// Reads everything the helper prints and waits for it; the wait status.
inline int finishHelper(Helper& h, std::string* printed = nullptr) {
    char buf[256];
    ssize_t n;
    while ((n = read(h.out, buf, sizeof buf)) > 0)
        if (printed) printed->append(buf, static_cast<size_t>(n));
    close(h.out);
    int status = 0;
    waitpid(h.pid, &status, 0);
    return status;
}

// The value as a separate process reads it from disk; empty when absent.
inline std::optional<std::string> readInFreshProcess(const std::string& dir, const std::string& app,
                                                     const std::string& section, const std::string& key) {
    Helper h = startHelper({dir, "get", app, section, key});
    std::string printed;
    const int status = finishHelper(h, &printed);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return printed;
    return std::nullopt;
}

}  // namespace marroway::test
