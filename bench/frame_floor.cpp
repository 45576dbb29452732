/*
 * Measures the CPU cost of a minimal software frame. The constructor prepares a target, its
 * renderer and a same-sized texture; FloorMilliseconds times batches of Draw on the thread's CPU
 * clock and returns the fastest batch's average, or 0 if setup failed.
 */
#include "frame_floor.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace bench {

FloorFrame::FloorFrame(int width, int height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target_ == nullptr) return;
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // An early return leaves texture_ null, so ok() is false; the destructor frees what was made.
    if (renderer_ == nullptr || picture == nullptr) {
        if (picture != nullptr) SDL_FreeSurface(picture);
        return;
    }
    // A gradient, so that the copy moves real pixels.
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may include padding, so the row is found before the cast to
        // pixels. At x = 300, y = 2 the pixel is 0xFF2C022E.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                     y * picture->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                                              ((x + y) & 0xFF));
    }
    texture_ = SDL_CreateTextureFromSurface(renderer_, picture);
    SDL_FreeSurface(picture);
    // Without this, a texture made from a surface with alpha would be blended, not copied.
    if (texture_ != nullptr) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

FloorFrame::~FloorFrame() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
}

void FloorFrame::Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double FloorMilliseconds(int width, int height, int frames, int rounds) {
    FloorFrame floor(width, height);
    if (!floor.ok()) return 0;
    // Untimed, to keep first-draw costs out of the batches.
    floor.Draw();
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadSeconds();
        for (int i = 0; i < frames; ++i)
            floor.Draw();
        const double each = (ThreadSeconds() - start) * 1000.0 / frames;
        // The first round seeds best; a minimum against the initial 0 would stay 0.
        best = round == 0 ? each : std::min(best, each);
    }
    return best;
}

}  // namespace bench
