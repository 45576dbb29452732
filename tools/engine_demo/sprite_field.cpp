/*
 * Fills the scene's canvas with a fixed load of sprites and labels for drawing. The root gets a
 * FitCanvas, one sprite is loaded and shared by every image, then two loops hang the objects under
 * that root. Nothing here is random, so equal options give equal positions, tints and texts.
 */
#include "sprite_field.h"

#include <cmath>
#include <string>

#include "fit_canvas.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace demo {

void BuildSpriteField(platform::Scene& scene, const SpriteFieldOptions& options) {
    platform::GameObject& root = scene.canvas().gameObject();
    root.AddComponent<FitCanvas>();
    const platform::Sprite sprite = scene.resources().LoadSprite(options.spritePath);
    // A golden-angle spiral covers the canvas evenly without any randomness.
    for (int i = 0; i < options.sprites; ++i) {
        // The half step keeps the first sprite off the corner: i = 0 gives step 0.5, so x = 0.309
        // * 1800 - 900, about -344, and y = 0.207 * 960 - 480, about -281.
        const float step = static_cast<float>(i) + 0.5f;
        const float x = std::fmod(step * 0.618034f, 1.0f) * 1800 - 900;
        const float y = std::fmod(step * 0.414214f, 1.0f) * 960 - 480;
        auto& object = scene.CreateObject("Sprite" + std::to_string(i), &root);
        object.localPosition = {x, y, 0};
        object.localEulerAngles = {0, options.turning ? 50.0f : 0.0f, 0};
        object.size = {options.spriteSize, options.spriteSize};
        auto& image = object.AddComponent<platform::Image>();
        image.sprite = sprite;
        if (options.tinted) {
            image.color = {0.6f + 0.2f * static_cast<float>(i % 3), 0.7f,
                           1.0f - 0.1f * static_cast<float>(i % 5), 0.9f};
        }
    }
    for (int i = 0; i < options.labels; ++i) {
        auto& object = scene.CreateObject("Label" + std::to_string(i), &root);
        // Five columns 360 apart, rows 160 apart: label 7 is column 2, row 1, at (0, -240).
        object.localPosition = {static_cast<float>(i % 5) * 360 - 720,
                                static_cast<float>(i / 5) * 160 - 400, 0};
        object.size = {340, 60};
        auto& text = object.AddComponent<platform::Text>();
        text.text = "Label " + std::to_string(i) + ": 12345";
        text.fontSize = 28 + 4 * (i % 4);
        text.bold = i % 2 == 0;
    }
}

}  // namespace demo
