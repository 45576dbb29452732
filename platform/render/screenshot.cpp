#include "platform/render/screenshot.h"

#include <SDL_image.h>

#include <cstdint>

#include "platform/log.h"

namespace platform {

SDL_Surface* ReadFrame(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                             frame->pitch) != 0) {
        SDL_FreeSurface(frame);
        return nullptr;
    }
    // A window's back buffer may carry no alpha; a screenshot is always opaque.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                     y * frame->pitch);
        for (int x = 0; x < width; ++x)
            row[x] |= 0xFF000000u;
    }
    return frame;
}

bool SaveFramePng(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* frame = ReadFrame(renderer);
    if (!frame) {
        Log("Cannot read the frame for ", path, ": ", SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!saved) Log("Cannot write ", path, ": ", IMG_GetError());
    SDL_FreeSurface(frame);
    return saved;
}

}  // namespace platform
