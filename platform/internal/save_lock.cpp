#include "platform/internal/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_reason.h"

namespace platform {

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, bool& inUse,
                                            std::string& reason) {
    inUse = false;
    const std::string path = savePath + ".lock";
    // A failed start may remove the file it created between our open and our lock; then the
    // lock is on a file nobody else sees, so take it again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool created = true;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0) {
            reason = SystemReason(errno);
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                inUse = true;
                reason = "in use by another process";
            } else {
                reason = SystemReason(error);
            }
            return nullptr;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            return std::unique_ptr<SaveLock>(new SaveLock(path, fd, created));
        }
        ::close(fd);
    }
    reason = "the lock file keeps being replaced";
    return nullptr;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

void SaveLock::Discard() {
    // Removed while still held, so no other start can take a lock on the vanishing file.
    if (created_) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
