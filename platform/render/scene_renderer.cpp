#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

namespace platform {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

LineAlign ToLineAlign(Text::Align align) {
    switch (align) {
        case Text::Align::Left:
            return LineAlign::Left;
        case Text::Align::Right:
            return LineAlign::Right;
        case Text::Align::Center:
            break;
    }
    return LineAlign::Center;
}

}  // namespace

// What the screen rectangle leaves out: the signed world scale (a negative one mirrors) with
// the y turns folded into x, and the sum of the z turns.
struct SceneRenderer::Pose {
    Vec2 scale{1, 1};
    float turnZ = 0;  // degrees, clockwise on screen as z turns are counter-clockwise in y-up

    static Pose Of(const GameObject& object) {
        Pose pose;
        for (const GameObject* at = &object; at; at = at->parent()) {
            pose.scale.x *= at->localScale.x * std::cos(at->localEulerAngles.y * kDegreesToRadians);
            pose.scale.y *= at->localScale.y;
            pose.turnZ += at->localEulerAngles.z;
        }
        return pose;
    }
    SDL_RendererFlip flip() const {
        int flip = SDL_FLIP_NONE;
        if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
        return static_cast<SDL_RendererFlip>(flip);
    }
    bool turned() const { return std::fabs(std::remainder(turnZ, 360.0f)) > 0.01f; }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      textures_(renderer),
      texts_(renderer, options_.fonts, options_.textCacheCapacity) {}

void SceneRenderer::Draw(const Scene& scene) {
    stats_ = {};
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    const Color& back = options_.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(back.r), Channel(back.g), Channel(back.b), 255);
    SDL_RenderClear(renderer_);

    const float scaleFactor = scene.canvas().scaleFactor;
    for (const DrawItem& item : DrawList(scene)) {
        bool anyDrawn = false;
        Pose pose;
        for (Component* component : item.object->components()) {
            if (!component->enabled()) continue;
            auto* image = dynamic_cast<const Image*>(component);
            auto* text = image ? nullptr : dynamic_cast<const Text*>(component);
            if (!image && !text) continue;
            if (!anyDrawn) {
                pose = Pose::Of(*item.object);
                anyDrawn = true;
            }
            if (image) DrawImage(*image, item.rect, pose);
            if (text) DrawText(*text, item.rect, pose, scaleFactor);
        }
    }
    textures_.EndFrame();
}

bool SceneRenderer::OffScreen(const SDL_FRect& box) const {
    return box.x >= outputWidth_ || box.y >= outputHeight_ || box.x + box.w <= 0 ||
           box.y + box.h <= 0;
}

void SceneRenderer::DrawImage(const Image& image, const ScreenRect& rect, const Pose& pose) {
    Color color = image.color;
    if (auto* button = image.gameObject().GetComponent<Button>()) {
        color = Multiply(color, button->tint());
    }
    if (color.a <= 0 || rect.size.x < 0.5f || rect.size.y < 0.5f) return;

    const Sprite& sprite = image.sprite;
    if (!sprite.valid()) {
        bool fill =
            sprite.path().empty() ? options_.fillImagesWithoutSprite : options_.fillMissingSprites;
        if (fill) Fill(rect, color);
        return;
    }
    // Whole pixels, so that a picture pre-scaled to this size is copied 1:1.
    SDL_Rect box{static_cast<int>(std::lround(rect.center.x - rect.size.x / 2)),
                 static_cast<int>(std::lround(rect.center.y - rect.size.y / 2)),
                 std::max(1, static_cast<int>(std::lround(rect.size.x))),
                 std::max(1, static_cast<int>(std::lround(rect.size.y)))};
    if (OffScreen(SDL_FRect{float(box.x), float(box.y), float(box.w), float(box.h)})) return;
    const Tint tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    TextureCache::Picture picture = textures_.Get(sprite.file(), box.w, box.h, tint);
    if (!picture.texture) return;
    const Tint applied = picture.tinted ? Tint{} : tint;
    SDL_SetTextureColorMod(picture.texture, applied.r, applied.g, applied.b);
    SDL_SetTextureAlphaMod(picture.texture, applied.a);
    const SDL_RendererFlip flip = pose.flip();
    if (flip == SDL_FLIP_NONE && !pose.turned()) {
        SDL_RenderCopy(renderer_, picture.texture, nullptr, &box);
    } else {
        SDL_RenderCopyEx(renderer_, picture.texture, nullptr, &box, -pose.turnZ, nullptr, flip);
    }
    ++stats_.images;
}

void SceneRenderer::Fill(const ScreenRect& rect, Color color) {
    SDL_FRect box{rect.center.x - rect.size.x / 2, rect.center.y - rect.size.y / 2, rect.size.x,
                  rect.size.y};
    if (OffScreen(box)) return;
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderFillRectF(renderer_, &box);
    ++stats_.fills;
}

void SceneRenderer::DrawText(const Text& text, const ScreenRect& rect, const Pose& pose,
                             float scaleFactor) {
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
    const float scaleX = std::fabs(pose.scale.x), scaleY = std::fabs(pose.scale.y);
    if (scaleX < 1e-3f || scaleY < 1e-3f) return;
    // Rendered at the size it shows (sharp at any canvas scale); only a y turn or an uneven
    // scale stretches the rendered text.
    const float wanted = static_cast<float>(text.fontSize) * scaleFactor * scaleY;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(wanted)), 1, TextCache::kMaxPixelSize);
    const Color& color = text.color;
    const SDL_Color ink{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    TextCache::Rendered rendered =
        texts_.Get(text.text, pixelSize, text.bold, ToLineAlign(text.alignment), ink);
    if (!rendered.texture) return;

    const float fit = wanted / static_cast<float>(pixelSize);
    const float width = static_cast<float>(rendered.width) * fit * scaleX / scaleY;
    const float height = static_cast<float>(rendered.height) * fit;
    float left = rect.center.x - width / 2;
    if (text.alignment == Text::Align::Left) left = rect.center.x - rect.size.x / 2;
    if (text.alignment == Text::Align::Right) left = rect.center.x + rect.size.x / 2 - width;
    SDL_FRect box{left, rect.center.y - height / 2, width, height};
    if (OffScreen(box)) return;

    // The colour is in the rendered pixels; only translucency is applied per draw.
    SDL_SetTextureAlphaMod(rendered.texture, Channel(color.a));
    const SDL_RendererFlip flip = pose.flip();
    const bool exact = flip == SDL_FLIP_NONE && !pose.turned() &&
                       std::fabs(width - static_cast<float>(rendered.width)) < 0.5f &&
                       std::fabs(height - static_cast<float>(rendered.height)) < 0.5f;
    if (exact) {
        SDL_Rect whole{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                       rendered.width, rendered.height};
        SDL_RenderCopy(renderer_, rendered.texture, nullptr, &whole);
    } else {
        SDL_RenderCopyExF(renderer_, rendered.texture, nullptr, &box, -pose.turnZ, nullptr, flip);
    }
    ++stats_.texts;
}

}  // namespace platform
