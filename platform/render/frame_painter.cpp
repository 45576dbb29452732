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
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(options) {}

FramePainter::~FramePainter() {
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
    layer_ = MakeTarget(renderer_, width_, height_);
    if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        DropLayer();
        return;
    }
    const SDL_Color& back = options_.background;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < length; ++i) {
        if (plan[i].bounds.w > 0) RunCommand(renderer_, plan[i], plan[i].clip);
    }
    layerCommands_.assign(plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(length));
    SDL_SetRenderTarget(renderer_, frame_);
}

void FramePainter::Remember(std::size_t firstChange) {
    if (recentCount_ == recent_.size()) {
        std::rotate(recent_.begin(), recent_.begin() + 1, recent_.end());
        --recentCount_;
    }
    recent_[recentCount_++] = firstChange;
}

void FramePainter::Base(const SDL_Rect* area) {
    SDL_RenderSetClipRect(renderer_, area);
    if (layer_) {
        SDL_RenderCopy(renderer_, layer_, area, area);
        return;
    }
    const SDL_Color& back = options_.background;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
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
            std::swap(last_, plan);
            return false;
        }
    }
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    if (layer_ && !LayerHolds(plan)) DropLayer();
    if (!options_.wholeFrames && valid_) {
        Remember(diff.firstChange);
        if (!layer_ && recentCount_ == recent_.size()) {
            const std::size_t length = *std::min_element(recent_.begin(), recent_.end());
            if (length > 0) BuildLayer(plan, length);
        }
    }
    const std::size_t first = layer_ ? layerCommands_.size() : 0;
    const std::int64_t screen = static_cast<std::int64_t>(width) * height;
    if (!whole) {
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
        for (const SDL_Rect& area : diff.damage.rects()) {
            Base(&area);
            for (std::size_t i = first; i < plan.size(); ++i) {
                SDL_Rect clip;
                if (!SDL_IntersectRect(&plan[i].bounds, &area, &clip)) continue;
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
    stats_.fromLayer = layer_ != nullptr;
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
