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

// "" when `dir` holds the game's pictures and sounds, else the first of them it lacks (such as
// "Images/Cards/back.png"). Only an asset folder counts: an empty or unrelated one would play a
// blank game.
std::string MissingAsset(const std::string& dir);

// Looks beside `programDir` for the installed folder (bin/../share/casino), then the build
// tree's (app/../assets). A folder counts when it holds the game's pictures and sounds.
AssetFolder FindAssetFolder(const std::string& programDir);

// A folder named by --asset-dir or asset_dir (`where`). Its error starts "casino: " and
// `badUsage` says whether the name itself is wrong (no folder there: exit 2) or the folder
// lacks the game's pictures and sounds (exit 1).
struct GivenAssetFolder {
    std::string error;
    bool badUsage = false;
};
GivenAssetFolder CheckAssetFolder(const std::string& dir);

}  // namespace app
