// Textures of picture files, loaded once per file path. A picture that keeps being drawn at
// the same size gets a copy pre-scaled to that size: the software renderer copies 1:1 about
// three times faster than it scales, and a scaled copy looks better than a per-draw stretch.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

class TextureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: the file could not be loaded
        int width = 0, height = 0;       // texture size in pixels
    };

    // Draws needing the same size on this many consecutive frames earn a pre-scaled copy.
    static constexpr int kFramesBeforePrescale = 3;
    // Pre-scaled copies kept in all, least recently drawn dropped first.
    static constexpr std::size_t kMaxPrescaled = 384;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture of `file` at its own size. A file that fails to load is logged once.
    Picture Original(const std::string& file);
    // The best texture to draw `file` at drawWidth x drawHeight pixels: a pre-scaled copy of
    // exactly that size when one exists (or the size has repeated long enough), else the
    // original, which the caller stretches.
    Picture ForSize(const std::string& file, int drawWidth, int drawHeight);
    // Marks the end of a frame; sizes not drawn in it stop counting towards a copy.
    void EndFrame();

    std::size_t prescaledCount() const { return prescaled_.size(); }
    void Clear();

private:
    struct Entry {
        Picture original;
        bool failed = false;
    };
    struct Candidate {   // a size asked for but not copied yet
        int frames = 0;  // consecutive frames it was asked for
        std::uint64_t lastFrame = 0;
    };
    struct Prescaled {
        Picture picture;
        std::uint64_t lastFrame = 0;
    };

    Entry& Load(const std::string& file);
    Picture MakePrescaled(const std::string& file, int width, int height);
    void DropOldestPrescaled();
    static std::string SizedKey(const std::string& file, int width, int height);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Prescaled> prescaled_;
    std::unordered_map<std::string, Candidate> candidates_;
    std::uint64_t frame_ = 1;
};

// Loads a picture file as a 32-bit ARGB surface (null on failure; SDL_GetError says why).
SDL_Surface* LoadArgbSurface(const std::string& file);
// A copy of `source` (ARGB8888) scaled to width x height with bilinear filtering, halving
// first while it is more than twice too big so small copies do not alias.
SDL_Surface* ScaleSurface(SDL_Surface* source, int width, int height);

}  // namespace platform
