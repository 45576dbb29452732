#include "platform/render/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <iterator>

#include "platform/log.h"

namespace platform {

SDL_Surface* LoadArgbSurface(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

SDL_Surface* ScaleSurface(SDL_Surface* source, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* current = source;
    // Bilinear filtering reads only 2x2 neighbours; halving in steps keeps every source
    // pixel contributing when the target is much smaller.
    while (current->w > 2 * width || current->h > 2 * height) {
        int halfWidth = current->w > 2 * width ? current->w / 2 : current->w;
        int halfHeight = current->h > 2 * height ? current->h / 2 : current->h;
        SDL_Surface* half =
            SDL_CreateRGBSurfaceWithFormat(0, halfWidth, halfHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!half || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            if (half) SDL_FreeSurface(half);
            break;
        }
        if (current != source) SDL_FreeSurface(current);
        current = half;
    }
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled && SDL_SoftStretchLinear(current, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    if (current != source) SDL_FreeSurface(current);
    return scaled;
}

void TintSurface(SDL_Surface* surface, Tint tint) {
    if (tint.none() || SDL_LockSurface(surface) != 0) return;
    // Rounded as (x * m + 127) / 255, close to what the blitters do.
    auto times = [](std::uint32_t value, std::uint32_t factor) {
        return (value * factor + 127) / 255;
    };
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t p = row[x];
            row[x] = times(p >> 24, tint.a) << 24 | times((p >> 16) & 0xFF, tint.r) << 16 |
                     times((p >> 8) & 0xFF, tint.g) << 8 | times(p & 0xFF, tint.b);
        }
    }
    SDL_UnlockSurface(surface);
}

bool SurfaceOpaque(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        std::uint32_t all = 0xFF000000u;
        for (int x = 0; x < surface->w; ++x)
            all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (SDL_Texture* texture : retired_)
        SDL_DestroyTexture(texture);
    retired_.clear();
    for (auto& [file, entry] : entries_) {
        if (entry.original.texture) SDL_DestroyTexture(entry.original.texture);
    }
    for (auto& [key, copy] : copies_)
        SDL_DestroyTexture(copy.picture.texture);
    entries_.clear();
    copies_.clear();
    candidates_.clear();
}

TextureCache::Entry& TextureCache::Load(const std::string& file) {
    auto found = entries_.find(file);
    if (found != entries_.end()) return found->second;
    Entry& entry = entries_[file];
    SDL_Surface* surface = LoadArgbSurface(file);
    if (surface) {
        entry.original = {MakeTexture(renderer_, surface), surface->w, surface->h, false,
                          SurfaceOpaque(surface)};
        SDL_FreeSurface(surface);
    }
    if (!entry.original.texture) {
        entry.failed = true;
        Log("Cannot load picture ", file, ": ", SDL_GetError());
    }
    return entry;
}

TextureCache::Picture TextureCache::Original(const std::string& file) {
    return Load(file).original;
}

TextureCache::Picture TextureCache::Get(const std::string& file, int drawWidth, int drawHeight,
                                        Tint tint) {
    Entry& entry = Load(file);
    if (entry.failed || drawWidth <= 0 || drawHeight <= 0) return entry.original;
    const bool sized = drawWidth != entry.original.width || drawHeight != entry.original.height;
    const bool tinted = !tint.none();
    if (!sized && !tinted) return entry.original;
    if (tinted) {
        Picture copy = Steady(file, drawWidth, drawHeight, tint);
        if (copy.texture) return copy;
    }
    // A tint that changes every frame (a fade) still gets the size right from a copy.
    if (sized) {
        Picture copy = Steady(file, drawWidth, drawHeight, Tint{});
        if (copy.texture) return copy;
    }
    return entry.original;
}

TextureCache::Picture TextureCache::Steady(const std::string& file, int width, int height,
                                           Tint tint) {
    std::string key = file;
    key += '@';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    key += '#';
    key += std::to_string(tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a);
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        found->second.lastFrame = frame_;
        return found->second.picture;
    }
    // Count the frames in a row that asked for this copy; a size or tint that changes every
    // frame (a pulse, a card turn, a fade) is stretched and tinted per draw instead.
    Candidate& candidate = candidates_[key];
    if (candidate.lastFrame != frame_) {
        candidate.frames = candidate.lastFrame + 1 == frame_ ? candidate.frames + 1 : 1;
        candidate.lastFrame = frame_;
    }
    if (candidate.frames < kFramesBeforeCopy) return {};
    candidates_.erase(key);
    Picture copy = MakeCopy(file, width, height, tint);
    if (!copy.texture) return {};
    if (copies_.size() >= kMaxCopies) DropOldestCopy();
    copies_[key] = {copy, frame_};
    return copy;
}

TextureCache::Picture TextureCache::MakeCopy(const std::string& file, int width, int height,
                                             Tint tint) {
    // The file is read again rather than kept in memory beside its texture: copies are made
    // rarely, and keeping every source surface would double the memory of all pictures.
    SDL_Surface* surface = LoadArgbSurface(file);
    if (!surface) return {};
    if (surface->w != width || surface->h != height) {
        SDL_Surface* scaled = ScaleSurface(surface, width, height);
        SDL_FreeSurface(surface);
        surface = scaled;
        if (!surface) return {};
    }
    if (!tint.none()) TintSurface(surface, tint);
    Picture picture{MakeTexture(renderer_, surface), width, height, !tint.none(),
                    SurfaceOpaque(surface)};
    SDL_FreeSurface(surface);
    return picture;
}

void TextureCache::EndFrame() {
    for (SDL_Texture* texture : retired_)
        SDL_DestroyTexture(texture);
    retired_.clear();
    ++frame_;
    // Copies that stopped being asked for are forgotten now and then, so a pulsing picture (a
    // new size every frame) cannot grow the table without bound.
    if (frame_ % 64 != 0) return;
    for (auto it = candidates_.begin(); it != candidates_.end();) {
        it = it->second.lastFrame + 1 < frame_ ? candidates_.erase(it) : std::next(it);
    }
}

void TextureCache::DropOldestCopy() {
    auto oldest = copies_.begin();
    for (auto it = copies_.begin(); it != copies_.end(); ++it) {
        if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    }
    if (oldest == copies_.end()) return;
    retired_.push_back(oldest->second.picture.texture);
    copies_.erase(oldest);
}

}  // namespace platform
