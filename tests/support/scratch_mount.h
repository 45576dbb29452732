// A small tmpfs mounted for one test, so that a save meets a real full disk or a real
// read-only folder or file. Mounting needs root (CAP_SYS_ADMIN); without it the tests that
// use one are skipped, saying why.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class ScratchMount {
public:
    explicit ScratchMount(std::size_t bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "casino-mount-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            reason_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        path_ = pattern;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            reason_ =
                std::string("cannot mount a tmpfs here (needs root): ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~ScratchMount() {
        for (auto it = binds_.rbegin(); it != binds_.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool ok() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a file of zeros until the disk takes no more.
    void Fill() {
        const std::string filler = (path_ / "filler").string();
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::vector<char> zeros(4096, 0);
        while (::write(fd, zeros.data(), zeros.size()) > 0) {
        }
        ::close(fd);
    }
    void Unfill() { std::filesystem::remove(path_ / "filler"); }

    void SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(::mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr), 0)
            << std::strerror(errno);
    }
    // Makes one file read-only in a folder that stays writable: a read-only bind of itself.
    void MakeFileReadOnly(const std::filesystem::path& file) {
        ASSERT_EQ(::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr), 0)
            << std::strerror(errno);
        binds_.push_back(file.string());
        ASSERT_EQ(
            ::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

private:
    std::filesystem::path path_;
    std::string reason_;
    bool mounted_ = false;
    std::vector<std::string> binds_;
};

#define SKIP_UNLESS_MOUNTED(mount) \
    if (!(mount).ok()) GTEST_SKIP() << (mount).reason()
