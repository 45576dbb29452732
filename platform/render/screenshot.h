// Writes what a renderer has drawn so far (before present) to a PNG file.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The current frame as an opaque ARGB8888 surface (caller frees), or null.
SDL_Surface* ReadFrame(SDL_Renderer* renderer);
// false, logged, when reading or writing fails.
bool SaveFramePng(SDL_Renderer* renderer, const std::string& path);

}  // namespace platform
