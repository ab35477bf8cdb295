// The single-instance lock: one copy of the game per user at a time.
//
// The lock is an flock on a lock file, which the system lets go when its
// holder ends in any way, killed included: only a copy that is running holds
// it. What the file holds is never read, so a file left empty, filled with
// other bytes or written by another program or host stops nothing. A lock
// file that cannot be opened at all (a folder in its place, a link, no
// permission) does not stop a start either: the copy then runs unlocked.
#pragma once

#include <string>

namespace marroway {

class InstanceLock {
  public:
    enum class State {
        Held,           // this copy holds the lock until it ends
        HeldByAnother,  // a running copy holds it: this one should end at once
        Unlocked,       // no lock could be had; problem() says why
    };

    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string problem_;
};

}  // namespace marroway
