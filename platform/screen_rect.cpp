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
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float squash = 1;
};

WorldTransform Child(const WorldTransform& parent, const GameObject& object) {
    const float yTurn = std::cos(object.localEulerAngles.y * kDegreesToRadians);
    const float zAngle = object.localEulerAngles.z * kDegreesToRadians;
    const float cosZ = std::cos(zAngle), sinZ = std::sin(zAngle);
    const float sx = object.localScale.x * yTurn, sy = object.localScale.y;
    // local = translate * rotate(z) * scale(sx, sy)
    const float la = cosZ * sx, lb = sinZ * sx, lc = -sinZ * sy, ld = cosZ * sy;
    const float px = object.localPosition.x, py = object.localPosition.y;
    WorldTransform world;
    world.a = parent.a * la + parent.c * lb;
    world.b = parent.b * la + parent.d * lb;
    world.c = parent.a * lc + parent.c * ld;
    world.d = parent.b * lc + parent.d * ld;
    world.tx = parent.a * px + parent.c * py + parent.tx;
    world.ty = parent.b * px + parent.d * py + parent.ty;
    world.squash = parent.squash * yTurn;
    return world;
}

WorldTransform WorldOf(const GameObject& object) {
    const WorldTransform parent = object.parent() ? WorldOf(*object.parent()) : WorldTransform{};
    return Child(parent, object);
}

ScreenRect ToScreen(const WorldTransform& world, const GameObject& object, float scaleFactor,
                    Vec2 screenSize) {
    ScreenRect rect;
    rect.center = {screenSize.x / 2 + world.tx * scaleFactor,
                   screenSize.y / 2 - world.ty * scaleFactor};
    rect.size = {std::fabs(object.size.x) * std::hypot(world.a, world.b) * scaleFactor,
                 std::fabs(object.size.y) * std::hypot(world.c, world.d) * scaleFactor};
    // Read from the y axis, which a mirroring y turn leaves alone.
    rect.rotation = std::atan2(-world.c, world.d) / kDegreesToRadians;
    rect.squashX = world.squash;
    return rect;
}

void Collect(const GameObject& object, const WorldTransform& parent, const PixelBox& clip,
             const Scene& scene, std::vector<DrawItem>& items) {
    if (!object.activeSelf() || object.destroyPending()) return;
    const WorldTransform world = Child(parent, object);
    const ScreenRect rect = ToScreen(world, object, scene.canvas().scaleFactor, scene.screenSize);
    items.push_back({&object, rect, clip});
    const PixelBox inner = object.clipChildren ? clip.Intersect(PixelBox::Around(rect)) : clip;
    for (int i = 0; i < object.childCount(); ++i)
        Collect(*object.GetChild(i), world, inner, scene, items);
}

bool TakesPresses(const GameObject& object) {
    for (Component* component : object.components()) {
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
    const float u = dx * std::cos(angle) + dy * std::sin(angle);
    const float v = -dx * std::sin(angle) + dy * std::cos(angle);
    const float slack = 1e-3f;  // edges count despite rounding in the turn
    return 2 * std::fabs(u) <= size.x + slack && 2 * std::fabs(v) <= size.y + slack;
}

bool PixelBox::Contains(Vec2 point) const {
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

PixelBox PixelBox::Intersect(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

PixelBox PixelBox::Around(const ScreenRect& rect) {
    const float angle = rect.rotation * kDegreesToRadians;
    const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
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
    return canvas.Intersect({0, 0, screen.x, screen.y});
}

ScreenRect ScreenRectOf(const GameObject& object, const Canvas& canvas) {
    return ToScreen(WorldOf(object), object, canvas.scaleFactor, object.scene().screenSize);
}

ScreenRect ScreenRectOf(const GameObject& object) {
    return ScreenRectOf(object, object.scene().canvas());
}

std::vector<DrawItem> DrawList(const Scene& scene) {
    std::vector<DrawItem> items;
    const PixelBox canvas = CanvasArea(scene);
    for (int i = 0; i < scene.rootCount(); ++i)
        Collect(*scene.GetRoot(i), {}, canvas, scene, items);
    return items;
}

GameObject* HitTest(const Scene& scene, Vec2 point) {
    const auto items = DrawList(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.Contains(point) || !it->clip.Contains(point) || !TakesPresses(*it->object))
            continue;
        auto* hit = const_cast<GameObject*>(it->object);
        for (GameObject* up = hit; up; up = up->parent()) {
            if (up->GetComponent<Button>()) return up;
        }
        return hit;
    }
    return nullptr;
}

}  // namespace platform
