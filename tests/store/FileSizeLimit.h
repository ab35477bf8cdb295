// Lowers the size a file may grow to, as a full disk would stop it, for as
// long as the value lives: a write past it fails (EFBIG) instead of ending the
// test with SIGXFSZ.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace marroway::test {

struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit low = saved;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    rlimit saved{};
    sighandler_t oldHandler;
};

}  // namespace marroway::test
