#include "platform/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string DefaultDataDir(const std::string& gameName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/" + gameName;
    const char* home = std::getenv("HOME");
    const std::string base = (home != nullptr && *home != '\0') ? home : ".";
    return base + "/.local/share/" + gameName;
}

bool EnsureDir(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    if (!fs::create_directories(path, error) || error) return fs::is_directory(path, error);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

}  // namespace platform
