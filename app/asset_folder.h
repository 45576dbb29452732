// Where the pictures and sounds are, found from the program's own place so that the build
// tree, an installed tree and an installed tree moved elsewhere all work.
#pragma once

#include <string>

namespace app {

struct AssetFolder {
    std::string dir;     // empty when none was found
    bool built = false;  // the build tree's folder: the repository's overrides apply live
    std::string error;   // one line when none was found
};

// The folder of the running executable (from /proc/self/exe); empty if it cannot be read.
std::string ProgramDir();

// Looks beside `programDir` for the installed folder (bin/../share/casino), then the build
// tree's (app/../assets). A folder counts when it holds the Images folder.
AssetFolder FindAssetFolder(const std::string& programDir);

}  // namespace app
