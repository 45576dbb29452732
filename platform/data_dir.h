// The user's data folder: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>.
#pragma once

#include <string>

namespace platform {

std::string DefaultDataDir(const std::string& gameName);
// Creates the folder and its parents (owner-only for new ones); false if it cannot.
bool EnsureDir(const std::string& path);

}  // namespace platform
