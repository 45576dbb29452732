// One running game per save: an exclusive lock on a small file beside it ("<save>.lock"),
// held for the whole session. Readers such as --print-profile do not take it.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SaveLock {
public:
    // Takes the lock of the save at `savePath`. Null when another process holds it (`inUse`
    // set) or the lock file cannot be made (`reason` says why, e.g. "disk full").
    static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, bool& inUse,
                                             std::string& reason);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Removes the lock file if this lock created it: a start that could not make a save leaves
    // nothing behind. The lock is released.
    void Discard();

private:
    SaveLock(std::string path, int fd, bool created)
        : path_(std::move(path)), fd_(fd), created_(created) {}
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
};

}  // namespace platform
