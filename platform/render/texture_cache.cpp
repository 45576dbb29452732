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
    for (auto& [file, entry] : entries_) {
        if (entry.original.texture) SDL_DestroyTexture(entry.original.texture);
    }
    for (auto& [key, copy] : prescaled_)
        SDL_DestroyTexture(copy.picture.texture);
    entries_.clear();
    prescaled_.clear();
}

TextureCache::Entry& TextureCache::Load(const std::string& file) {
    auto found = entries_.find(file);
    if (found != entries_.end()) return found->second;
    Entry& entry = entries_[file];
    SDL_Surface* surface = LoadArgbSurface(file);
    if (surface) {
        entry.original = {MakeTexture(renderer_, surface), surface->w, surface->h};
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

std::string TextureCache::SizedKey(const std::string& file, int width, int height) {
    return file + '@' + std::to_string(width) + 'x' + std::to_string(height);
}

TextureCache::Picture TextureCache::ForSize(const std::string& file, int drawWidth,
                                            int drawHeight) {
    Entry& entry = Load(file);
    if (entry.failed || drawWidth <= 0 || drawHeight <= 0) return entry.original;
    if (drawWidth == entry.original.width && drawHeight == entry.original.height) {
        return entry.original;
    }
    std::string key = SizedKey(file, drawWidth, drawHeight);
    auto found = prescaled_.find(key);
    if (found != prescaled_.end()) {
        found->second.lastFrame = frame_;
        return found->second.picture;
    }
    // Count the frames in a row that asked for this size; a size that changes every frame
    // (a pulse, a card turn) is stretched per draw instead of copied each time.
    Candidate& candidate = candidates_[key];
    if (candidate.lastFrame != frame_) {
        candidate.frames = candidate.lastFrame + 1 == frame_ ? candidate.frames + 1 : 1;
        candidate.lastFrame = frame_;
    }
    if (candidate.frames < kFramesBeforePrescale) return entry.original;
    candidates_.erase(key);
    Picture copy = MakePrescaled(file, drawWidth, drawHeight);
    if (!copy.texture) return entry.original;
    if (prescaled_.size() >= kMaxPrescaled) DropOldestPrescaled();
    prescaled_[key] = {copy, frame_};
    return copy;
}

TextureCache::Picture TextureCache::MakePrescaled(const std::string& file, int width, int height) {
    // The file is read again rather than kept in memory beside its texture: copies are made
    // rarely, and keeping every source surface would double the memory of all pictures.
    SDL_Surface* source = LoadArgbSurface(file);
    if (!source) return {};
    SDL_Surface* scaled = ScaleSurface(source, width, height);
    SDL_FreeSurface(source);
    if (!scaled) return {};
    Picture picture{MakeTexture(renderer_, scaled), width, height};
    SDL_FreeSurface(scaled);
    return picture;
}

void TextureCache::EndFrame() {
    ++frame_;
    // Sizes that stopped repeating are forgotten now and then, so a pulsing picture (a new
    // size every frame) cannot grow the table without bound.
    if (frame_ % 64 != 0) return;
    for (auto it = candidates_.begin(); it != candidates_.end();) {
        it = it->second.lastFrame + 1 < frame_ ? candidates_.erase(it) : std::next(it);
    }
}

void TextureCache::DropOldestPrescaled() {
    auto oldest = prescaled_.begin();
    for (auto it = prescaled_.begin(); it != prescaled_.end(); ++it) {
        if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    }
    if (oldest == prescaled_.end()) return;
    SDL_DestroyTexture(oldest->second.picture.texture);
    prescaled_.erase(oldest);
}

}  // namespace platform
