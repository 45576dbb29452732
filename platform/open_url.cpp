/*
 * Starts xdg-open as a child process and returns without waiting for it. The process ids are kept
 * in one list shared by all calls, and each call to OpenInBrowser first collects the children that
 * have ended, so they do not pile up as zombies.
 */
#include "platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <vector>

#include "platform/http.h"
#include "platform/log.h"

namespace platform {
namespace {

// Openers that have not been waited for yet; each one is reaped once it has ended.
std::vector<pid_t>& Openers() {
    static std::vector<pid_t> openers;
    return openers;
}

void ReapFinishedOpeners() {
    auto& openers = Openers();
    for (std::size_t i = 0; i < openers.size();) {
        // With WNOHANG, 0 means the child still runs; its id (ended) or -1 (cannot be waited for)
        // both drop the entry.
        if (waitpid(openers[i], nullptr, WNOHANG) != 0) {
            // The last entry fills the gap, so i stays put to check it next.
            openers[i] = openers.back();
            openers.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    if (!IsWebUrl(url)) return false;
    for (const char c : url) {
        // Without the cast, bytes from 0x80 up could be negative and fail the blank test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool OpenInBrowser(const std::string& url) {
    ReapFinishedOpeners();
    if (!IsOpenableUrl(url)) {
        Log("open url: refused '", url, "': only http and https addresses are opened");
        return false;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log("open url: cannot start xdg-open for ", url);
        return false;
    }
    Openers().push_back(pid);
    return true;
}

}  // namespace platform
