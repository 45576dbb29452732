// Where objects land on the screen: the one computation behind both drawing and hit tests.
// The world transform is the parent chain of position, a turn about z (in the screen plane),
// a turn about y (which squashes x by its cosine) and scale; design units become pixels
// through the scene's canvas. An anchored object's position (and, where it spans, its size)
// is counted from the window's edges (platform/layout.h).
#pragma once

#include <vector>

#include "platform/math.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;

struct ScreenRect {
    Vec2 center;         // pixels from the top-left corner, y down
    Vec2 size;           // pixels along the object's own axes, never negative
    float rotation = 0;  // degrees, counter-clockwise as seen (SDL_RenderCopyEx takes -rotation)
    float squashX = 1;   // product of the cosines of the y turns; below 0 the picture is mirrored

    bool Contains(Vec2 point) const;  // edges included; an empty rectangle holds nothing
};

// An upright box of pixels (y down): what may be drawn or hit.
struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(Vec2 point) const;  // edges included
    PixelBox Intersect(const PixelBox& other) const;
    static PixelBox Around(const ScreenRect& rect);  // the upright bounding box
};

struct DrawItem {
    const GameObject* object;
    ScreenRect rect;
    PixelBox clip;  // the window, narrowed by every clipping ancestor
};

// Where the 1920 x 1080 design canvas lands on the screen at its scale, centred: the play
// area that every shape of window shows whole. Around it, anchored bars and backgrounds fill
// the rest of the window.
PixelBox CanvasArea(const Scene& scene);
// The whole window, where anything may be drawn; the part of it inside the device's insets.
PixelBox WindowArea(const Scene& scene);
PixelBox SafeArea(const Scene& scene);

// The least width and height a button takes presses over: 44 points in the phone layout,
// nothing otherwise.
float MinTouchPixels(const Scene& scene);
// Where a press hits `object`, drawn at `drawn`: for a button with something to do on a click,
// that rectangle grown about its centre to the least touch size.
ScreenRect TouchRect(const GameObject& object, const ScreenRect& drawn);

ScreenRect ScreenRectOf(const GameObject& object, const Canvas& canvas);
ScreenRect ScreenRectOf(const GameObject& object);  // through the object's scene canvas

// Every object shown this frame (active, not being destroyed), back to front: parents before
// children, earlier siblings before later ones, top-level objects in creation order.
std::vector<DrawItem> DrawList(const Scene& scene);

// The object a press at `point` reaches: the front-most shown object with an enabled Image or
// Text that is a raycast target, or a Button, under the point and inside its clip; then its
// nearest ancestor (or itself) that carries a Button. Where that is no button with something
// to do, the nearest such button drawn in front of it whose touch rectangle holds the point
// takes the press instead. Null when nothing is hit.
GameObject* HitTest(const Scene& scene, Vec2 point);

}  // namespace platform
