/*
 * Works out per-user folders from the environment and creates them on request.
 */
#include "platform/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// A variable that is set but empty counts as unset. Without HOME the base is the current folder,
// giving "./.local/share/" plus the game's name for data.
std::string XdgDir(const char* variable, const char* fallback, const std::string& gameName) {
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && *xdg != '\0') return std::string(xdg) + "/" + gameName;
    const char* home = std::getenv("HOME");
    const std::string base = (home != nullptr && *home != '\0') ? home : ".";
    return base + fallback + gameName;
}

}  // namespace

std::string DefaultDataDir(const std::string& gameName) {
    return XdgDir("XDG_DATA_HOME", "/.local/share/", gameName);
}

std::string DefaultStateDir(const std::string& gameName) {
    return XdgDir("XDG_STATE_HOME", "/.local/state/", gameName);
}

bool EnsureDir(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    // create_directories also returns false when it made nothing new, so the folder's existence
    // decides the result.
    if (!fs::create_directories(path, error) || error) return fs::is_directory(path, error);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

}  // namespace platform
