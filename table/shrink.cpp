/*
 * Steps the scale by speed and frame time; at a bound it snaps there, then turns back or stops.
 */
#include "table/shrink.h"

#include <cmath>

void Shrink::Update() {
    platform::Vec3& scale = gameObject().localScale;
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
