/*
 * Takes an exclusive flock on a file beside the store and ties it to the life of a StoreLock.
 * acquire() first clears anything but a regular file from the lock's path, then opens and locks
 * it, and reports the outcome through state_ and reason_. fd_ is a real descriptor exactly when
 * state_ is Held; moves hand both over together to keep that true.
 */
#include "engine/storage/store_lock.h"

#include "engine/core/log.h"
#include "engine/storage/move_aside.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace eng {

namespace {
// False with `error` when something other than a regular file is at `path` and cannot be moved.
bool moveAsideIfNotAFile(const std::string& path, std::string& error) {
    struct stat st {};
    // A failed lstat also passes: the path is normally just missing, and any other trouble shows
    // up when acquire() opens it.
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
    const std::optional<std::string> target = freeAsideName(path, "moved", error);
    if (!target) return false;
    if (std::rename(path.c_str(), target->c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    logError("storage: '" + path + "' is not a regular file, so no lock could be taken on it; moved it to '" +
             *target + "'");
    return true;
}
} // namespace

StoreLock StoreLock::acquire(const std::string& storePath) {
    StoreLock lock;
    const std::string path = storePath + ".lock";
    lock.path_ = path;
    if (std::string error; !moveAsideIfNotAFile(path, error)) {
        // state_ is still the default Failed here.
        lock.reason_ = "'" + path + "' is not a regular file and cannot be moved aside: " + error;
        return lock;
    }
    // flock, not fcntl: its lock belongs to this open file, so closing any other descriptor of
    // the file (SQLite's, a reader's) cannot drop it, and a second open in one process conflicts.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int e = errno;
        // Missing rights and a read-only file system are Refused; the rest, such as a full disk or
        // a link O_NOFOLLOW will not open, is Failed.
        lock.state_ = (e == EACCES || e == EPERM || e == EROFS) ? State::Refused : State::Failed;
        lock.reason_ = "cannot open '" + path + "': " + std::strerror(e);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int e = errno;
        ::close(fd);
        lock.state_ = e == EWOULDBLOCK ? State::HeldByOther : State::Failed;
        lock.reason_ = e == EWOULDBLOCK ? "'" + path + "' is held by another process"
                                        : "cannot lock '" + path + "': " + std::strerror(e);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    // A new StoreLock starts with the reason "not taken".
    lock.reason_.clear();
    return lock;
}

// flock stays with the open file even after its name is removed or reused, so the descriptor's
// device and inode are compared with what is at the path now. A missing path counts as lost.
bool StoreLock::stillHeld() const {
    if (!held()) return false;
    struct stat mine {};
    struct stat there {};
    return ::fstat(fd_, &mine) == 0 && ::lstat(path_.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
           mine.st_ino == there.st_ino;
}

// Closing the descriptor releases the lock. The file stays on disk, and a leftover one does not
// stop the next acquire().
StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1 and Failed, so its destructor closes nothing.
StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), state_(std::exchange(other.state_, State::Failed)),
      reason_(std::exchange(other.reason_, "not taken")) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released here, after the right-hand side was evaluated:
        // assigning a fresh acquire() of the same path over a held lock yields HeldByOther and
        // then drops the old lock.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        state_ = std::exchange(other.state_, State::Failed);
        reason_ = std::exchange(other.reason_, "not taken");
    }
    return *this;
}

} // namespace eng
