// Where objects land on the screen: the one computation behind both drawing and hit tests.
// The world transform is the parent chain of position, a turn about z (in the screen plane),
// a turn about y (which squashes x by its cosine) and scale; design units become pixels
// through the scene's canvas.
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

struct DrawItem {
    const GameObject* object;
    ScreenRect rect;
};

ScreenRect ScreenRectOf(const GameObject& object, const Canvas& canvas);
ScreenRect ScreenRectOf(const GameObject& object);  // through the object's scene canvas

// Every object shown this frame (active, not being destroyed), back to front: parents before
// children, earlier siblings before later ones, top-level objects in creation order.
std::vector<DrawItem> DrawList(const Scene& scene);

// The object a press at `point` reaches: the front-most shown object with an enabled Image or
// Text that is a raycast target, or a Button, under the point; then its nearest ancestor (or
// itself) that carries a Button. Null when nothing is hit.
GameObject* HitTest(const Scene& scene, Vec2 point);

}  // namespace platform
