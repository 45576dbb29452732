#include "app/asset_folder.h"

#include <filesystem>
#include <system_error>

// Both relative to the folder of the `casino` executable; the build sets them.
#ifndef CASINO_INSTALLED_ASSETS
#define CASINO_INSTALLED_ASSETS "../share/casino"
#endif
#ifndef CASINO_BUILT_ASSETS
#define CASINO_BUILT_ASSETS "../assets"
#endif

namespace app {

std::string ProgramDir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

AssetFolder FindAssetFolder(const std::string& programDir) {
    namespace fs = std::filesystem;
    if (programDir.empty()) {
        return {{},
                false,
                "casino: cannot tell where the program is to find its pictures and "
                "sounds (give --asset-dir DIR)"};
    }
    std::error_code error;
    const fs::path installed = (fs::path(programDir) / CASINO_INSTALLED_ASSETS).lexically_normal();
    if (fs::is_directory(installed / "Images", error)) return {installed.string(), false, {}};
    const fs::path built = (fs::path(programDir) / CASINO_BUILT_ASSETS).lexically_normal();
    if (fs::is_directory(built / "Images", error)) return {built.string(), true, {}};
    return {{},
            false,
            "casino: no pictures and sounds in " + installed.string() + " (nor " + built.string() +
                "); reinstall the game or give --asset-dir DIR"};
}

}  // namespace app
