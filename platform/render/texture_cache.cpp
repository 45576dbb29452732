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
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888 && SDL_LockSurface(loaded) == 0) {
        // A PNG with alpha decodes as RGBA bytes: red and blue swap places in the same
        // memory, so a large picture is not held twice while it is converted.
        for (int y = 0; y < loaded->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(loaded->pixels) + y * loaded->pitch);
            for (int x = 0; x < loaded->w; ++x) {
                const std::uint32_t p = row[x];
                row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
        SDL_UnlockSurface(loaded);
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(
            loaded->pixels, loaded->w, loaded->h, 32, loaded->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (argb) {
            // The new surface borrows the pixels; SDL frees them with the decoded one, which
            // it now holds (a surface's user data is not freed by SDL, so ownership is kept
            // through the pixel buffer's flag).
            loaded->flags |= SDL_PREALLOC;
            argb->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
            argb->flags |= loaded->flags & SDL_SIMD_ALIGNED;
            SDL_FreeSurface(loaded);
            return argb;
        }
    }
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

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

std::size_t Bytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Whether any pixel of `rect` in an ARGB8888 surface is not fully transparent.
bool AnyVisible(const SDL_Surface* surface, const SDL_Rect& rect) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            if ((row[x] >> 24) != 0) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<SDL_Rect> VisibleParts(SDL_Surface* surface) {
    const int width = surface->w, height = surface->h;
    std::vector<SDL_Rect> parts;
    if (Bytes(width, height) < TextureCache::kPiecesFromBytes || SDL_LockSurface(surface) != 0)
        return {{0, 0, width, height}};
    // Runs of tiles along each row of tiles that show something.
    constexpr int kTile = TextureCache::kPieceTile;
    std::size_t kept = 0;
    for (int top = 0; top < height; top += kTile) {
        const int tall = std::min(kTile, height - top);
        int runStart = -1;
        for (int left = 0;; left += kTile) {
            const bool inside = left < width;
            const bool visible =
                inside && AnyVisible(surface, {left, top, std::min(kTile, width - left), tall});
            if (visible && runStart < 0) runStart = left;
            if (!visible && runStart >= 0) {
                const int right = std::min(left, width);
                parts.push_back({runStart, top, right - runStart, tall});
                kept += Bytes(right - runStart, tall);
                runStart = -1;
            }
            if (!inside) break;
        }
    }
    SDL_UnlockSurface(surface);
    // Pieces only pay where they leave out much.
    if (parts.empty() || kept * 5 > Bytes(width, height) * 4) return {{0, 0, width, height}};
    return parts;
}

TextureCache::TextureCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Make(Held& held, SDL_Surface* surface, bool tinted) {
    Release(held);
    const std::vector<SDL_Rect> parts = VisibleParts(surface);
    if (parts.size() == 1 && parts.front().w == surface->w && parts.front().h == surface->h) {
        held.picture = {MakeTexture(renderer_, surface), surface->w, surface->h, tinted};
        if (held.picture.texture) held.bytes = Bytes(surface->w, surface->h);
        return;
    }
    for (const SDL_Rect& part : parts) {
        SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(surface->pixels) + part.y * surface->pitch + part.x * 4,
            part.w, part.h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = piece ? MakeTexture(renderer_, piece) : nullptr;
        if (piece) SDL_FreeSurface(piece);
        if (!texture) {
            Release(held);
            return;
        }
        held.pieces.push_back({texture, part});
        held.bytes += Bytes(part.w, part.h);
    }
    held.picture = {held.pieces.front().texture, surface->w, surface->h, tinted, &held.pieces};
}

void TextureCache::Release(Held& held) {
    if (held.pieces.empty() && held.picture.texture) SDL_DestroyTexture(held.picture.texture);
    for (const Piece& piece : held.pieces)
        SDL_DestroyTexture(piece.texture);
    held.pieces.clear();
    held.picture = {};
    held.bytes = 0;
}

void TextureCache::Clear() {
    for (auto& [file, entry] : entries_)
        Release(entry.held);
    for (auto& [key, copy] : copies_)
        Release(copy.held);
    entries_.clear();
    copies_.clear();
    candidates_.clear();
    pictureBytes_ = 0;
    copyBytes_ = 0;
}

std::size_t TextureCache::pictureCount() const {
    std::size_t count = 0;
    for (const auto& [file, entry] : entries_)
        count += entry.held.picture.texture ? 1 : 0;
    return count;
}

void TextureCache::Counted() {
    peakBytes_ = std::max(peakBytes_, bytes());
}

TextureCache::Entry& TextureCache::Load(const std::string& file, int drawWidth, int drawHeight) {
    Entry& entry = entries_[file];
    entry.lastFrame = frame_;
    if (entry.failed) return entry;
    const bool ownSize = drawWidth <= 0 || drawHeight <= 0;
    const Picture& held = entry.held.picture;
    if (held.texture) {
        const bool atFileSize = held.width == entry.fileWidth && held.height == entry.fileHeight;
        const bool bigEnough = !ownSize && drawWidth <= held.width && drawHeight <= held.height;
        if (atFileSize || bigEnough) return entry;
        // Drawn larger than decoded (a pulse, a zoom): straight to the file's own size, so a
        // picture that grows frame by frame is decoded once more, not on every frame.
        pictureBytes_ -= entry.held.bytes;
        Release(entry.held);
        drawWidth = drawHeight = 0;
    }
    SDL_Surface* surface = LoadArgbSurface(file);
    if (surface) {
        entry.fileWidth = surface->w;
        entry.fileHeight = surface->h;
        // Drawn smaller than the file: only the pixels it is drawn with are kept.
        if (drawWidth > 0 && drawHeight > 0 && drawWidth <= surface->w &&
            drawHeight <= surface->h && (drawWidth < surface->w || drawHeight < surface->h)) {
            SDL_Surface* scaled = ScaleSurface(surface, drawWidth, drawHeight);
            if (scaled) {
                SDL_FreeSurface(surface);
                surface = scaled;
            }
        }
        Make(entry.held, surface, false);
        SDL_FreeSurface(surface);
    }
    if (!entry.held.picture.texture) {
        entry.failed = true;
        Log("Cannot load picture ", file, ": ", SDL_GetError());
        return entry;
    }
    pictureBytes_ += entry.held.bytes;
    Counted();
    return entry;
}

TextureCache::Picture TextureCache::Original(const std::string& file) {
    return Load(file, 0, 0).held.picture;
}

TextureCache::Picture TextureCache::Get(const std::string& file, int drawWidth, int drawHeight,
                                        Tint tint) {
    Entry& entry = Load(file, drawWidth, drawHeight);
    const Picture picture = entry.held.picture;
    if (entry.failed || drawWidth <= 0 || drawHeight <= 0) return picture;
    const bool sized = drawWidth != picture.width || drawHeight != picture.height;
    const bool tinted = !tint.none();
    if (!sized && !tinted) return picture;
    if (tinted) {
        Picture copy = Steady(file, drawWidth, drawHeight, tint);
        if (copy.texture) return copy;
    }
    // A tint that changes every frame (a fade) still gets the size right from a copy.
    if (sized) {
        Picture copy = Steady(file, drawWidth, drawHeight, Tint{});
        if (copy.texture) return copy;
    }
    return picture;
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
        return found->second.held.picture;
    }
    // Count the frames in a row that asked for this copy; a size or tint that changes every
    // frame (a pulse, a card turn, a fade) is stretched and tinted per draw instead.
    Candidate& candidate = candidates_[key];
    if (candidate.lastFrame != frame_) {
        candidate.frames = candidate.lastFrame + 1 == frame_ ? candidate.frames + 1 : 1;
        candidate.lastFrame = frame_;
    }
    if (candidate.frames < kFramesBeforeCopy) return {};
    // No room while this frame draws every copy the budget holds: stretched per draw until
    // some of them go unused.
    if (!MakeRoom(Bytes(width, height))) return {};
    candidates_.erase(key);
    // The file is read again rather than kept in memory beside its texture: copies are made
    // rarely, and keeping every source surface would double the memory of all pictures.
    SDL_Surface* surface = LoadArgbSurface(file);
    if (surface && (surface->w != width || surface->h != height)) {
        SDL_Surface* scaled = ScaleSurface(surface, width, height);
        SDL_FreeSurface(surface);
        surface = scaled;
    }
    if (!surface) return {};
    if (!tint.none()) TintSurface(surface, tint);
    Copy& copy = copies_[key];
    Make(copy.held, surface, !tint.none());
    SDL_FreeSurface(surface);
    if (!copy.held.picture.texture) {
        copies_.erase(key);
        return {};
    }
    copy.lastFrame = frame_;
    copyBytes_ += copy.held.bytes;
    Counted();
    return copy.held.picture;
}

bool TextureCache::MakeRoom(std::size_t needed) {
    while (copyBytes_ + needed > limits_.copyBytes) {
        auto oldest = copies_.end();
        for (auto it = copies_.begin(); it != copies_.end(); ++it) {
            if (it->second.lastFrame >= frame_) continue;  // drawn this frame: kept
            if (oldest == copies_.end() || it->second.lastFrame < oldest->second.lastFrame)
                oldest = it;
        }
        if (oldest == copies_.end()) return false;
        copyBytes_ -= oldest->second.held.bytes;
        Release(oldest->second.held);
        copies_.erase(oldest);
    }
    return true;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepFrames != 0) return;
    // Copies that stopped being asked for are forgotten, so a pulsing picture (a new size
    // every frame) cannot grow the table without bound.
    for (auto it = candidates_.begin(); it != candidates_.end();) {
        it = it->second.lastFrame + 1 < frame_ ? candidates_.erase(it) : std::next(it);
    }
    DropIdle();
}

void TextureCache::DropIdle() {
    const auto idle = [this](std::uint64_t lastFrame) {
        return lastFrame + limits_.idleFrames < frame_;
    };
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (!idle(it->second.lastFrame)) {
            ++it;
            continue;
        }
        copyBytes_ -= it->second.held.bytes;
        Release(it->second.held);
        it = copies_.erase(it);
    }
    // The entry stays (its file's size, a failure already logged); only the pixels go.
    for (auto& [file, entry] : entries_) {
        if (!entry.held.picture.texture || !idle(entry.lastFrame)) continue;
        pictureBytes_ -= entry.held.bytes;
        Release(entry.held);
    }
}

}  // namespace platform
