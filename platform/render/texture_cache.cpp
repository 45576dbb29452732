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

std::size_t AddTileRuns(SDL_Surface* surface, int top, std::vector<SDL_Rect>& parts) {
    constexpr int kTile = TextureCache::kPieceTile;
    std::size_t kept = 0;
    for (int row = 0; row < surface->h; row += kTile) {
        const int tall = std::min(kTile, surface->h - row);
        int runStart = -1;
        for (int left = 0;; left += kTile) {
            const bool inside = left < surface->w;
            const bool visible =
                inside &&
                AnyVisible(surface, {left, row, std::min(kTile, surface->w - left), tall});
            if (visible && runStart < 0) runStart = left;
            if (!visible && runStart >= 0) {
                const int right = std::min(left, surface->w);
                parts.push_back({runStart, top + row, right - runStart, tall});
                kept += Bytes(right - runStart, tall);
                runStart = -1;
            }
            if (!inside) break;
        }
    }
    return kept;
}

void ScaleRows(SDL_Surface* source, int width, int height, int top, SDL_Surface* band) {
    // Pixel centres map onto pixel centres, as a bilinear scale of the whole picture does.
    const float stepX = static_cast<float>(source->w) / static_cast<float>(width);
    const float stepY = static_cast<float>(source->h) / static_cast<float>(height);
    std::vector<int> left(static_cast<std::size_t>(width));
    std::vector<int> weight(static_cast<std::size_t>(width));  // of the right neighbour, of 256
    for (int x = 0; x < width; ++x) {
        const float at = std::max(0.0f, (static_cast<float>(x) + 0.5f) * stepX - 0.5f);
        left[static_cast<std::size_t>(x)] = std::min(static_cast<int>(at), source->w - 1);
        weight[static_cast<std::size_t>(x)] =
            static_cast<int>((at - static_cast<float>(left[static_cast<std::size_t>(x)])) * 256);
    }
    const auto row = [](SDL_Surface* surface, int y) {
        return reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    };
    const auto mix = [](std::uint32_t a, std::uint32_t b, int w) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int ca = static_cast<int>((a >> shift) & 0xFF);
            const int cb = static_cast<int>((b >> shift) & 0xFF);
            out |= static_cast<std::uint32_t>((ca * (256 - w) + cb * w + 128) >> 8) << shift;
        }
        return out;
    };
    for (int y = 0; y < band->h; ++y) {
        const float at = std::max(0.0f, (static_cast<float>(top + y) + 0.5f) * stepY - 0.5f);
        const int upper = std::min(static_cast<int>(at), source->h - 1);
        const int lower = std::min(upper + 1, source->h - 1);
        const int down = static_cast<int>((at - static_cast<float>(upper)) * 256);
        const std::uint32_t* above = row(source, upper);
        const std::uint32_t* below = row(source, lower);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(band->pixels) +
                                                     y * band->pitch);
        for (int x = 0; x < width; ++x) {
            const int x0 = left[static_cast<std::size_t>(x)];
            const int x1 = std::min(x0 + 1, source->w - 1);
            const int across = weight[static_cast<std::size_t>(x)];
            out[x] =
                mix(mix(above[x0], above[x1], across), mix(below[x0], below[x1], across), down);
        }
    }
}

std::vector<SDL_Rect> VisibleParts(SDL_Surface* surface) {
    const int width = surface->w, height = surface->h;
    std::vector<SDL_Rect> whole{{0, 0, width, height}};
    const std::size_t all = Bytes(width, height);
    if (all < TextureCache::kCropFromBytes || SDL_LockSurface(surface) != 0) return whole;
    std::vector<SDL_Rect> parts;
    std::size_t kept = 0;
    if (all < TextureCache::kPiecesFromBytes) {
        // A small picture keeps the box around what shows, in one piece, so that stretching
        // it (a pulse) shows no seams.
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            int first = 0;
            while (first < width && (row[first] >> 24) == 0)
                ++first;
            if (first == width) continue;
            int last = width - 1;
            while ((row[last] >> 24) == 0)
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
        if (right >= 0) {
            parts.push_back({left, top, right - left + 1, bottom - top + 1});
            kept = Bytes(right - left + 1, bottom - top + 1);
        }
    } else {
        kept = AddTileRuns(surface, 0, parts);
    }
    SDL_UnlockSurface(surface);
    // Pieces only pay where they leave out much.
    if (parts.empty() || kept * 5 > all * 4) return whole;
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
        held.picture.opaque = SurfaceOpaque(surface);
        if (held.picture.texture) held.bytes = Bytes(surface->w, surface->h);
        return;
    }
    if (!AddPieces(held, surface, parts, 0)) return;
    held.picture = {
        held.pieces.front().texture, surface->w, surface->h, tinted, false, &held.pieces};
}

bool TextureCache::AddPieces(Held& held, SDL_Surface* surface, const std::vector<SDL_Rect>& parts,
                             int top) {
    for (const SDL_Rect& part : parts) {
        SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(surface->pixels) + (part.y - top) * surface->pitch +
                part.x * 4,
            part.w, part.h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = piece ? MakeTexture(renderer_, piece) : nullptr;
        if (piece) SDL_FreeSurface(piece);
        if (!texture) {
            Release(held);
            return false;
        }
        held.pieces.push_back({texture, part});
        held.bytes += Bytes(part.w, part.h);
    }
    return !held.pieces.empty();
}

bool TextureCache::MakeScaledPieces(Held& held, SDL_Surface* source, int width, int height) {
    Release(held);
    SDL_Surface* band =
        SDL_CreateRGBSurfaceWithFormat(0, width, kPieceTile, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!band) return false;
    bool made = true;
    for (int top = 0; top < height && made; top += kPieceTile) {
        band->h = std::min(kPieceTile, height - top);  // the last band is shorter
        ScaleRows(source, width, height, top, band);
        std::vector<SDL_Rect> parts;
        AddTileRuns(band, top, parts);
        made = parts.empty() || AddPieces(held, band, parts, top);
    }
    band->h = kPieceTile;
    SDL_FreeSurface(band);
    if (!made || held.pieces.empty()) {
        Release(held);
        return false;
    }
    held.picture = {held.pieces.front().texture, width, height, false, false, &held.pieces};
    return true;
}

void TextureCache::Release(Held& held) {
    // Destroyed at the end of the frame: a command planned earlier in it may still draw them.
    if (held.pieces.empty() && held.picture.texture) retired_.push_back(held.picture.texture);
    for (const Piece& piece : held.pieces)
        retired_.push_back(piece.texture);
    held.pieces.clear();
    held.picture = {};
    held.bytes = 0;
}

void TextureCache::Clear() {
    for (auto& [file, entry] : entries_)
        Release(entry.held);
    for (auto& [key, copy] : copies_)
        Release(copy.held);
    for (SDL_Texture* texture : retired_)
        SDL_DestroyTexture(texture);
    retired_.clear();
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
    const Picture& held = entry.held.picture;
    if (!held.texture) {
        Decode(entry, file, drawWidth, drawHeight);
        return entry;
    }
    const bool atFileSize = held.width == entry.fileWidth && held.height == entry.fileHeight;
    const bool bigEnough =
        drawWidth > 0 && drawHeight > 0 && drawWidth <= held.width && drawHeight <= held.height;
    // Drawn larger than decoded (a pulse, a zoom): straight to the file's own size, so a
    // picture that grows frame by frame is decoded once more, not on every frame.
    if (!atFileSize && !bigEnough) Decode(entry, file, 0, 0);
    return entry;
}

void TextureCache::Decode(Entry& entry, const std::string& file, int drawWidth, int drawHeight) {
    pictureBytes_ -= entry.held.bytes;
    Release(entry.held);
    SDL_Surface* surface = LoadArgbSurface(file);
    if (surface) {
        entry.fileWidth = surface->w;
        entry.fileHeight = surface->h;
        // Drawn smaller than the file: only the pixels it is drawn with are kept.
        const bool smaller = drawWidth > 0 && drawHeight > 0 && drawWidth <= surface->w &&
                             drawHeight <= surface->h &&
                             (drawWidth < surface->w || drawHeight < surface->h);
        // A large mostly transparent picture scaled band by band into its pieces: the whole
        // scaled picture is never held beside the decoded one.
        const bool inBands =
            smaller && 2 * drawWidth >= surface->w && 2 * drawHeight >= surface->h &&
            Bytes(drawWidth, drawHeight) >= kPiecesFromBytes && VisibleParts(surface).size() > 1 &&
            MakeScaledPieces(entry.held, surface, drawWidth, drawHeight);
        if (!inBands) {
            if (smaller) {
                SDL_Surface* scaled = ScaleSurface(surface, drawWidth, drawHeight);
                if (scaled) {
                    SDL_FreeSurface(surface);
                    surface = scaled;
                }
            }
            Make(entry.held, surface, false);
        }
        SDL_FreeSurface(surface);
    }
    if (!entry.held.picture.texture) {
        entry.failed = true;
        Log("Cannot load picture ", file, ": ", SDL_GetError());
        return;
    }
    pictureBytes_ += entry.held.bytes;
    Counted();
}

TextureCache::Picture TextureCache::Original(const std::string& file) {
    return Load(file, 0, 0).held.picture;
}

void MirrorSurface(SDL_Surface* surface, Mirror mirror) {
    if (mirror.none() || SDL_LockSurface(surface) != 0) return;
    const auto row = [surface](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
    };
    if (mirror.horizontal) {
        for (int y = 0; y < surface->h; ++y)
            std::reverse(row(y), row(y) + surface->w);
    }
    if (mirror.vertical) {
        for (int top = 0, bottom = surface->h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(row(top), row(top) + surface->w, row(bottom));
    }
    SDL_UnlockSurface(surface);
}

TextureCache::Picture TextureCache::Get(const std::string& file, int drawWidth, int drawHeight,
                                        Tint tint, Mirror mirror) {
    Entry& entry = Load(file, drawWidth, drawHeight);
    const Picture picture = entry.held.picture;
    if (entry.failed || drawWidth <= 0 || drawHeight <= 0) return picture;
    const bool sized = drawWidth != picture.width || drawHeight != picture.height;
    const bool tinted = !tint.none();
    if (!mirror.none()) {
        Picture copy = Steady(entry, file, drawWidth, drawHeight, tint, mirror);
        if (copy.texture) return copy;
    }
    if (!sized) entry.lastExactFrame = frame_;
    if (!sized && !tinted) return picture;
    if (tinted) {
        Picture copy = Steady(entry, file, drawWidth, drawHeight, tint);
        if (copy.texture) return copy;
    }
    // A tint that changes every frame (a fade) still gets the size right from a copy.
    if (sized) {
        Picture copy = Steady(entry, file, drawWidth, drawHeight, Tint{});
        if (copy.texture) return copy;
    }
    return picture;
}

TextureCache::Picture TextureCache::Steady(Entry& entry, const std::string& file, int width,
                                           int height, Tint tint, Mirror mirror) {
    std::string key = file;
    key += '@';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    key += '#';
    key += std::to_string(tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a);
    if (mirror.horizontal) key += 'h';
    if (mirror.vertical) key += 'v';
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
    // Now drawn steadily smaller than decoded, and no longer at the decoded size (first drawn
    // mid-bounce): decoded again at the new size rather than copied.
    if (tint.none() && mirror.none() && width <= entry.fileWidth && height <= entry.fileHeight &&
        entry.lastExactFrame + kFramesBeforeCopy < frame_) {
        candidates_.erase(key);
        Decode(entry, file, width, height);
        return entry.held.picture;
    }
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
    MirrorSurface(surface, mirror);
    Copy& copy = copies_[key];
    Make(copy.held, surface, !tint.none());
    copy.held.picture.mirrored = !mirror.none();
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
    for (SDL_Texture* texture : retired_)
        SDL_DestroyTexture(texture);
    retired_.clear();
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
