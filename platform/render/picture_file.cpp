/*
 * Paints a shaded disc pixel by pixel into a 32-bit surface and saves it as a PNG through
 * SDL_image. The surface is freed whether or not the save succeeds.
 */
#include "platform/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log.h"

namespace platform {

bool WriteDiscPng(const std::string& path, int size, Color color) {
    size = std::max(size, 1);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return false;
    const float radius = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        // The pitch counts bytes and may exceed the width times four, so the row is found in bytes
        // before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                     y * picture->pitch);
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, which keeps the disc symmetric for even and odd
            // sizes.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The edge fades over one pixel: with radius 32, a distance of 31.5 gives half
            // coverage.
            const float coverage = std::clamp(radius - distance, 0.0f, 1.0f);
            // From full brightness at the centre to 0.6 at the rim.
            const float shade = 1.0f - 0.4f * std::min(distance / radius, 1.0f);
            auto channel = [](float value) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            };
            // Coverage goes into alpha alone; the colour is not premultiplied by it.
            row[x] = channel(coverage * color.a) << 24 | channel(color.r * shade) << 16 |
                     channel(color.g * shade) << 8 | channel(color.b * shade);
        }
    }
    const bool written = IMG_SavePNG(picture, path.c_str()) == 0;
    if (!written) Log("Cannot write ", path, ": ", IMG_GetError());
    SDL_FreeSurface(picture);
    return written;
}

}  // namespace platform
