#include "platform/focus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {
namespace {

Vec2 Middle(const PixelBox& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// Where a tap reaches `item`'s button, if anywhere: its middle, or (a corner under a
// neighbour's grown touch area) a point nearer one of its edges.
std::optional<Vec2> TapPoint(const Scene& scene, const GameObject& button, const PixelBox& box) {
    const Vec2 middle = Middle(box);
    const float w = box.right - box.left, h = box.bottom - box.top;
    const Vec2 tries[] = {middle,
                          {middle.x - w / 4, middle.y},
                          {middle.x + w / 4, middle.y},
                          {middle.x, middle.y - h / 4},
                          {middle.x, middle.y + h / 4}};
    for (const Vec2& point : tries) {
        if (HitTest(scene, point) == &button) return point;
    }
    return std::nullopt;
}

std::optional<Focusable> Reachable(const Scene& scene, GameObject& object, const ScreenRect& rect) {
    const Button* button = object.GetComponent<Button>();
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable ||
        button->onClick.empty())
        return std::nullopt;
    const PixelBox box = PixelBox::Around(TouchRect(object, rect)).Intersect(WindowArea(scene));
    if (box.Empty()) return std::nullopt;
    const std::optional<Vec2> at = TapPoint(scene, object, box);
    if (!at) return std::nullopt;
    return Focusable{&object, box, *at};
}

std::optional<Focusable> ReachableNow(const Scene& scene, GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy() || object->destroyPending())
        return std::nullopt;
    return Reachable(scene, *object, ScreenRectOf(*object));
}

// How far `to` lies from `from` towards `step`'s side, with a sideways offset counting
// double; nothing when it does not lie on that side.
std::optional<float> Distance(const PixelBox& from, const PixelBox& to, FocusStep step) {
    const Vec2 a = Middle(from), b = Middle(to);
    float ahead = 0, aside = 0;
    switch (step) {
        case FocusStep::Up:
            ahead = a.y - b.y;
            aside = b.x - a.x;
            break;
        case FocusStep::Down:
            ahead = b.y - a.y;
            aside = b.x - a.x;
            break;
        case FocusStep::Left:
            ahead = a.x - b.x;
            aside = b.y - a.y;
            break;
        case FocusStep::Right:
            ahead = b.x - a.x;
            aside = b.y - a.y;
            break;
        default:
            return std::nullopt;
    }
    if (ahead <= 1) return std::nullopt;
    return ahead + 2 * std::fabs(aside);
}

}  // namespace

std::vector<Focusable> FocusOrder(const Scene& scene) {
    std::vector<Focusable> found;
    for (const DrawItem& item : DrawList(scene)) {
        auto* object = const_cast<GameObject*>(item.object);
        if (auto reachable = Reachable(scene, *object, item.rect)) found.push_back(*reachable);
    }
    std::stable_sort(found.begin(), found.end(), [](const Focusable& a, const Focusable& b) {
        return Middle(a.box).y < Middle(b.box).y;
    });
    // Rows: a button joins the row of the row's first one while its middle lies within that
    // one's height.
    std::size_t rowStart = 0;
    for (std::size_t i = 1; i <= found.size(); ++i) {
        const PixelBox& first = found[rowStart].box;
        if (i < found.size() && Middle(found[i].box).y <= first.bottom) continue;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         found.begin() + static_cast<std::ptrdiff_t>(i),
                         [](const Focusable& a, const Focusable& b) {
                             return Middle(a.box).x < Middle(b.box).x;
                         });
        rowStart = i;
    }
    return found;
}

GameObject* Focus::focused() const {
    return shown_ ? current_.get() : nullptr;
}

void Focus::Take(GameObject* button) {
    current_ = button;
}

void Focus::Step(Scene& scene, FocusStep step) {
    const std::vector<Focusable> order = FocusOrder(scene);
    if (order.empty()) return;
    const bool wasShown = shown_;
    shown_ = true;
    GameObject* current = current_.get();
    const auto at = std::find_if(order.begin(), order.end(),
                                 [current](const Focusable& f) { return f.button == current; });
    // Where the ring is: a button greyed out for now still has its place in the order.
    std::optional<PixelBox> from;
    if (at != order.end()) {
        from = at->box;
    } else if (wasShown && current != nullptr && current->activeInHierarchy() &&
               !current->destroyPending()) {
        from = PixelBox::Around(TouchRect(*current, ScreenRectOf(*current)));
    }
    if (!from || (!wasShown && at != order.end())) {
        // The first move only shows the ring: where it was, or on the first (last) button.
        if (!from) Take(step == FocusStep::Previous ? order.back().button : order.front().button);
        beneath_.reset();
        return;
    }
    if (step == FocusStep::Next || step == FocusStep::Previous) {
        const bool forward = step == FocusStep::Next;
        if (at != order.end()) {
            const auto index = static_cast<std::size_t>(at - order.begin());
            Take(order[(index + (forward ? 1 : order.size() - 1)) % order.size()].button);
            return;
        }
        // From a place that is not in the order: the first button after it (or the last
        // before it), in reading order.
        const auto readsAfter = [&](const Focusable& f) {
            const Vec2 middle = Middle(f.box);
            if (middle.y >= from->top && middle.y <= from->bottom)
                return middle.x > Middle(*from).x;
            return middle.y > from->bottom;
        };
        const auto after = std::find_if(order.begin(), order.end(), readsAfter);
        if (forward) {
            Take(after != order.end() ? after->button : order.front().button);
        } else {
            Take(after != order.begin() ? std::prev(after)->button : order.back().button);
        }
        return;
    }
    const Focusable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Focusable& other : order) {
        if (other.button == current) continue;
        const std::optional<float> distance = Distance(*from, other.box, step);
        if (distance && *distance < bestDistance) {
            best = &other;
            bestDistance = *distance;
        }
    }
    if (best != nullptr) Take(best->button);
}

bool Focus::Press(Scene& scene) {
    if (!shown_) return false;
    const std::optional<Focusable> target = ReachableNow(scene, current_.get());
    if (!target) return false;
    scene.InjectPointer({PointerEvent::Type::Down, target->tapAt, kPointerId});
    scene.InjectPointer({PointerEvent::Type::Up, target->tapAt, kPointerId});
    return true;
}

void Focus::Update(const Scene& scene) {
    if (!shown_) return;
    GameObject* current = current_.get();
    if (current != nullptr && ReachableNow(scene, current)) return;
    // A button that is only greyed out for a moment (SPIN while the reels land) keeps it.
    if (current != nullptr && current->activeInHierarchy() && !current->destroyPending()) {
        const Button* button = current->GetComponent<Button>();
        const Vec2 middle = Middle(PixelBox::Around(ScreenRectOf(*current)));
        if (button != nullptr && !button->interactable && HitTest(scene, middle) == current) return;
    }
    if (beneath_ && ReachableNow(scene, beneath_.get())) {
        Take(beneath_.get());
        beneath_.reset();
        return;
    }
    const std::vector<Focusable> order = FocusOrder(scene);
    if (order.empty()) return;
    // What covers the button now: the ring goes to the first button of that panel (the
    // nearest ancestor of the cover that holds one), else to the first of the screen.
    GameObject* pick = order.front().button;
    const GameObject* cover = nullptr;
    if (current != nullptr && current->activeInHierarchy() && !current->destroyPending())
        cover = HitTest(scene, Middle(PixelBox::Around(ScreenRectOf(*current))));
    for (const GameObject* panel = cover; panel != nullptr; panel = panel->parent()) {
        const auto inside = std::find_if(order.begin(), order.end(), [panel](const Focusable& f) {
            for (const GameObject* up = f.button; up != nullptr; up = up->parent()) {
                if (up == panel) return true;
            }
            return false;
        });
        if (inside != order.end()) {
            pick = inside->button;
            break;
        }
    }
    if (!beneath_ && current != nullptr) beneath_ = current;
    Take(pick);
}

std::optional<PixelBox> Focus::Ring(const Scene& scene) const {
    if (!shown_) return std::nullopt;
    GameObject* current = current_.get();
    if (current == nullptr || !current->activeInHierarchy() || current->destroyPending())
        return std::nullopt;
    return PixelBox::Around(TouchRect(*current, ScreenRectOf(*current)))
        .Intersect(WindowArea(scene));
}

}  // namespace platform
