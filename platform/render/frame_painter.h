// Paints planned frames (lists of draw commands) onto a picture it keeps from frame to
// frame, redrawing only where a frame differs from the last (frame_damage.h). What lies
// beneath everything that moved (the backgrounds, frames and panels at the front of the list)
// is kept composited in a layer once it has stood still for a few frames, so a damaged
// rectangle starts from one opaque copy of it instead of clearing and redrawing from the
// bottom. The picture is the renderer's own target when that keeps its pixels (the headless
// driver's surface), else a texture the size of the screen that Show copies out.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/draw_command.h"

namespace platform {

class FramePainter {
public:
    struct Options {
        SDL_Color background{0, 0, 0, 255};
        bool wholeFrames = false;  // clear and draw everything every frame
        bool intoTexture = false;  // the renderer's target does not keep its pixels
    };
    struct Stats {
        bool painted = false;           // any pixel drawn
        bool whole = false;             // the whole screen drawn
        bool fromLayer = false;         // started from the kept layer
        int rects = 0;                  // damaged rectangles drawn
        std::int64_t pixels = 0;        // pixels of them (the screen's when whole)
        std::size_t layerCommands = 0;  // commands composited in the layer
    };

    // Frames in a row whose first changes lie past a command before the layer is made of
    // the commands up to it.
    static constexpr std::size_t kFramesBeforeLayer = 3;

    FramePainter(SDL_Renderer* renderer, Options options);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Paints `plan` (drawn on a target of width x height) and swaps it with the last frame's
    // list, which the caller may reuse. False when no pixel changed: there is nothing new to
    // show.
    bool Paint(std::vector<DrawCommand>& plan, int width, int height);
    // Copies the kept picture onto the renderer's own target (a window's back buffer). Does
    // nothing when the renderer draws straight into the kept picture.
    void Show();
    // The kept pixels are lost (a device reset) or stale: the next Paint draws everything.
    void Invalidate();

    const Stats& lastFrame() const { return stats_; }
    // The rectangles the last paint drew (none when it drew the whole screen or nothing).
    const std::vector<SDL_Rect>& drawnRects() const { return drawnRects_; }

private:
    // The kept picture for a target of width x height (again after a resize).
    void MakeTargets(int width, int height);
    void DropLayer();
    bool HasLayer() const { return !layerCommands_.empty(); }
    bool LayerHolds(const std::vector<DrawCommand>& plan) const;
    void BuildLayer(const std::vector<DrawCommand>& plan, std::size_t length);
    // Starts `area` (or the whole screen, when null) from the layer, or from the background.
    void Base(const SDL_Rect* area);
    void Remember(std::size_t firstChange);

    SDL_Renderer* renderer_;
    Options options_;
    SDL_Texture* frame_ = nullptr;  // the kept picture, with intoTexture
    // The layer's pixels, over layerArea_ of the screen (null when cover_ and the fills above
    // it, drawn again each time, are the layer).
    SDL_Texture* layer_ = nullptr;
    SDL_Rect layerArea_{0, 0, 0, 0};
    std::vector<DrawCommand> layerCommands_;
    // The layer's opaque picture over the whole screen, which shows wherever layerArea_ does
    // not reach (one of layerCommands_), or null when the layer covers the screen.
    const DrawCommand* cover_ = nullptr;
    std::vector<DrawCommand> last_;
    std::array<std::size_t, kFramesBeforeLayer> recent_{};  // first changes of recent frames
    std::size_t recentCount_ = 0;
    int width_ = 0, height_ = 0;
    bool valid_ = false;  // the kept picture shows last_
    Stats stats_;
    std::vector<SDL_Rect> drawnRects_;
};

}  // namespace platform
