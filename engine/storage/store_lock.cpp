#include "engine/storage/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

StoreLock StoreLock::acquire(const std::string& storePath) {
    StoreLock lock;
    const std::string path = storePath + ".lock";
    // flock, not fcntl: its lock belongs to this open file, so closing any other descriptor of
    // the file (SQLite's, a reader's) cannot drop it, and a second open in one process conflicts.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int e = errno;
        lock.state_ = (e == EACCES || e == EPERM || e == EROFS) ? State::Refused : State::Failed;
        lock.reason_ = "cannot open '" + path + "': " + std::strerror(e);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        lock.state_ = e == EWOULDBLOCK ? State::HeldByOther : State::Failed;
        lock.reason_ = e == EWOULDBLOCK ? "'" + path + "' is held by another process"
                                        : "cannot lock '" + path + "': " + std::strerror(e);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    lock.reason_.clear();
    return lock;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::Failed)),
      reason_(std::exchange(other.reason_, "not taken")) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Failed);
        reason_ = std::exchange(other.reason_, "not taken");
    }
    return *this;
}

} // namespace eng
