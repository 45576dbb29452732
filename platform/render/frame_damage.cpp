/*
 * Turns two lists of draw commands into a small set of rectangles to redraw. Diff walks both lists
 * in step from the first difference and feeds the bounds of unmatched commands to
 * DamageRegion::Add, which merges rectangles as they arrive and holds their number down. HoldWhole
 * is a later step: it widens the finished set for commands that cannot be drawn in part, and goes
 * through Add again, so the limit on the number holds there too.
 */
#include "platform/render/frame_damage.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

std::int64_t Area(const SDL_Rect& r) {
    // Widened before multiplying, so that large sides do not overflow an int.
    return static_cast<std::int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect joined;
    SDL_UnionRect(&a, &b, &joined);
    return joined;
}

std::int64_t Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    return SDL_IntersectRect(&a, &b, &both) ? Area(both) : 0;
}

// Whether drawing the two as one costs little more than drawing them apart.
bool WorthJoining(const SDL_Rect& a, const SDL_Rect& b) {
    // Two 100 x 100 squares side by side with a gap of 20: apart 20000, slack 5000, union 22000,
    // so they are joined; with a gap of 60 the union is 26000 and they stay apart. The floor of
    // 4096 lets tiny rectangles join across relatively wide gaps.
    const std::int64_t apart = Area(a) + Area(b) - Overlap(a, b);
    const std::int64_t slack = std::max<std::int64_t>(4096, apart / 4);
    return Area(Union(a, b)) <= apart + slack;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// How far ahead the lists are searched for a command added or taken out.
constexpr std::size_t kLookAhead = 48;

// The distance from `from` to the first command of `list` equal to `wanted`, within the
// look-ahead; none: the largest size_t.
std::size_t Find(const std::vector<DrawCommand>& list, std::size_t from,
                 const DrawCommand& wanted) {
    const std::size_t end = std::min(list.size(), from + kLookAhead);
    for (std::size_t i = from; i < end; ++i) {
        if (list[i] == wanted) return i - from;
    }
    return std::numeric_limits<std::size_t>::max();
}

}  // namespace

void DamageRegion::Add(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_Rect growing = rect;
    for (std::size_t i = 0; i < rects_.size();) {
        // Rectangles already absorbed into `growing` lie inside this one too, so returning here
        // loses no damage.
        if (Inside(growing, rects_[i])) return;
        if (WorthJoining(growing, rects_[i])) {
            growing = Union(growing, rects_[i]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the larger rectangle may now be worth joining with an earlier one
        } else {
            ++i;
        }
    }
    rects_.push_back(growing);
    while (rects_.size() > kMaxRects) {
        // Join the pair that grows least.
        std::size_t bestA = 0, bestB = 1;
        std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < rects_.size(); ++a) {
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                // Overlap is not taken off, so growth can be negative for overlapping pairs, which
                // are then preferred.
                const std::int64_t growth =
                    Area(Union(rects_[a], rects_[b])) - Area(rects_[a]) - Area(rects_[b]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const SDL_Rect joined = Union(rects_[bestA], rects_[bestB]);
        // `bestB` is the larger index: erasing it first leaves `bestA` pointing at the right
        // rectangle.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
        Add(joined);
    }
}

void DamageRegion::HoldWhole(const std::vector<DrawCommand>& commands, std::size_t first) {
    // Growing one rectangle may reach another such command: repeat until none is cut.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t i = first; i < commands.size(); ++i) {
            const DrawCommand& command = commands[i];
            if (!command.NeedsWholeBounds() || command.bounds.w <= 0) continue;
            for (const SDL_Rect& rect : rects_) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&rect, &command.bounds, &both) ||
                    Inside(command.bounds, rect))
                    continue;
                // The union is copied out before the erase, since `rect` refers into `rects_`. Add
                // changes the vector as well, so the loop over it must be left at once.
                const SDL_Rect joined = Union(rect, command.bounds);
                rects_.erase(rects_.begin() + (&rect - rects_.data()));
                Add(joined);
                grown = true;
                break;
            }
        }
    }
}

std::int64_t DamageRegion::area() const {
    std::int64_t sum = 0;
    for (const SDL_Rect& rect : rects_)
        sum += Area(rect);
    return sum;
}

FrameDiff Diff(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after) {
    FrameDiff diff;
    // Also the answer when the later list is the earlier one cut short; the commands missing from
    // its end are then damaged by the loop after the matching.
    diff.firstChange = after.size();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= before.size() || before[i] != after[i]) {
            diff.firstChange = i;
            break;
        }
    }
    std::size_t i = diff.firstChange, j = diff.firstChange;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        // Taken out of the earlier frame, or added to the later one: whichever skips less.
        const std::size_t removed = Find(before, i + 1, after[j]);
        const std::size_t added = Find(after, j + 1, before[i]);
        // Before A B C, after A C: at B against C, `removed` is 0, so B is damaged, `i` steps on
        // to C and the lists match again. Swapping A B to B A damages A in both frames, as its
        // order against B has changed.
        if (removed != std::numeric_limits<std::size_t>::max() && removed <= added) {
            for (std::size_t k = 0; k <= removed; ++k)
                diff.damage.Add(before[i + k].bounds);
            i += removed + 1;
        } else if (added != std::numeric_limits<std::size_t>::max()) {
            for (std::size_t k = 0; k <= added; ++k)
                diff.damage.Add(after[j + k].bounds);
            j += added + 1;
        } else {
            // No match within reach on either side is treated as one command changed in place, so
            // both where it was and where it is now are damaged.
            diff.damage.Add(before[i++].bounds);
            diff.damage.Add(after[j++].bounds);
        }
    }
    for (; i < before.size(); ++i)
        diff.damage.Add(before[i].bounds);
    for (; j < after.size(); ++j)
        diff.damage.Add(after[j].bounds);
    return diff;
}

}  // namespace platform
