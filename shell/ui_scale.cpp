#include "shell/ui_scale.h"

namespace shell {

float UiScaleFactor(float screenWidth, float screenHeight) {
    constexpr float kDesignWidth = 1920.0f;
    constexpr float kDesignHeight = 1080.0f;
    constexpr float kDesignAspect = 16.0f / 9.0f;  // the float 1.7777778
    if (screenHeight <= 0.0f) return 1.0f;         // no screen yet: draw at design size
    return screenWidth / screenHeight < kDesignAspect ? screenWidth / kDesignWidth
                                                      : screenHeight / kDesignHeight;
}

}  // namespace shell
