// Pulse: grows or shrinks the object's scale between two bounds. Buttons pulse with it, and
// symbols and popups set to a small scale grow back into place.
#pragma once

#include "platform/math.h"
#include "platform/scene.h"

class Shrink : public platform::Component {
public:
    // One pulse step per frame; only the x axis is compared with the bounds, z never changes.
    // With reduce motion the object takes the bound it heads for at once.
    void Update() override;

    platform::Vec3 minScale{1, 1, 1};  // scene data
    platform::Vec3 maxScale{1, 1, 1};  // scene data
    float speed = 0;                   // scale change per second; negative shrinks
    bool repeatOFF = false;            // stop at the first bound instead of bouncing
};
