/*
 * Ties each pointer's press to the object it landed on, so that the later moves and the release go
 * to that object wherever the pointer is by then. Down stores the hit object under the pointer id,
 * Move looks it up, and Up removes it and may click its button.
 */
#include "platform/internal/pointer_router.h"

#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

namespace platform {

namespace {

void Send(GameObject& object, void (Component::*hook)(const PointerEvent&),
          const PointerEvent& event) {
    // components() returns a separate list, so a hook that adds a component doesn't disturb this
    // loop.
    for (Component* component : object.components()) {
        if (component->isActiveAndEnabled()) (component->*hook)(event);
    }
}

}  // namespace

void PointerRouter::Deliver(Scene& scene, const PointerEvent& event) {
    switch (event.type) {
        case PointerEvent::Type::Down: {
            GameObject* target = HitTest(scene, event.position);
            // A press on empty space is stored as null, replacing any older press of the same
            // pointer.
            pressed_[event.pointerId] = target;
            if (target) Send(*target, &Component::OnPointerDown, event);
            break;
        }
        case PointerEvent::Type::Up: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) break;
            const Ref<GameObject> pressed = it->second;
            pressed_.erase(it);
            GameObject* target = pressed.get();
            if (!target) break;
            // Where the release lands is decided before any hook can move or destroy things.
            const bool released_on_target = HitTest(scene, event.position) == target;
            Send(*target, &Component::OnPointerUp, event);
            // The hook may have destroyed the target; the Ref copied before the erase tells, where
            // the raw pointer could not.
            if (!released_on_target || !pressed) break;
            Button* button = target->GetComponent<Button>();
            if (button && button->isActiveAndEnabled() && button->interactable) button->Click();
            break;
        }
        case PointerEvent::Type::Move: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) break;
            if (GameObject* target = it->second.get())
                Send(*target, &Component::OnPointerDrag, event);
            break;
        }
    }
}

}  // namespace platform
