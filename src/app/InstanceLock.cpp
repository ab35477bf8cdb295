// The single-instance lock on an flock.
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace marroway {

InstanceLock::InstanceLock(const std::string& path) : path_(path) {
    // Read and write when it can be made or written, else read only: an flock
    // needs neither. A link is not followed, so no file is made elsewhere.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    const int madeError = errno;
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) {
        // No file to read: why it could not be made is the reason (a read-only folder), not its absence.
        problem_ = path + " cannot be opened: " + std::strerror(errno == ENOENT ? madeError : errno);
        return;
    }
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            state_ = State::HeldByAnother;
        } else {
            problem_ = path + " cannot be locked: " + std::strerror(errno);
        }
        ::close(std::exchange(fd_, -1));
        return;
    }
}

std::string InstanceLock::refusal() const {
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    switch (state_) {
        case State::Held:
            break;
        case State::HeldByAnother:
            return "another copy of Marroway is already running on the store in " + folder +
                   "; this copy ends";
        case State::Unlocked:
            return "the lock that keeps a second copy of Marroway off the store in " + folder +
                   " cannot be taken: " + problem_ + "; this copy does not start";
    }
    return {};
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace marroway
