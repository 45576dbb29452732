#include "platform/screen_rect.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Position and scale in design units, the y turns folded into the x scale.
struct WorldTransform {
    Vec2 position;
    Vec2 scale{1, 1};
    float squash = 1;
};

WorldTransform Child(const WorldTransform& parent, const GameObject& object) {
    const float turn = std::cos(object.localEulerAngles.y * kDegreesToRadians);
    WorldTransform world;
    world.position = {parent.position.x + parent.scale.x * object.localPosition.x,
                      parent.position.y + parent.scale.y * object.localPosition.y};
    world.scale = {parent.scale.x * object.localScale.x * turn,
                   parent.scale.y * object.localScale.y};
    world.squash = parent.squash * turn;
    return world;
}

WorldTransform WorldOf(const GameObject& object) {
    const WorldTransform parent = object.parent() ? WorldOf(*object.parent()) : WorldTransform{};
    return Child(parent, object);
}

ScreenRect ToScreen(const WorldTransform& world, const GameObject& object, float scaleFactor,
                    Vec2 screenSize) {
    ScreenRect rect;
    rect.center = {screenSize.x / 2 + world.position.x * scaleFactor,
                   screenSize.y / 2 - world.position.y * scaleFactor};
    rect.size = {std::fabs(object.size.x * world.scale.x) * scaleFactor,
                 std::fabs(object.size.y * world.scale.y) * scaleFactor};
    rect.squashX = world.squash;
    return rect;
}

void Collect(const GameObject& object, const WorldTransform& parent, const Scene& scene,
             std::vector<DrawItem>& items) {
    if (!object.activeSelf() || object.destroyPending()) return;
    const WorldTransform world = Child(parent, object);
    items.push_back(
        {&object, ToScreen(world, object, scene.canvas().scaleFactor, scene.screenSize)});
    for (int i = 0; i < object.childCount(); ++i)
        Collect(*object.GetChild(i), world, scene, items);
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
    return size.x > 0 && size.y > 0 && 2 * std::fabs(point.x - center.x) <= size.x &&
           2 * std::fabs(point.y - center.y) <= size.y;
}

ScreenRect ScreenRectOf(const GameObject& object, const Canvas& canvas) {
    return ToScreen(WorldOf(object), object, canvas.scaleFactor, object.scene().screenSize);
}

ScreenRect ScreenRectOf(const GameObject& object) {
    return ScreenRectOf(object, object.scene().canvas());
}

std::vector<DrawItem> DrawList(const Scene& scene) {
    std::vector<DrawItem> items;
    for (int i = 0; i < scene.rootCount(); ++i)
        Collect(*scene.GetRoot(i), {}, scene, items);
    return items;
}

GameObject* HitTest(const Scene& scene, Vec2 point) {
    const auto items = DrawList(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->rect.Contains(point) || !TakesPresses(*it->object)) continue;
        auto* hit = const_cast<GameObject*>(it->object);
        for (GameObject* up = hit; up; up = up->parent()) {
            if (up->GetComponent<Button>()) return up;
        }
        return hit;
    }
    return nullptr;
}

}  // namespace platform
