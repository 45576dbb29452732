// A heavy frame for measuring the renderer: many alpha-blended sprites and cached labels
// spread over the design canvas, all from one picture.
#pragma once

#include <string>

namespace platform {
class Scene;
}

namespace demo {

struct SpriteFieldOptions {
    std::string spritePath;  // resource path of the picture
    int sprites = 200;
    int labels = 30;
    float spriteSize = 128;  // design units
    bool turning = false;    // every sprite half turned about y (a stretch on every draw)
    bool tinted = false;     // every sprite tinted and translucent (colour modulation)
};

// Builds the field under the canvas; positions come from a fixed pattern, not the generator.
void BuildSpriteField(platform::Scene& scene, const SpriteFieldOptions& options);

}  // namespace demo
