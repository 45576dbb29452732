/*
 * Draws a plan onto a picture that survives between frames, touching just the damaged parts when
 * it can. Paint compares the plan with the previous one, uses, drops or builds the layer of
 * unmoved front commands, then lets Base lay an opaque start for the screen or a damaged rectangle
 * before running the remaining commands in order. The layer is described by `layerCommands_`; its
 * pixels come from `layer_`, from replayed commands, or from both. Invalidate discards the layer
 * along with the picture. Show follows Paint when the picture is a texture.
 */
#include "platform/render/frame_painter.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"
#include "platform/render/frame_damage.h"

namespace platform {

namespace {

// Damage past this share of the screen is drawn as one whole frame.
constexpr std::int64_t kWholeFramePercent = 60;

SDL_Texture* MakeTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) {
        // Copies of this texture must replace what is beneath, with no blending or smoothing.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

// An opaque picture copied pixel for pixel over the whole screen: what lies beneath it never
// shows, and any part of it draws the same on its own.
bool Covers(const DrawCommand& command, int width, int height) {
    return command.kind == DrawCommand::Kind::Copy && command.IsOneToOne() &&
           command.blend == SDL_BLENDMODE_NONE && command.clip.x <= 0 && command.clip.y <= 0 &&
           command.clip.x + command.clip.w >= width && command.clip.y + command.clip.h >= height &&
           command.dest.x <= 0 && command.dest.y <= 0 && command.dest.x + command.dest.w >= width &&
           command.dest.y + command.dest.h >= height;
}

// `command` moved by whole pixels (onto a layer that starts at -dx, -dy on the screen).
DrawCommand Shifted(const DrawCommand& command, int dx, int dy) {
    DrawCommand moved = command;
    moved.dest.x += dx;
    moved.dest.y += dy;
    moved.area.x += static_cast<float>(dx);
    moved.area.y += static_cast<float>(dy);
    moved.clip.x += dx;
    moved.clip.y += dy;
    moved.bounds.x += dx;
    moved.bounds.y += dy;
    return moved;
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(options) {}

FramePainter::~FramePainter() {
    // The textures belong to this object but the renderer does not; it must still exist here, as
    // SDL frees a renderer's textures along with it.
    DropLayer();
    if (frame_) SDL_DestroyTexture(frame_);
}

void FramePainter::Invalidate() {
    valid_ = false;
    DropLayer();
}

void FramePainter::DropLayer() {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerCommands_.clear();
    // `cover_` points into `layerCommands_`, so the two are cleared together. Resetting the count
    // below makes the next layer wait for a full run of painted frames again.
    cover_ = nullptr;
    layerArea_ = {0, 0, 0, 0};
    recentCount_ = 0;
}

void FramePainter::MakeTargets(int width, int height) {
    if (width == width_ && height == height_ && (frame_ || !options_.intoTexture)) return;
    Invalidate();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    width_ = width;
    height_ = height;
    if (options_.intoTexture) frame_ = MakeTarget(renderer_, width, height);
    if (options_.intoTexture && !frame_) {
        // Without a kept picture every frame is drawn whole, straight onto the target.
        Log("Cannot make the texture that keeps the frame (", SDL_GetError(),
            "); every frame is drawn whole");
        // Paint reads the options after this call, so the frame in hand is already drawn whole.
        options_.intoTexture = false;
        options_.wholeFrames = true;
    }
}

bool FramePainter::LayerHolds(const std::vector<DrawCommand>& plan) const {
    if (plan.size() < layerCommands_.size()) return false;
    for (std::size_t i = 0; i < layerCommands_.size(); ++i) {
        if (plan[i] != layerCommands_[i]) return false;
    }
    return true;
}

void FramePainter::BuildLayer(const std::vector<DrawCommand>& plan, std::size_t length) {
    layerCommands_.assign(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(length));
    // Beneath an opaque picture over the whole screen (a background) the layer need only hold
    // the part the commands above it touch; elsewhere it would repeat the picture's pixels, so
    // that part is started from the picture itself. Fills alone above it are drawn again
    // instead, cheaply enough not to be worth their pixels. Turned commands are worked out in
    // floats, which a shift need not reproduce to the pixel, so they keep a layer of the whole
    // screen.
    SDL_Rect area{0, 0, width_, height_};
    std::size_t drawn = 0;
    while (drawn < length && plan[drawn].bounds.w <= 0)
        ++drawn;
    if (drawn < length && Covers(plan[drawn], width_, height_)) {
        SDL_Rect above{0, 0, 0, 0};
        bool turned = false, pictures = false;
        for (std::size_t i = drawn + 1; i < length; ++i) {
            const DrawCommand& command = plan[i];
            if (command.bounds.w <= 0) continue;
            turned = turned || (command.kind != DrawCommand::Kind::Copy &&
                                command.kind != DrawCommand::Kind::Fill);
            pictures = pictures || command.kind != DrawCommand::Kind::Fill;
            if (above.w <= 0) {
                above = command.bounds;
            } else {
                SDL_UnionRect(&above, &command.bounds, &above);
            }
        }
        if (!turned) {
            cover_ = &layerCommands_[drawn];
            const SDL_Rect screen{0, 0, width_, height_};
            // On a 1280 x 720 screen with a 200 x 80 panel copied at (100, 100) above the cover,
            // the layer texture is 200 x 80. With fills alone, or nothing, above the cover the
            // area is empty and no texture is made.
            if (!pictures || !SDL_IntersectRect(&above, &screen, &area)) area = {0, 0, 0, 0};
        }
    }
    // A layer as large as the screen already holds the cover's pixels, so replaying the cover
    // beneath it would be wasted.
    if (area.w == width_ && area.h == height_) cover_ = nullptr;
    layerArea_ = area;
    if (area.w <= 0 || area.h <= 0) return;  // the picture (and fills) alone are the layer
    layer_ = MakeTarget(renderer_, area.w, area.h);
    if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        // This empties `layerCommands_`, so Paint goes on without a layer and tries again after
        // more painted frames.
        DropLayer();
        return;
    }
    const SDL_Color& back = options_.background;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < length; ++i) {
        if (plan[i].bounds.w <= 0) continue;
        const DrawCommand command = Shifted(plan[i], -area.x, -area.y);
        RunCommand(renderer_, command, command.clip);
    }
    // With no kept texture `frame_` is null, which puts the renderer's own target back.
    SDL_SetRenderTarget(renderer_, frame_);
}

void FramePainter::Remember(std::size_t firstChange) {
    // When full, the oldest entry is rotated to the end and overwritten: 5, 9, 7 followed by 8
    // becomes 9, 7, 8.
    if (recentCount_ == recent_.size()) {
        std::rotate(recent_.begin(), recent_.begin() + 1, recent_.end());
        --recentCount_;
    }
    recent_[recentCount_++] = firstChange;
}

void FramePainter::Base(const SDL_Rect* area) {
    SDL_RenderSetClipRect(renderer_, area);
    if (HasLayer()) {
        const SDL_Rect screen{0, 0, width_, height_};
        const SDL_Rect& part = area ? *area : screen;
        if (cover_) {
            SDL_Rect clip;
            if (SDL_IntersectRect(&cover_->clip, &part, &clip))
                RunCommand(renderer_, *cover_, clip);
            if (!layer_) {
                // Without a texture, what lies above the cover is replayed in list order; `cover_`
                // is an element of `layerCommands_`, so the next command follows it in memory.
                for (const DrawCommand* above = cover_ + 1;
                     above != layerCommands_.data() + layerCommands_.size(); ++above) {
                    if (above->bounds.w > 0 && SDL_IntersectRect(&above->clip, &part, &clip))
                        RunCommand(renderer_, *above, clip);
                }
            }
            // RunCommand has put its own clip in place of the one set at the top.
            SDL_RenderSetClipRect(renderer_, area);
        }
        SDL_Rect kept;
        if (layer_ && SDL_IntersectRect(&layerArea_, &part, &kept)) {
            // From screen to layer coordinates: with the layer at (100, 100), a part at (150, 120)
            // is read from (50, 20). Source and target have the same size, so nothing is
            // stretched.
            const SDL_Rect from{kept.x - layerArea_.x, kept.y - layerArea_.y, kept.w, kept.h};
            SDL_RenderCopy(renderer_, layer_, &from, &kept);
        }
        return;
    }
    const SDL_Color& back = options_.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    // SDL_RenderClear ignores the clip rectangle, so a part has to be filled instead.
    if (area) {
        SDL_RenderFillRect(renderer_, area);
    } else {
        SDL_RenderClear(renderer_);
    }
}

bool FramePainter::Paint(std::vector<DrawCommand>& plan, int width, int height) {
    stats_ = {};
    drawnRects_.clear();
    MakeTargets(width, height);
    bool whole = options_.wholeFrames || !valid_;
    FrameDiff diff;
    if (!whole) {
        diff = Diff(last_, plan);
        if (diff.damage.empty()) {
            // The picture stays as it is, but the lists are still swapped so that the caller gets
            // one to reuse. Returning here also keeps still frames out of Remember, so a layer is
            // earned by frames with damage.
            std::swap(last_, plan);
            return false;
        }
    }
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    // The layer's commands can be replayed as well as copied, so they must equal the plan's first
    // ones, textures included.
    if (HasLayer() && !LayerHolds(plan)) DropLayer();
    if (!options_.wholeFrames && valid_) {
        Remember(diff.firstChange);
        if (!HasLayer() && recentCount_ == recent_.size()) {
            // First changes of 12, 9 and 15 mean that the first 9 commands stayed the same
            // throughout. The current frame's value is among them, so the length cannot exceed the
            // plan.
            const std::size_t length = *std::min_element(recent_.begin(), recent_.end());
            if (length > 0) BuildLayer(plan, length);
        }
    }
    const std::size_t first = HasLayer() ? layerCommands_.size() : 0;
    const std::int64_t screen = static_cast<std::int64_t>(width) * height;
    if (!whole) {
        // Done after the choice of layer, because the commands below `first` come from Base and
        // need no widening.
        diff.damage.HoldWhole(plan, first);
        whole = diff.damage.area() * 100 >= screen * kWholeFramePercent;
    }
    if (whole) {
        Base(nullptr);
        for (std::size_t i = first; i < plan.size(); ++i) {
            if (plan[i].bounds.w > 0) RunCommand(renderer_, plan[i], plan[i].clip);
        }
        stats_.pixels = screen;
    } else {
        // Overlapping rectangles are drawn twice over without changing the result, since each
        // starts from an opaque base and runs its commands in plan order.
        for (const SDL_Rect& area : diff.damage.rects()) {
            Base(&area);
            for (std::size_t i = first; i < plan.size(); ++i) {
                SDL_Rect clip;
                if (!SDL_IntersectRect(&plan[i].bounds, &area, &clip)) continue;
                // `bounds` lies within the clip and meets this area, so this second intersection
                // is not empty. The command's clip, not its bounds, is the limit for drawing.
                SDL_IntersectRect(&plan[i].clip, &area, &clip);
                RunCommand(renderer_, plan[i], clip);
            }
        }
        drawnRects_ = diff.damage.rects();
        stats_.rects = static_cast<int>(drawnRects_.size());
        stats_.pixels = diff.damage.area();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    stats_.painted = true;
    stats_.whole = whole;
    stats_.fromLayer = HasLayer();
    stats_.layerCommands = layerCommands_.size();
    valid_ = true;
    std::swap(last_, plan);
    return true;
}

void FramePainter::Show() {
    if (!frame_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

}  // namespace platform
