/*
 * Turns a scene into a list of draw commands and hands it to the painter. Draw walks the scene's
 * draw items, sets `clip_` from each one, and lets DrawImage and DrawText look up their textures
 * and plan commands; Plan stamps the current clip on a command, works out its bounds and appends
 * it to `plan_`. The focus ring is planned last, so it lies on top. The caches end their frame
 * after painting, because planned commands hold bare texture pointers. Rotations here are
 * counter-clockwise degrees, while a command's angle is clockwise, hence the minus signs.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

namespace platform {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Values are clamped first, since a number above 255 would wrap in the byte. 0.5 gives 127.5,
// rounded to 128.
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

// What the screen rectangle leaves out: the world scale along the object's two axes (the y
// turns folded into x), for sizing text, and whether the chain mirrors the picture (a y turn
// past 90 degrees or a negative scale; two mirrorings cancel).
struct SceneRenderer::Pose {
    Vec2 scale{1, 1};
    bool mirrored = false;

    // Walks from the object up to the root, multiplying scales. A y turn of 60 degrees halves the
    // width; one of 180 degrees has a cosine of -1, so it keeps the width and flips `mirrored`.
    static Pose Of(const GameObject& object) {
        Pose pose;
        for (const GameObject* at = &object; at; at = at->parent()) {
            const float x = at->localScale.x * std::cos(at->localEulerAngles.y * kDegreesToRadians);
            const float y = at->localScale.y;
            pose.scale.x *= std::fabs(x);
            pose.scale.y *= std::fabs(y);
            if (x * y < 0) pose.mirrored = !pose.mirrored;
        }
        return pose;
    }
    // A negative y scale reads as a half turn in the rectangle's rotation plus this mirroring.
    SDL_RendererFlip flip() const { return mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE; }
};

namespace {

bool Turned(float rotation) {
    // The remainder lies between -180 and 180, so 720 counts as no turn and 359.995 as about
    // -0.005, which is below the threshold.
    return std::fabs(std::remainder(rotation, 360.0f)) > 0.01f;
}

// `offset` (pixels, y down) turned counter-clockwise as seen by `rotation` degrees.
Vec2 TurnOffset(Vec2 offset, float rotation) {
    const float angle = rotation * kDegreesToRadians;
    const float c = std::cos(angle), s = std::sin(angle);
    return {offset.x * c + offset.y * s, -offset.x * s + offset.y * c};
}

// Whole pixels whose centres lie inside the box.
SDL_Rect ToPixels(const PixelBox& box) {
    // The edges are rounded, not the width, so boxes that share an edge neither overlap nor leave
    // a gap: 10.4 to 20.6 becomes 10 to 21, a width of 11.
    const auto left = static_cast<int>(std::lround(box.left));
    const auto top = static_cast<int>(std::lround(box.top));
    return {left, top, static_cast<int>(std::lround(box.right)) - left,
            static_cast<int>(std::lround(box.bottom)) - top};
}

FramePainter::Options PainterOptions(const RenderOptions& options) {
    FramePainter::Options painter;
    const Color& back = options.background;
    painter.background = {Channel(back.r), Channel(back.g), Channel(back.b), 255};
    painter.wholeFrames = options.wholeFrames;
    painter.intoTexture = options.intoTexture;
    return painter;
}

std::uint64_t HashText(const std::string& text) {
    return std::hash<std::string>{}(text);
}

std::uint64_t Bits(float value) {
    // Copying the bytes keeps the exact float; a cast to an integer would make widths such as
    // 100.2 and 100.7 look alike.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// Members are initialised in the order the class declares them, so `options_` has to be declared
// before `texts_` and `painter_`, which read it here.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, RenderOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      textures_(renderer),
      texts_(renderer, options_.fonts, options_.textCacheCapacity),
      painter_(renderer, PainterOptions(options_)) {}

void SceneRenderer::Plan(DrawCommand command) {
    // The clip comes from `clip_`, so callers set that first. A command left with no pixels is
    // dropped below and cannot show up as a difference between frames.
    command.clip = clip_;
    command.FinishBounds();
    if (command.bounds.w > 0 && command.bounds.h > 0) plan_.push_back(command);
}

bool SceneRenderer::Draw(const Scene& scene) {
    stats_ = {};
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    // Paint swaps lists, so this one may still hold an older frame's commands.
    plan_.clear();

    const float scaleFactor = scene.canvas().scaleFactor;
    for (const DrawItem& item : DrawList(scene)) {
        clip_ = ToPixels(item.clip);
        if (clip_.w <= 0 || clip_.h <= 0) continue;
        bool anyDrawn = false;
        Pose pose;
        for (Component* component : item.object->components()) {
            if (!component->enabled()) continue;
            auto* image = dynamic_cast<const Image*>(component);
            auto* text = image ? nullptr : dynamic_cast<const Text*>(component);
            if (!image && !text) continue;
            // The walk up the parents is put off until the object has something to draw, and the
            // pose is then shared by its other components.
            if (!anyDrawn) {
                pose = Pose::Of(*item.object);
                anyDrawn = true;
            }
            if (image) DrawImage(*image, item.rect, pose);
            if (text) DrawText(*text, item.rect, pose, scaleFactor);
        }
    }
    if (const std::optional<PixelBox> ring = scene.focus().Ring(scene)) DrawFocusRing(*ring);
    const bool painted = painter_.Paint(plan_, outputWidth_, outputHeight_);
    // Only now may the caches destroy what they let go while the frame was planned.
    textures_.EndFrame();
    texts_.EndFrame();
    return painted;
}

void SceneRenderer::DrawFocusRing(const PixelBox& box) {
    // A thick white band between two dark ones: it shows on any colour and is told by its
    // shape, not its colour. It grows with the window, and stays inside it.
    const int band = std::max(4, static_cast<int>(std::lround(outputHeight_ / 100.0)));
    // At a height of 720 the band is 7 pixels, an edge 2 and the gap to the box 3, so the ring
    // reaches 12 pixels past the box.
    const int edge = std::max(2, band / 3);
    clip_ = {0, 0, outputWidth_, outputHeight_};
    SDL_Color ink{0, 0, 0, 255};
    const auto frame = [this, &ink](int left, int top, int right, int bottom, int width) {
        // Four strips along the inside of the rectangle. They overlap at the corners, which does
        // not show because they are opaque and of one colour.
        const SDL_Rect sides[] = {{left, top, right - left, width},
                                  {left, bottom - width, right - left, width},
                                  {left, top, width, bottom - top},
                                  {right - width, top, width, bottom - top}};
        for (const SDL_Rect& side : sides) {
            DrawCommand command;
            command.kind = DrawCommand::Kind::Fill;
            command.area = {static_cast<float>(side.x), static_cast<float>(side.y),
                            static_cast<float>(side.w), static_cast<float>(side.h)};
            command.color = ink;
            command.blend = SDL_BLENDMODE_NONE;
            Plan(command);
        }
    };
    const int gap = band / 2;
    int left = static_cast<int>(std::lround(box.left)) - gap - band - edge;
    int top = static_cast<int>(std::lround(box.top)) - gap - band - edge;
    int right = static_cast<int>(std::lround(box.right)) + gap + band + edge;
    int bottom = static_cast<int>(std::lround(box.bottom)) + gap + band + edge;
    // A box that reaches the window's edge would push its ring out of sight; cutting the outline
    // here moves that side inwards.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, outputWidth_);
    bottom = std::min(bottom, outputHeight_);
    ink = {16, 16, 24, 255};
    // The dark frame goes first at full width, 11 pixels at a height of 720. The white one, inset
    // by an edge, then leaves 2 dark pixels showing on either side.
    frame(left, top, right, bottom, band + 2 * edge);
    ink = {255, 255, 255, 255};
    frame(left + edge, top + edge, right - edge, bottom - edge, band);
}

bool SceneRenderer::OffScreen(Vec2 center, Vec2 size, float rotation) const {
    Vec2 half{size.x / 2, size.y / 2};
    // A turned rectangle is judged by the upright box around it, so one that just misses the
    // screen with its corner may still be kept.
    if (Turned(rotation)) {
        const float angle = rotation * kDegreesToRadians;
        const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        half = {half.x * c + half.y * s, half.x * s + half.y * c};
    }
    // Touching an edge counts as off: centre -10 with width 20 ends at 0 and covers no pixel.
    return center.x - half.x >= static_cast<float>(outputWidth_) ||
           center.y - half.y >= static_cast<float>(outputHeight_) || center.x + half.x <= 0 ||
           center.y + half.y <= 0;
}

namespace {

// The image's colour times the tint of a button on the same object.
Color Tinted(const Image& image) {
    if (auto* button = image.gameObject().GetComponent<Button>()) {
        return Multiply(image.color, button->tint());
    }
    return image.color;
}

}  // namespace

bool SceneRenderer::ImageShows(const Image& image, const ScreenRect& rect) const {
    // Alpha is judged after rounding to a byte, so 0.001 counts as invisible. Position is not
    // looked at: an image off the screen can still pass.
    if (Channel(Tinted(image).a) == 0 || rect.size.x < 0.5f || rect.size.y < 0.5f) return false;
    if (image.sprite.valid()) return true;
    return image.sprite.path().empty() ? options_.fillImagesWithoutSprite
                                       : options_.fillMissingSprites;
}

void SceneRenderer::DrawImage(const Image& image, const ScreenRect& rect, const Pose& pose) {
    const Color color = Tinted(image);
    if (color.a <= 0 || rect.size.x < 0.5f || rect.size.y < 0.5f) return;

    const Sprite& sprite = image.sprite;
    if (!sprite.valid()) {
        // An empty path and a path without a valid sprite are governed by separate options; with
        // the matching one off, nothing is drawn.
        bool fill =
            sprite.path().empty() ? options_.fillImagesWithoutSprite : options_.fillMissingSprites;
        if (fill) Fill(rect, color);
        return;
    }
    if (OffScreen(rect.center, rect.size, rect.rotation)) return;
    // Whole pixels, so that a picture copied for this size is drawn 1:1.
    SDL_Rect box{static_cast<int>(std::lround(rect.center.x - rect.size.x / 2)),
                 static_cast<int>(std::lround(rect.center.y - rect.size.y / 2)),
                 std::max(1, static_cast<int>(std::lround(rect.size.x))),
                 std::max(1, static_cast<int>(std::lround(rect.size.y)))};
    const Tint tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    // Shown mirrored or upside down (no other turn): a copy turned over draws plainly.
    SDL_RendererFlip flip = pose.flip();
    float rotation = rect.rotation;
    // 540 and -180 both count as a half turn.
    const bool halfTurn = std::fabs(std::fabs(std::remainder(rotation, 360.0f)) - 180.0f) < 0.01f;
    Mirror mirror;
    // A half turn equals mirroring both sideways and upside down, so together with a horizontal
    // flip the sideways parts cancel and the vertical one is left.
    if (halfTurn || (flip != SDL_FLIP_NONE && !Turned(rotation)))
        mirror = {(flip == SDL_FLIP_HORIZONTAL) != halfTurn, halfTurn};
    // The box's size was rounded apart from its position, so a picture that slides by fractions
    // keeps asking for the same size. The result tells whether the tint and the mirroring are
    // already in its pixels.
    TextureCache::Picture picture = textures_.Get(sprite.file(), box.w, box.h, tint, mirror);
    if (!picture.texture) return;
    // A tint already in the pixels must not be applied a second time.
    const Tint applied = picture.tinted ? Tint{} : tint;
    if (picture.mirrored) {
        // The turn is in the pixels as well, so a plain copy remains.
        flip = SDL_FLIP_NONE;
        rotation = 0;
    }
    std::uint64_t content = HashMix(HashText(sprite.file()), picture.tinted);
    content = HashMix(content, picture.mirrored);
    content = HashMix(content,
                      static_cast<std::uint64_t>(box.w) << 32 | static_cast<std::uint32_t>(box.h));
    content = HashMix(
        content, static_cast<std::uint32_t>(tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a));
    DrawCommand command;
    command.content = content;
    command.color = {applied.r, applied.g, applied.b, applied.a};
    // Blending is left off where neither the picture nor its alpha lets anything through; the
    // painter can take such a copy as its full-screen cover.
    command.blend = picture.opaque && applied.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (picture.pieces) {
        PlanPieces(*picture.pieces, picture.width, picture.height, command, box, rotation, flip);
    } else {
        command.texture = picture.texture;
        command.textureWidth = picture.width;
        command.textureHeight = picture.height;
        PlanCopy(command, box, rotation, flip);
    }
    ++stats_.images;
}

void SceneRenderer::PlanCopy(DrawCommand command, const SDL_Rect& box, float rotation,
                             SDL_RendererFlip flip) {
    // The plain form is worth picking out: a Copy at the texture's own size can be redrawn in
    // part, while a CopyTurned has to be redrawn whole.
    if (flip == SDL_FLIP_NONE && !Turned(rotation)) {
        command.kind = DrawCommand::Kind::Copy;
        command.dest = box;
    } else {
        command.kind = DrawCommand::Kind::CopyTurned;
        command.area = {static_cast<float>(box.x), static_cast<float>(box.y),
                        static_cast<float>(box.w), static_cast<float>(box.h)};
        command.angle = -rotation;
        command.flip = flip;
    }
    Plan(command);
}

void SceneRenderer::PlanPieces(const std::vector<TextureCache::Piece>& pieces, int width,
                               int height, const DrawCommand& whole, const SDL_Rect& box,
                               float rotation, SDL_RendererFlip flip) {
    const bool exact = box.w == width && box.h == height;
    const bool plain = flip == SDL_FLIP_NONE && !Turned(rotation);
    const float sx = static_cast<float>(box.w) / static_cast<float>(width);
    const float sy = static_cast<float>(box.h) / static_cast<float>(height);
    // Turning the whole about its middle turns each piece about its own centre by the same
    // angle, with that centre carried round the middle.
    const float middleX = static_cast<float>(box.x) + static_cast<float>(box.w) / 2;
    const float middleY = static_cast<float>(box.y) + static_cast<float>(box.h) / 2;
    for (const TextureCache::Piece& piece : pieces) {
        DrawCommand command = whole;
        command.texture = piece.texture;
        command.textureWidth = piece.at.w;
        command.textureHeight = piece.at.h;
        // Pieces share the picture's hash, so their place in it is mixed in to tell them apart.
        command.content = HashMix(whole.content, static_cast<std::uint64_t>(piece.at.x) << 32 |
                                                     static_cast<std::uint32_t>(piece.at.y));
        // At the exact size the pieces tile in whole pixels. Otherwise they go through CopyTurned
        // even without a turn, because its float area keeps the fractional edges where neighbours
        // meet.
        if (exact && plain) {
            command.kind = DrawCommand::Kind::Copy;
            command.dest = {box.x + piece.at.x, box.y + piece.at.y, piece.at.w, piece.at.h};
            Plan(command);
            continue;
        }
        // A mirrored picture shows each piece mirrored, at the mirrored place.
        const int left = flip == SDL_FLIP_HORIZONTAL ? width - piece.at.x - piece.at.w : piece.at.x;
        // In a picture 300 wide, a piece 200 wide at 0 lands at 100 once mirrored. Shown at half
        // size (`sx` 0.5), its left edge is 50 from the box and its width 100.
        const float w = static_cast<float>(piece.at.w) * sx;
        const float h = static_cast<float>(piece.at.h) * sy;
        const Vec2 centre{static_cast<float>(box.x) + static_cast<float>(left) * sx + w / 2,
                          static_cast<float>(box.y) + static_cast<float>(piece.at.y) * sy + h / 2};
        const Vec2 turned = TurnOffset({centre.x - middleX, centre.y - middleY}, rotation);
        command.kind = DrawCommand::Kind::CopyTurned;
        // The piece is placed by its carried centre; SDL then turns it about that centre, since
        // the copy passes no other pivot.
        command.area = {middleX + turned.x - w / 2, middleY + turned.y - h / 2, w, h};
        command.angle = -rotation;
        command.flip = flip;
        Plan(command);
    }
}

void SceneRenderer::Fill(const ScreenRect& rect, Color color) {
    if (OffScreen(rect.center, rect.size, rect.rotation)) return;
    DrawCommand command;
    command.color = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    command.blend = command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!Turned(rect.rotation)) {
        command.kind = DrawCommand::Kind::Fill;
        command.area = {rect.center.x - rect.size.x / 2, rect.center.y - rect.size.y / 2,
                        rect.size.x, rect.size.y};
    } else {
        // A turned rectangle as two triangles about its centre.
        command.kind = DrawCommand::Kind::FillTurned;
        command.area = {rect.center.x, rect.center.y, rect.size.x, rect.size.y};
        command.angle = -rect.rotation;
    }
    Plan(command);
    ++stats_.fills;
}

namespace {

// Larger text: `wanted` grows by the canvas's text scale as far as the label's rectangle holds
// the grown lines with a margin (a wrapped text only by its height), re-rendering through
// `render`. The margin keeps grown lines clear of the frame of a panel as wide as the label.
constexpr float kGrownWidth = 0.9f, kGrownHeight = 0.94f;
// `placed` and `wanted` are the caller's own variables, which `render` reads and rewrites, so
// `room` measures the latest rendering.
template <typename Render>
void GrowToTextScale(const Text& text, const ScreenRect& rect, float stretch, float& wanted,
                     const SceneRenderer::PlacedText& placed, const Render& render) {
    const float most = text.gameObject().scene().canvas().textScale;
    if (most <= 1.0f || rect.size.x <= 0 || rect.size.y <= 0) return;
    const float asked = wanted;
    const auto room = [&] {
        // The rendered size is a whole, clamped number, while the text shows at `wanted`; `fit`
        // bridges the two.
        const float fit = wanted / static_cast<float>(placed.pixelSize);
        const float width = static_cast<float>(placed.rendered.width) * fit * stretch;
        const float height = static_cast<float>(placed.rendered.height) * fit;
        float ratio = height > 0 ? rect.size.y * kGrownHeight / height : 1.0f;
        if (!text.wrap && width > 0) ratio = std::min(ratio, rect.size.x * kGrownWidth / width);
        return ratio;
    };
    const float grow = std::clamp(room(), 1.0f, most);
    if (grow <= 1.001f) return;
    wanted = asked * grow;
    // Glyphs do not scale exactly with the size: step back while the lines overrun.
    for (int attempt = 0; render() && attempt < 3; ++attempt) {
        const float ratio = room();
        if (ratio >= 1.0f) return;
        // One percent below the measured ratio, so that the next try is likelier to fit, but no
        // smaller than the size asked for.
        wanted = std::max(asked, wanted * ratio * 0.99f);
    }
    // Growing failed or kept overrunning: back to the original size, rendered again because
    // `placed` holds the last attempt.
    wanted = asked;
    render();
}

}  // namespace

SceneRenderer::PlacedText SceneRenderer::PlaceText(const Text& text, const ScreenRect& rect,
                                                   float scaleFactor) {
    return PlaceText(text, rect, Pose::Of(text.gameObject()), scaleFactor);
}

SceneRenderer::PlacedText SceneRenderer::PlaceText(const Text& text, const ScreenRect& rect,
                                                   const Pose& pose, float scaleFactor) {
    PlacedText placed;
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return placed;
    const float scaleX = pose.scale.x, scaleY = pose.scale.y;
    // Both scales are divided by further down, so a text squashed to almost nothing stops here.
    if (scaleX < 1e-3f || scaleY < 1e-3f) return placed;
    // Rendered at the size it shows (sharp at any canvas scale); only a y turn or an uneven
    // scale stretches the rendered text.
    float wanted = static_cast<float>(text.fontSize) * scaleFactor * scaleY;
    const Color& color = text.color;
    // Alpha stays at 255 so that a fading text keeps asking for the same rendering.
    const SDL_Color ink{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    // Renders at the whole pixel size nearest to `wanted`, within the limits. The wrap width
    // undoes the later stretch: a rectangle 300 wide with scale 0.5 in x and 1 in y wraps at about
    // 600, and the lines are then squeezed into 300.
    const auto render = [&] {
        placed.pixelSize =
            std::clamp(static_cast<int>(std::lround(wanted)), 1, TextCache::kMaxPixelSize);
        // The rectangle's width in the pixels the lines are rendered in.
        const int wrapWidth =
            text.wrap
                ? std::max(1, static_cast<int>(rect.size.x * static_cast<float>(placed.pixelSize) /
                                               wanted * scaleY / scaleX))
                : 0;
        placed.rendered = texts_.Get(text.text, placed.pixelSize, text.bold,
                                     ToLineAlign(text.alignment), ink, wrapWidth);
        return placed.rendered.texture != nullptr;
    };
    if (!render()) return placed;
    // Growing comes before shrinking, so a wrapped text, grown by its height alone, can still be
    // brought back to the width.
    GrowToTextScale(text, rect, scaleX / scaleY, wanted, placed, render);
    // Scaled down to the width; the glyphs do not scale exactly with the size, so a step or
    // two more may be needed.
    for (int attempt = 0; text.shrinkToFit && rect.size.x > 0 && attempt < 3; ++attempt) {
        const float drawn = static_cast<float>(placed.rendered.width) *
                            (wanted / static_cast<float>(placed.pixelSize)) * scaleX / scaleY;
        if (drawn <= rect.size.x) break;
        // A text drawn 400 wide in a rectangle of 300 goes from size 36 to 27.
        wanted *= rect.size.x / drawn;
        if (!render()) return placed;
    }

    const float fit = wanted / static_cast<float>(placed.pixelSize);
    const Vec2 size{static_cast<float>(placed.rendered.width) * fit * scaleX / scaleY,
                    static_cast<float>(placed.rendered.height) * fit};
    // Aligned along the rectangle's own x axis, which a mirroring reverses.
    float along = 0;
    // `along` moves the centre: a text 100 wide in a rectangle of 300, left aligned, shifts by
    // -100, which brings the left edges together. Centred text keeps 0.
    if (text.alignment == Text::Align::Left) along = (size.x - rect.size.x) / 2;
    if (text.alignment == Text::Align::Right) along = (rect.size.x - size.x) / 2;
    if (pose.mirrored) along = -along;
    const Vec2 offset = TurnOffset({along, 0}, rect.rotation);
    placed.fontPx = wanted;
    placed.box = rect;
    placed.box.center = {rect.center.x + offset.x, rect.center.y + offset.y};
    placed.box.size = size;
    return placed;
}

void SceneRenderer::DrawText(const Text& text, const ScreenRect& rect, const Pose& pose,
                             float scaleFactor) {
    const PlacedText placed = PlaceText(text, rect, pose, scaleFactor);
    const TextCache::Rendered& rendered = placed.rendered;
    if (!rendered.texture) return;
    const Vec2 center = placed.box.center, size = placed.box.size;
    if (OffScreen(center, size, rect.rotation)) return;

    // The colour is in the rendered pixels; only translucency is applied per draw.
    DrawCommand command;
    command.texture = rendered.texture;
    command.textureWidth = rendered.width;
    command.textureHeight = rendered.height;
    std::uint64_t content =
        HashMix(HashText(text.text), static_cast<std::uint64_t>(placed.pixelSize));
    content = HashMix(content, static_cast<std::uint64_t>(text.bold) << 8 |
                                   static_cast<std::uint64_t>(text.alignment));
    // The rectangle's width shapes the pixels when lines wrap; leaving it out otherwise keeps a
    // resized label from passing as new content.
    content = HashMix(content, text.wrap ? Bits(rect.size.x) : 0);
    const Color& color = text.color;
    command.content =
        HashMix(content, static_cast<std::uint32_t>(Channel(color.r) << 16 | Channel(color.g) << 8 |
                                                    Channel(color.b)));
    command.color = {255, 255, 255, Channel(text.color.a)};
    command.blend = SDL_BLENDMODE_BLEND;
    const SDL_RendererFlip flip = pose.flip();
    const bool turned = Turned(rect.rotation);
    // Within half a pixel of the rendered size counts as unstretched. The copy then takes the
    // rendered size itself, so it is one-to-one and can be redrawn in part.
    const bool exact = flip == SDL_FLIP_NONE && !turned &&
                       std::fabs(size.x - static_cast<float>(rendered.width)) < 0.5f &&
                       std::fabs(size.y - static_cast<float>(rendered.height)) < 0.5f;
    if (exact) {
        command.kind = DrawCommand::Kind::Copy;
        command.dest = {static_cast<int>(std::lround(center.x - size.x / 2)),
                        static_cast<int>(std::lround(center.y - size.y / 2)), rendered.width,
                        rendered.height};
    } else {
        command.kind = DrawCommand::Kind::CopyTurned;
        command.area = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
        command.angle = -rect.rotation;
        command.flip = flip;
    }
    Plan(command);
    ++stats_.texts;
}

}  // namespace platform
