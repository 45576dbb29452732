// Turns pointer events into OnPointerDown/Up calls and button clicks. Private to the scene.
#pragma once

#include <unordered_map>

#include "platform/game_object.h"
#include "platform/pointer.h"
#include "platform/ref.h"

namespace platform {

class PointerRouter {
public:
    void Deliver(Scene& scene, const PointerEvent& event);

private:
    std::unordered_map<int, Ref<GameObject>> pressed_;  // by pointer id
};

}  // namespace platform
