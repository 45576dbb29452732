// A single overview picture of the generated assets, for a quick look by eye.
#pragma once

#include <filesystem>

#include "tools/assetgen/fonts.h"

namespace assetgen {

// Reads the pictures back from `assetDir` and lays them out in one PNG. False on failure.
bool WriteContactSheet(const Fonts& fonts, const std::filesystem::path& assetDir,
                       const std::filesystem::path& file);

}  // namespace assetgen
