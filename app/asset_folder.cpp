#include "app/asset_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/path_check.h"

// Both relative to the folder of the `casino` executable; the build sets them.
#ifndef CASINO_INSTALLED_ASSETS
#define CASINO_INSTALLED_ASSETS "../share/casino"
#endif
#ifndef CASINO_BUILT_ASSETS
#define CASINO_BUILT_ASSETS "../assets"
#endif

namespace app {
namespace {

// A few files from each part of the folder that the menu and the tables draw and play from
// the first frame on. The full list is the asset test's; this one tells an asset folder from
// any other folder.
constexpr const char* kSampleAssets[] = {"Images/Backgrounds/menu", "Images/UI/top_bar",
                                         "Images/Cards/back", "Sounds/click.wav"};

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string ProgramDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::string MissingAsset(const std::string& dir) {
    for (const std::string sample : kSampleAssets) {
        // Pictures are PNG, or JPEG where there is no PNG.
        const bool picture = sample.rfind("Images/", 0) == 0;
        std::string base = dir;
        base += '/';
        base += sample;
        if (picture ? IsFile(base + ".png") || IsFile(base + ".jpg") : IsFile(base)) continue;
        return picture ? sample + ".png" : sample;
    }
    return {};
}

AssetFolder FindAssetFolder(const std::string& programDir) {
    namespace fs = std::filesystem;
    if (programDir.empty()) {
        return {{},
                false,
                "casino: cannot tell where the program is to find its pictures and "
                "sounds (give --asset-dir DIR)"};
    }
    const fs::path installed = (fs::path(programDir) / CASINO_INSTALLED_ASSETS).lexically_normal();
    if (MissingAsset(installed.string()).empty()) return {installed.string(), false, {}};
    const fs::path built = (fs::path(programDir) / CASINO_BUILT_ASSETS).lexically_normal();
    if (MissingAsset(built.string()).empty()) return {built.string(), true, {}};
    return {{},
            false,
            "casino: no pictures and sounds in " + installed.string() + " (nor " + built.string() +
                "); reinstall the game or give --asset-dir DIR"};
}

GivenAssetFolder CheckAssetFolder(const std::string& dir) {
    const std::string shown = ShownPath(dir);
    if (const std::string tooLong = PathTooLong(dir); !tooLong.empty())
        return {"casino: the asset folder " + shown + ": " + tooLong, true};
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        const int error = errno;
        return {"casino: the asset folder " + shown +
                    (error == ENOENT ? std::string(" does not exist")
                                     : " cannot be read (" + MissingReason(error) + ")"),
                true};
    }
    if (!S_ISDIR(info.st_mode))
        return {"casino: the asset folder " + shown + " is not a folder", true};
    if (const std::string missing = MissingAsset(dir); !missing.empty()) {
        return {"casino: no pictures and sounds of the game in " + shown + " (it has no " +
                    missing + "); give --asset-dir the folder that holds Images and Sounds",
                false};
    }
    return {};
}

}  // namespace app
