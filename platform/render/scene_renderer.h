// The one drawing path of every driver: walks the scene back to front (parents under their
// children, earlier siblings under later ones) and draws each enabled Image and Text on an
// SDL_Renderer, through the same screen rectangles that hit tests use.
//
// Images: the sprite stretched over the object's rectangle (size 0 shows nothing), times the
// Image colour and the tint of a Button on the same object; a turn about y squashes it
// horizontally and past 90 degrees shows it mirrored, as a negative scale does; turns about z
// turn it in the screen plane, as they turn hit tests. Each object is drawn only inside its
// clip: the window, narrowed by every ancestor that clips its children. An Image
// without a sprite fills its rectangle with its colour (a plain panel); an Image whose sprite names
// a missing file draws nothing (Resources has logged it), unless RenderOptions::fillMissingSprites
// asks for a placeholder. Texts: DejaVu at fontSize x canvas scale x object scale pixels, lines
// split at "\n" (and at spaces to fit the width, for a wrapping Text), aligned inside the
// rectangle's width and centred on its height. The components of
// one object draw in the order they were added.
//
// A frame is planned as a list of draw commands and painted by a FramePainter, which redraws
// only where the list differs from the last frame's: the pixels are those a whole redraw
// makes (RenderOptions::wholeFrames draws every frame whole, for comparing). Opaque pictures
// at full alpha are copied without blending.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/math.h"
#include "platform/render/draw_command.h"
#include "platform/render/frame_painter.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/screen_rect.h"

namespace platform {

class GameObject;
class Image;
class Scene;
class Text;

struct RenderOptions {
    Color background{0, 0, 0, 1};
    bool fillImagesWithoutSprite = true;  // a sprite-less Image is a coloured rectangle
    bool fillMissingSprites = false;      // a missing picture shows as its colour instead
    FontFiles fonts;
    std::size_t textCacheCapacity = TextCache::kDefaultCapacity;
    bool wholeFrames = false;  // clear and draw the whole screen every frame
    // The renderer's target does not keep its pixels from one present to the next (a
    // window's back buffer): frames are kept in a texture that Show copies out.
    bool intoTexture = false;
};

class SceneRenderer {
public:
    struct Stats {
        int images = 0;  // pictures drawn
        int fills = 0;   // coloured rectangles drawn
        int texts = 0;   // text blocks drawn
    };

    explicit SceneRenderer(SDL_Renderer* renderer, RenderOptions options = {});
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Where and how large a text is drawn: the lines as rendered (shrunk to the width of
    // `rect` if the text asks for it), placed as Draw places them. `rect` is the screen
    // rectangle of the text's object (DrawList, ScreenRectOf).
    struct PlacedText {
        TextCache::Rendered rendered;  // no texture: the text draws nothing
        int pixelSize = 0;             // the font size the lines were rendered at
        float fontPx = 0;              // the font size they are shown at, in pixels
        ScreenRect box;                // the rendered lines' extent on the screen
    };

    // Draws the frame where it differs from the last; the caller presents (or reads) it,
    // after Show with intoTexture. False when nothing changed: there is nothing new to show.
    bool Draw(const Scene& scene);
    // Copies the kept frame onto the renderer's target (intoTexture; otherwise nothing).
    void Show() { painter_.Show(); }
    // The renderer lost its textures' pixels, or the screen needs all of it again.
    void Invalidate() { painter_.Invalidate(); }
    PlacedText PlaceText(const Text& text, const ScreenRect& rect, float scaleFactor);
    // Whether Draw shows anything of `image` over `rect`: a sprite, or a fill of its colour.
    bool ImageShows(const Image& image, const ScreenRect& rect) const;

    const Stats& lastFrame() const { return stats_; }
    const FramePainter::Stats& lastPaint() const { return painter_.lastFrame(); }
    const std::vector<SDL_Rect>& drawnRects() const { return painter_.drawnRects(); }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Pose;  // what the screen rectangle leaves out: scale per axis, mirroring

    void DrawImage(const Image& image, const ScreenRect& rect, const Pose& pose);
    // `command` (its texture, colour and blend set) onto `box`, turned and mirrored.
    void PlanCopy(DrawCommand command, const SDL_Rect& box, float rotation, SDL_RendererFlip flip);
    // A picture of width x height kept in `pieces`, each planned at its place in `box`, with
    // the colour, blend and content of `whole`.
    void PlanPieces(const std::vector<TextureCache::Piece>& pieces, int width, int height,
                    const DrawCommand& whole, const SDL_Rect& box, float rotation,
                    SDL_RendererFlip flip);
    void Plan(DrawCommand command);
    PlacedText PlaceText(const Text& text, const ScreenRect& rect, const Pose& pose,
                         float scaleFactor);
    void DrawText(const Text& text, const ScreenRect& rect, const Pose& pose, float scaleFactor);
    void Fill(const ScreenRect& rect, Color color);
    // The keyboard's focus ring around `box` (window pixels).
    void DrawFocusRing(const PixelBox& box);
    // Whether a box of `size` centred on `center`, turned by `rotation` degrees, misses the
    // screen entirely.
    bool OffScreen(Vec2 center, Vec2 size, float rotation) const;

    SDL_Renderer* renderer_;
    RenderOptions options_;
    TextureCache textures_;
    TextCache texts_;
    Stats stats_;
    int outputWidth_ = 0, outputHeight_ = 0;
    SDL_Rect clip_{0, 0, 0, 0};  // of the object being planned
    std::vector<DrawCommand> plan_;
    FramePainter painter_;
};

}  // namespace platform
