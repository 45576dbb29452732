// The clock of one scene, advanced once per Step.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    float deltaTime = 0;          // seconds of the current frame
    std::int64_t frameCount = 0;  // frames stepped so far; the first Step is frame 1
    double time = 0;              // seconds stepped so far
};

}  // namespace platform
