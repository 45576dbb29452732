/*
 * Fits the design canvas to the screen, runs button clicks, and refreshes texts and pictures after
 * a language change.
 */
#include "platform/ui.h"

#include "platform/scene.h"

namespace platform {

float Canvas::ScaleFactorFor(Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float aspect = screenSize.x / screenSize.y;
    // At 1024 x 768 the aspect is 1.33, so width decides: 1024 / 1920 = 0.533.
    return aspect < 1.7777778f ? screenSize.x / kDesignWidth : screenSize.y / kDesignHeight;
}

void Button::Click() {
    const auto listeners = onClick;  // a listener may add or remove listeners
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

void Reword(Scene& scene) {
    for (Text* text : scene.FindObjectsOfType<Text>(true))
        text->Reword();
    for (Image* image : scene.FindObjectsOfType<Image>(true)) {
        // A sprite without a path cannot be looked up again, so it stays.
        if (!image->sprite.path().empty())
            image->sprite = scene.resources().LoadSprite(image->sprite.path());
    }
}

}  // namespace platform
