#include "table/shrink.h"

#include <cmath>

#include "profile/user.h"

void Shrink::Update() {
    platform::Vec3& scale = gameObject().localScale;
    if (User::GetInstance().Settings().Current().reduceMotion) {
        // No pulse and no growing: straight to the bound the motion heads for, where it would
        // come to rest (a bouncing pulse rests at full size).
        if (!repeatOFF) {
            if (speed != 0) scale = maxScale;
        } else if (speed > 0) {
            scale = maxScale;
            speed = 0;
        } else if (speed < 0) {
            scale = minScale;
            speed = 0;
        }
        return;
    }
    const float step = speed * time().deltaTime;
    scale.x += step;
    scale.y += step;
    if (scale.x > maxScale.x) {
        scale = maxScale;
        speed = repeatOFF ? 0.0f : -std::fabs(speed);
    }
    if (scale.x < minScale.x) {
        scale = minScale;
        speed = repeatOFF ? 0.0f : std::fabs(speed);
    }
}
