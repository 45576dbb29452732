// PNG output with a chosen zlib level: cairo's writer always compresses at the default level,
// which made compression most of the generator's running time.
#pragma once

#include <filesystem>

#include "tools/assetgen/image.h"

namespace assetgen {

// Straight (not premultiplied) 8-bit RGBA. False when the file cannot be written.
bool WritePng(const Image& image, const std::filesystem::path& file, int zlibLevel);

}  // namespace assetgen
