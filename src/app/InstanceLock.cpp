// The single-instance lock on an flock.
#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace marroway {

InstanceLock::InstanceLock(const std::string& path) {
    // Read and write when it can be made or written, else read only: an flock
    // needs neither. A link is not followed, so no file is made elsewhere.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) {
        problem_ = path + " cannot be opened: " + std::strerror(errno);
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

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace marroway
