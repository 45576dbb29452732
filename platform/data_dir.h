// The user's folders: data (the save) in $XDG_DATA_HOME/<game>, else ~/.local/share/<game>;
// state (the log) in $XDG_STATE_HOME/<game>, else ~/.local/state/<game>.
#pragma once

#include <string>

namespace platform {

std::string DefaultDataDir(const std::string& gameName);
std::string DefaultStateDir(const std::string& gameName);
// Creates the folder and its parents (owner-only for new ones); false if it cannot.
bool EnsureDir(const std::string& path);

}  // namespace platform
