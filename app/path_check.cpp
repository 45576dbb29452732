/*
 * Checks the length of paths and words path problems for messages, without touching the file
 * system. Each function works only from its argument, so they can be called in any order.
 */
#include "app/path_check.h"

#include <cerrno>
#include <climits>

#include "platform/system_reason.h"

namespace app {
namespace {

// What Linux takes in one system call (the terminating zero included) and in one name.
constexpr std::size_t kMostPath = PATH_MAX - 1;
constexpr std::size_t kMostName = NAME_MAX;
// Paths of up to 120 characters are shown whole; one of 121 becomes 40 + "..." + 40, or 83.
constexpr std::size_t kShownEnds = 40;

}  // namespace

std::string PathTooLong(std::string_view path) {
    if (path.size() > kMostPath) {
        return "the path is longer than the system allows (" + std::to_string(path.size()) +
               " characters; at most " + std::to_string(kMostPath) + ")";
    }
    std::size_t longest = 0;
    std::size_t start = 0;
    // `start` may equal the size: that reads the empty name after a final '/', and the next step
    // ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end - start > longest) longest = end - start;
        start = end + 1;
    }
    if (longest > kMostName) {
        return "a name in the path is longer than the system allows (" + std::to_string(longest) +
               " characters; at most " + std::to_string(kMostName) + ")";
    }
    return {};
}

std::string ShownPath(std::string_view path) {
    if (path.size() <= 3 * kShownEnds) return std::string(path);
    return std::string(path.substr(0, kShownEnds)) + "..." +
           std::string(path.substr(path.size() - kShownEnds));
}

// Takes the error number as an argument, so the caller must save errno before another call changes
// it.
std::string MissingReason(int error) {
    switch (error) {
        case ENOENT:
            return "no such file";
        case ENOTDIR:
            return "a part of its path is not a folder";
        case ELOOP:
            return "a loop of symbolic links";
        case ENAMETOOLONG:
            return "the path is longer than the system allows";
        default:
            return platform::SystemReason(error);
    }
}

}  // namespace app
