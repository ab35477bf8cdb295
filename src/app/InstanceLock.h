// The single-instance lock: one copy of the game on one store at a time.
//
// The lock is an flock on a lock file in the store's own folder, beside the
// books it guards, so that copies started with other runtime or temporary
// folders still meet it. The system lets go of it when its holder ends in any
// way, killed included: only a copy that is running holds it. What the file
// holds is never read, so a file left empty, filled with other bytes or
// written by another program or host stops nothing. A lock file that cannot
// be opened or locked at all (a folder in its place, a link, no permission)
// stops the start as a running copy does: a copy that cannot keep others out
// does not play.
#pragma once

#include <string>

namespace marroway {

class InstanceLock {
  public:
    // The lock file's name in the store's folder.
    static constexpr const char* kFileName = "marroway.lock";

    enum class State {
        Held,           // this copy holds the lock until it ends
        HeldByAnother,  // a running copy holds it: this one should end at once
        Unlocked,       // no lock could be had; problem() says why, and this copy should end
    };

    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }
    // Why this copy does not play, for the player: the folder, and that
    // another copy runs or why the lock failed. Empty when held.
    std::string refusal() const;

  private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string problem_;
};

}  // namespace marroway
