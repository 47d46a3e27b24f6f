#pragma once
// One game per data folder: an advisory lock on a file beside the store, held for as long as the
// store is open. Two games writing one store would each save over the other's progress.
#include <string>

namespace eng {

class StoreLock {
public:
    enum class State {
        Held, // this process holds it
        HeldByOther,
        Refused, // no rights to make the lock file: the store's own check says why
        Failed,  // it could not be made or taken for now (full disk, too many open files)
    };

    StoreLock() = default;
    // Tries once, never waits, at `<storePath>.lock`. A folder, link, FIFO or device in its place
    // (which no lock can be taken on, so every game would run unlocked) is moved aside first, to
    // `<storePath>.lock.moved-<n>`.
    static StoreLock acquire(const std::string& storePath);
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Held, and its file is still the one at the lock's path: removed or replaced, another game
    // would take a lock of its own there.
    bool stillHeld() const;
    // Why it is not held, for a log line.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    std::string path_;
    State state_ = State::Failed;
    std::string reason_ = "not taken";
};

} // namespace eng
