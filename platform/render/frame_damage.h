// What differs between two frames planned as lists of draw commands: the rectangles of the
// screen whose pixels may change. A command kept in both frames, in the same order relative to
// the other kept ones, leaves its pixels alone; every other command (gone, new, moved,
// changed) damages its bounds in the frame it is in. Outside the damage every pixel is made
// by the same commands in the same order, so it stays as it is.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/draw_command.h"

namespace platform {

// A few rectangles, near ones merged, that a redraw clears and draws again one by one.
class DamageRegion {
public:
    // Rectangles past this many are merged with their nearest neighbour.
    static constexpr std::size_t kMaxRects = 24;

    void Add(const SDL_Rect& rect);
    // Grows the rectangles so that each command from `first` on that needs its whole bounds
    // (NeedsWholeBounds) lies wholly inside every rectangle it touches.
    void HoldWhole(const std::vector<DrawCommand>& commands, std::size_t first);
    void Clear() { rects_.clear(); }

    bool empty() const { return rects_.empty(); }
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    std::int64_t area() const;  // summed; rectangles may overlap

private:
    std::vector<SDL_Rect> rects_;
};

struct FrameDiff {
    DamageRegion damage;
    // The first command of the later frame that differs from the one at its place in the
    // earlier frame (the later frame's length when none does).
    std::size_t firstChange = 0;
};

// Lines the two lists up (equal commands kept, in order; a short look-ahead finds commands
// added or taken out) and damages the bounds of every command left over.
FrameDiff Diff(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after);

}  // namespace platform
