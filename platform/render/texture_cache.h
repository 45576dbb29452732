// Textures of picture files, loaded once per file path. A picture that keeps being drawn at
// the same size, or with the same tint, gets a copy made for exactly that: the software
// renderer copies an untinted picture 1:1 several times faster than it stretches it, and
// about seven times faster than it tints it per pixel.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// A colour and alpha multiplied into a picture; 255 everywhere leaves it as it is.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool none() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

class TextureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: the file could not be loaded
        int width = 0, height = 0;       // texture size in pixels
        bool tinted = false;             // the asked-for tint is already in the pixels
        bool opaque = false;             // every pixel's alpha is 255: copied without blending
    };

    // Draws asking for the same copy on this many consecutive frames have it made.
    static constexpr int kFramesBeforeCopy = 3;
    // Copies kept in all, least recently drawn dropped first.
    static constexpr std::size_t kMaxCopies = 384;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture of `file` at its own size. A file that fails to load is logged once.
    Picture Original(const std::string& file);
    // The best texture to draw `file` at drawWidth x drawHeight pixels with `tint`: a copy
    // made for that size and tint, else one made for that size, else the original. The caller
    // stretches what is not of the drawn size and applies the tint unless `tinted`.
    Picture Get(const std::string& file, int drawWidth, int drawHeight, Tint tint = {});
    // Marks the end of a frame; copies not asked for in it stop counting towards being made.
    // Copies let go during the frame are destroyed now: the frame is drawn once all of it is
    // planned, and may still use them.
    void EndFrame();

    std::size_t copyCount() const { return copies_.size(); }
    void Clear();

private:
    struct Entry {
        Picture original;
        bool failed = false;
    };
    struct Copy {
        Picture picture;
        std::uint64_t lastFrame = 0;
    };
    struct Candidate {   // a copy asked for but not made yet
        int frames = 0;  // consecutive frames it was asked for
        std::uint64_t lastFrame = 0;
    };

    Entry& Load(const std::string& file);
    // The copy of `file` at width x height with `tint`, made once it has been asked for on
    // enough frames in a row; a null texture until then.
    Picture Steady(const std::string& file, int width, int height, Tint tint);
    Picture MakeCopy(const std::string& file, int width, int height, Tint tint);
    void DropOldestCopy();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Copy> copies_;
    std::unordered_map<std::string, Candidate> candidates_;
    std::vector<SDL_Texture*> retired_;  // let go this frame
    std::uint64_t frame_ = 1;
};

// Loads a picture file as a 32-bit ARGB surface (null on failure; SDL_GetError says why).
SDL_Surface* LoadArgbSurface(const std::string& file);
// A copy of `source` (ARGB8888) scaled to width x height with bilinear filtering, halving
// first while it is more than twice too big so small copies do not alias.
SDL_Surface* ScaleSurface(SDL_Surface* source, int width, int height);
// Multiplies `tint` into every pixel of an ARGB8888 surface, as the renderer's colour and
// alpha modulation would when drawing it.
void TintSurface(SDL_Surface* surface, Tint tint);
// Whether every pixel of an ARGB8888 surface has alpha 255.
bool SurfaceOpaque(SDL_Surface* surface);

}  // namespace platform
