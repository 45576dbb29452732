// One drawing step of a frame, as the scene renderer plans it: a picture or text texture
// copied (stretched, turned, mirrored), or a rectangle filled, inside a clip. A frame is the
// list of its commands, back to front; two frames are compared command by command to find
// what changed, so a command carries everything that decides its pixels.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Copy,        // the whole texture onto `dest`, pixel for pixel or stretched
        CopyTurned,  // onto `area`, turned by `angle` degrees (clockwise) and/or mirrored
        Fill,        // `area` filled with `color`
        FillTurned,  // turned by `angle` about its centre, filled with `color`; its `area`
                     // holds the centre (x, y) and the size (w, h)
    };

    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    // What the texture shows (its file or text, the size and tint it was made for): a texture
    // let go and another made at the same address must not pass for the old one.
    std::uint64_t content = 0;
    int textureWidth = 0, textureHeight = 0;
    SDL_Rect dest{0, 0, 0, 0};   // Copy
    SDL_FRect area{0, 0, 0, 0};  // CopyTurned, Fill, FillTurned
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // a texture's colour and alpha mod, or the fill
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{0, 0, 0, 0};    // where it may draw (the screen narrowed by clipping parents)
    SDL_Rect bounds{0, 0, 0, 0};  // the pixels it may touch: its box within the clip

    // Drawn the same inside any clip that holds `bounds`, but perhaps not inside one that
    // cuts it: SDL's stretching and turning sample a cut picture differently.
    bool NeedsWholeBounds() const {
        return !(kind == Kind::Copy && IsOneToOne()) && kind != Kind::Fill;
    }
    bool IsOneToOne() const { return dest.w == textureWidth && dest.h == textureHeight; }
    // Works out `bounds` from the box, the turn and the clip (a pixel of margin for rounding).
    void FinishBounds();
};

bool operator==(const DrawCommand& a, const DrawCommand& b);
inline bool operator!=(const DrawCommand& a, const DrawCommand& b) {
    return !(a == b);
}

// Draws `command` on `renderer`'s current target, inside `clip` (its own clip or less).
void RunCommand(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect& clip);

// Mixes `value` into the running hash `seed`.
std::uint64_t HashMix(std::uint64_t seed, std::uint64_t value);

}  // namespace platform
