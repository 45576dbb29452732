// A pointer event as the drivers deliver it; mouse buttons and touches both arrive as these.
#pragma once

#include "platform/math.h"

namespace platform {

struct PointerEvent {
    enum class Type { Down, Up, Move };
    Type type = Type::Down;
    Vec2 position;      // pixels from the top-left corner of the screen, y down
    int pointerId = 0;  // the mouse is 0; each touch finger has its own id
};

}  // namespace platform
