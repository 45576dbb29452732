// Text drawn through SDL_ttf: fonts opened once per (weight, pixel size) and rendered text kept
// as textures in a bounded cache, least recently drawn dropped first. Text is rendered in its
// colour (the software renderer draws a texture several times faster untinted); translucency
// is left to the caller.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

enum class LineAlign { Left, Center, Right };

class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font)
        int width = 0, height = 0;
    };

    static constexpr std::size_t kDefaultCapacity = 256;
    static constexpr int kMaxPixelSize = 512;
    // Open fonts kept; past this all are closed and reopened as needed (a text growing into
    // place asks for a new size every frame).
    static constexpr std::size_t kMaxFonts = 48;
    // Texts not drawn for this many frames are let go (a counter that rolls up renders a new
    // text every frame and shows each once).
    static constexpr std::uint64_t kIdleFrames = 120;

    // TTF_Init must have succeeded (the drivers do it); fonts open on first use.
    TextCache(SDL_Renderer* renderer, FontFiles fonts, std::size_t capacity = kDefaultCapacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opaque text of `ink` colour and `pixelSize` pixels; lines split at "\n" and aligned to
    // each other. With a `wrapWidth` (pixels), lines longer than it are also broken at spaces.
    Rendered Get(std::string_view text, int pixelSize, bool bold, LineAlign align,
                 SDL_Color ink = {255, 255, 255, 255}, int wrapWidth = 0);

    // Marks the end of a frame: textures let go since the last call are destroyed now, not
    // when they were let go, since a frame is drawn only once all of it is planned; now and
    // then texts left undrawn are let go.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    std::size_t openFonts() const { return fonts_.size(); }
    std::size_t capacity() const { return capacity_; }
    void Clear();

private:
    struct Entry {
        std::string key;
        Rendered rendered;
        std::uint64_t lastFrame = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    void CloseFonts();
    Rendered Render(std::string_view text, int pixelSize, bool bold, LineAlign align, SDL_Color ink,
                    int wrapWidth);

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently drawn first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::vector<SDL_Texture*> retired_;  // let go this frame
    bool fontFailureLogged_ = false;
    std::uint64_t frame_ = 1;
};

}  // namespace platform
