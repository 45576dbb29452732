/*
 * Works out where objects land on the screen, for drawing and for finding what a press hits.
 * Transforms are combined from the roots down in design units about the canvas centre with y up,
 * and ToScreen turns the result into pixels with y down. DrawList gives the objects in drawing
 * order with the clip box each is under, and HitTest reads that same list from the front, so
 * presses follow what is drawn. Nothing is cached: every call works from the scene's current
 * state.
 */
#include "platform/screen_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// An affine map of design units: x' = a x + c y + tx, y' = b x + d y + ty.
struct WorldTransform {
    // The defaults are the identity, which places roots relative to the canvas centre.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Product of the cosines of the y turns down the chain; negative when the object shows
    // mirrored.
    float squash = 1;
};

// The window, or the part of it inside the device's insets, in design units about the canvas
// centre (y up).
struct DesignBox {
    float left = 0, bottom = 0, right = 0, top = 0;
};

DesignBox WindowInDesign(const Scene& scene, bool safe) {
    // A scale that is not positive counts as 1, which avoids dividing by zero. At scale 2 a window
    // 1920 pixels wide runs from -480 to 480.
    const float scale = scene.canvas().scaleFactor > 0 ? scene.canvas().scaleFactor : 1;
    const float halfX = scene.screenSize.x / (2 * scale), halfY = scene.screenSize.y / (2 * scale);
    DesignBox box{-halfX, -halfY, halfX, halfY};
    if (safe) {
        const Insets& insets = scene.safeArea;
        // Insets are in pixels, hence the division. With y up, the bottom inset raises the lower
        // edge and the top inset lowers the upper one.
        box.left += insets.left / scale;
        box.right -= insets.right / scale;
        box.bottom += insets.bottom / scale;
        box.top -= insets.top / scale;
    }
    return box;
}

// A point of the canvas in the local units of an object whose world transform is `world`.
Vec2 ToLocal(const WorldTransform& world, Vec2 point) {
    const float det = world.a * world.d - world.b * world.c;
    // The map has no inverse when an ancestor is flattened, by a zero scale or a y turn of 90
    // degrees; the local origin stands in.
    if (std::fabs(det) < 1e-12f) return {};
    const float x = point.x - world.tx, y = point.y - world.ty;
    return {(world.d * x - world.c * y) / det, (world.a * y - world.b * x) / det};
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Where an object stands in its parent and how large it is: its own position and size, or
// those its anchor gives it against the window.
struct Placement {
    Vec2 position;
    Vec2 size;
};

Placement Place(const WorldTransform& parent, const GameObject& object) {
    const Vec2 own{object.localPosition.x, object.localPosition.y};
    Placement placed{own, object.size};
    if (!object.anchor) return placed;
    const Anchor& anchor = *object.anchor;
    const DesignBox window = WindowInDesign(object.scene(), anchor.safeArea);
    // Takes fractions of the window, 0 at the left or bottom and 1 at the right or top, to a point
    // in the parent's units.
    const auto point = [&](Vec2 at) {
        return ToLocal(
            parent, {Lerp(window.left, window.right, at.x), Lerp(window.bottom, window.top, at.y)});
    };
    // Lengths in the parent's units become the object's own through its scale.
    const auto ownLength = [](float length, float scale) {
        // A length of 400 under a scale of 2 becomes 200, because drawing multiplies by the scale
        // again. A scale near zero leaves the length as it is.
        return std::fabs(scale) > 1e-6f ? length / std::fabs(scale) : length;
    };
    const Vec2 low = point(anchor.min), high = point(anchor.max);
    // On an anchored axis the object's own position is an offset from the middle of the anchor
    // span. With min and max both 1, a window edge at 960 and a position of -100, it stands at 860
    // under an untransformed parent.
    if (anchor.horizontal) placed.position.x += (low.x + high.x) / 2;
    if (anchor.vertical) placed.position.y += (low.y + high.y) / 2;
    if (anchor.cover) {
        // Covering measures the whole window, or its safe part, whatever the anchor's min and max
        // are.
        const Vec2 corner = point({0, 0}), opposite = point({1, 1});
        const float wide = ownLength(std::fabs(opposite.x - corner.x), object.localScale.x);
        const float tall = ownLength(std::fabs(opposite.y - corner.y), object.localScale.y);
        const float sx = std::fabs(object.size.x), sy = std::fabs(object.size.y);
        if (sx > 0 && sy > 0) {
            // The larger ratio fills both directions and keeps the proportions: a 1000 x 1000
            // object in a 1920 x 1080 window grows by 1.92 to 1920 x 1920 and overhangs
            // vertically.
            const float grow = std::max(wide / sx, tall / sy);
            placed.size = {object.size.x * grow, object.size.y * grow};
        }
        return placed;
    }
    // On a stretched axis the object's own size is added to the span, so -40 over a span of 1920
    // gives 1880. Where min equals max the size stays its own.
    if (anchor.horizontal && anchor.min.x != anchor.max.x)
        placed.size.x += ownLength(std::fabs(high.x - low.x), object.localScale.x);
    if (anchor.vertical && anchor.min.y != anchor.max.y)
        placed.size.y += ownLength(std::fabs(high.y - low.y), object.localScale.y);
    return placed;
}

WorldTransform Child(const WorldTransform& parent, const GameObject& object, Vec2 position) {
    // A turn about y is shown as a change of width: 60 degrees halves it, 90 leaves none and 180
    // mirrors it.
    const float yTurn = std::cos(object.localEulerAngles.y * kDegreesToRadians);
    const float zAngle = object.localEulerAngles.z * kDegreesToRadians;
    const float cosZ = std::cos(zAngle), sinZ = std::sin(zAngle);
    const float sx = object.localScale.x * yTurn, sy = object.localScale.y;
    // local = translate * rotate(z) * scale(sx, sy)
    const float la = cosZ * sx, lb = sinZ * sx, lc = -sinZ * sy, ld = cosZ * sy;
    const float px = position.x, py = position.y;
    WorldTransform world;
    // The parent's matrix times the local one, so the object's own turn and scale apply before its
    // parent's.
    world.a = parent.a * la + parent.c * lb;
    world.b = parent.b * la + parent.d * lb;
    world.c = parent.a * lc + parent.c * ld;
    world.d = parent.b * lc + parent.d * ld;
    // The position passes through the parent's map only; the object's own turn and scale do not
    // move its centre.
    world.tx = parent.a * px + parent.c * py + parent.tx;
    world.ty = parent.b * px + parent.d * py + parent.ty;
    world.squash = parent.squash * yTurn;
    return world;
}

WorldTransform WorldOf(const GameObject& object) {
    // Recurses to the root first, since an anchor can only be resolved once the parent's transform
    // is known. A parent's size plays no part in where its children stand.
    const WorldTransform parent = object.parent() ? WorldOf(*object.parent()) : WorldTransform{};
    return Child(parent, object, Place(parent, object).position);
}

ScreenRect ToScreen(const WorldTransform& world, Vec2 size, float scaleFactor, Vec2 screenSize) {
    ScreenRect rect;
    // Design y points up and screen y down, hence the minus: ty 100 at scale 2 on a screen 1080
    // high gives 340.
    rect.center = {screenSize.x / 2 + world.tx * scaleFactor,
                   screenSize.y / 2 - world.ty * scaleFactor};
    // The column lengths give the scale along each axis. They already include the narrowing of a y
    // turn but lose its sign, which squashX keeps.
    rect.size = {std::fabs(size.x) * std::hypot(world.a, world.b) * scaleFactor,
                 std::fabs(size.y) * std::hypot(world.c, world.d) * scaleFactor};
    // Read from the y axis, which a mirroring y turn leaves alone.
    rect.rotation = std::atan2(-world.c, world.d) / kDegreesToRadians;
    rect.squashX = world.squash;
    return rect;
}

void Collect(const GameObject& object, const WorldTransform& parent, const PixelBox& clip,
             const Scene& scene, std::vector<DrawItem>& items) {
    // Returning here leaves out the whole subtree too.
    if (!object.activeSelf() || object.destroyPending()) return;
    const Placement placed = Place(parent, object);
    const WorldTransform world = Child(parent, object, placed.position);
    const ScreenRect rect =
        ToScreen(world, placed.size, scene.canvas().scaleFactor, scene.screenSize);
    items.push_back({&object, rect, clip});
    // The box limits the children, not the object itself, and nested boxes only shrink. A turned
    // object clips to the upright box around it.
    const PixelBox inner = object.clipChildren ? clip.Intersect(PixelBox::Around(rect)) : clip;
    for (int i = 0; i < object.childCount(); ++i)
        Collect(*object.GetChild(i), world, inner, scene, items);
}

// An enabled button with something to do on a click (not one that only keeps presses off
// what is beneath a panel).
bool DoesSomething(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button != nullptr && button->enabled() && !button->onClick.empty();
}

bool TakesPresses(const GameObject& object) {
    for (Component* component : object.components()) {
        // A disabled component takes no presses. An enabled button does even with no click
        // handler, so it can shield what lies beneath.
        if (!component->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(component); image && image->raycastTarget)
            return true;
        if (auto* text = dynamic_cast<Text*>(component); text && text->raycastTarget) return true;
        if (dynamic_cast<Button*>(component)) return true;
    }
    return false;
}

}  // namespace

bool ScreenRect::Contains(Vec2 point) const {
    if (size.x <= 0 || size.y <= 0) return false;
    // Into the rectangle's own axes (y up, as in design units).
    const float dx = point.x - center.x, dy = center.y - point.y;
    const float angle = rotation * kDegreesToRadians;
    // Turns the offset back by the rectangle's angle, so the test becomes a plain comparison with
    // half the width and half the height.
    const float u = dx * std::cos(angle) + dy * std::sin(angle);
    const float v = -dx * std::sin(angle) + dy * std::cos(angle);
    const float slack = 1e-3f;  // edges count despite rounding in the turn
    return 2 * std::fabs(u) <= size.x + slack && 2 * std::fabs(v) <= size.y + slack;
}

bool PixelBox::Contains(Vec2 point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

PixelBox PixelBox::Intersect(const PixelBox& other) const {
    // Boxes that do not overlap give a left beyond the right or a top beyond the bottom. Contains
    // then rejects every point, so an empty result needs no special case.
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

PixelBox PixelBox::Around(const ScreenRect& rect) {
    const float angle = rect.rotation * kDegreesToRadians;
    const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    // Each half extent adds the shares of both sides: 100 x 50 turned by 90 degrees gives a box 50
    // wide and 100 high.
    const float halfX = (rect.size.x * c + rect.size.y * s) / 2;
    const float halfY = (rect.size.x * s + rect.size.y * c) / 2;
    return {rect.center.x - halfX, rect.center.y - halfY, rect.center.x + halfX,
            rect.center.y + halfY};
}

PixelBox CanvasArea(const Scene& scene) {
    const float scale = scene.canvas().scaleFactor;
    const Vec2 screen = scene.screenSize;
    const float halfX = Canvas::kDesignWidth * scale / 2, halfY = Canvas::kDesignHeight * scale / 2;
    const PixelBox canvas{screen.x / 2 - halfX, screen.y / 2 - halfY, screen.x / 2 + halfX,
                          screen.y / 2 + halfY};
    // Cuts off whatever part of the design area reaches past the window.
    return canvas.Intersect({0, 0, screen.x, screen.y});
}

PixelBox WindowArea(const Scene& scene) {
    return {0, 0, scene.screenSize.x, scene.screenSize.y};
}

PixelBox SafeArea(const Scene& scene) {
    const Insets& insets = scene.safeArea;
    return {insets.left, insets.top, scene.screenSize.x - insets.right,
            scene.screenSize.y - insets.bottom};
}

float MinTouchPixels(const Scene& scene) {
    // Outside the phone layout the 0 leaves sizes alone, because TouchRect takes the larger of the
    // two.
    return scene.layoutClass() == LayoutClass::Phone ? kMinTouchPoints * scene.pixelsPerPoint : 0;
}

ScreenRect TouchRect(const GameObject& object, const ScreenRect& drawn) {
    if (!DoesSomething(object)) return drawn;
    const float least = MinTouchPixels(object.scene());
    ScreenRect touch = drawn;
    // Grows about the same centre, each side separately: with a least of 80, a button of 30 x 100
    // takes presses over 80 x 100.
    touch.size = {std::max(drawn.size.x, least), std::max(drawn.size.y, least)};
    return touch;
}

ScreenRect ScreenRectOf(const GameObject& object, const Canvas& canvas) {
    // Repeats the last step of WorldOf because the placed size is needed here as well as the
    // position.
    const WorldTransform parent = object.parent() ? WorldOf(*object.parent()) : WorldTransform{};
    const Placement placed = Place(parent, object);
    return ToScreen(Child(parent, object, placed.position), placed.size, canvas.scaleFactor,
                    object.scene().screenSize);
}

ScreenRect ScreenRectOf(const GameObject& object) {
    return ScreenRectOf(object, object.scene().canvas());
}

std::vector<DrawItem> DrawList(const Scene& scene) {
    std::vector<DrawItem> items;
    const PixelBox window = WindowArea(scene);
    for (int i = 0; i < scene.rootCount(); ++i)
        Collect(*scene.GetRoot(i), {}, window, scene, items);
    return items;
}

GameObject* HitTest(const Scene& scene, Vec2 point) {
    const auto items = DrawList(scene);
    // What is drawn under the point, front-most first.
    std::size_t at = items.size();
    GameObject* hit = nullptr;
    // Goes from the front backwards and leaves at as the index of the hit, which the search for
    // grown touch areas starts from.
    while (at > 0 && hit == nullptr) {
        const DrawItem& item = items[--at];
        if (item.clip.Contains(point) && TakesPresses(*item.object) && item.rect.Contains(point))
            hit = const_cast<GameObject*>(item.object);
    }
    GameObject* button = hit;
    // A press on a label or picture inside a button belongs to the closest button at or above it.
    for (GameObject* up = hit; up != nullptr; up = up->parent()) {
        if (up->GetComponent<Button>()) {
            button = up;
            break;
        }
    }
    // A button with a click handler takes presses on what is drawn of it before any neighbour's
    // grown area is considered.
    if (button != nullptr && DoesSomething(*button)) return button;
    // Beside every button drawn there: the nearest button in front of it whose touch area
    // holds the point takes it, so that a grown area never reaches under something drawn over
    // it nor takes a press from a button drawn where the press is.
    GameObject* nearest = nullptr;
    float best = 0;
    // Later items are drawn in front, so the search begins just after the hit; with no hit the
    // whole list is open.
    for (std::size_t i = hit != nullptr ? at + 1 : 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!DoesSomething(*item.object) || !item.clip.Contains(point) ||
            !TouchRect(*item.object, item.rect).Contains(point))
            continue;
        const float dx = point.x - item.rect.center.x, dy = point.y - item.rect.center.y;
        const float distance = dx * dx + dy * dy;
        // Squared distances order the same as real ones. On a tie the later item, drawn further in
        // front, wins.
        if (nearest == nullptr || distance <= best) {
            nearest = const_cast<GameObject*>(item.object);
            best = distance;
        }
    }
    // With no touch area near, the result is the enclosing button without a handler, else the
    // object hit, else null.
    return nearest != nullptr ? nearest : button;
}

}  // namespace platform
