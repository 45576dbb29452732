// Writes simple pictures as PNG files, for benchmarks, tests and demos that must run without
// generated assets.
#pragma once

#include <string>

#include "platform/math.h"

namespace platform {

// A disc of `color` on a transparent square of `size` pixels: anti-aliased edge, shaded darker
// towards the rim (so scaling and tinting show). False, logged, when the file cannot be written.
bool WriteDiscPng(const std::string& path, int size, Color color);

}  // namespace platform
