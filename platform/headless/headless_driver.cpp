/*
 * Runs a scene without a window by drawing into a surface in memory and feeding it queued input.
 * Open builds the surface, the renderer on it and then the scene renderer on that, and Close takes
 * them down in reverse. Each PollInput empties the input queues and marks the picture stale,
 * FrameTime gives the step, and Present draws; SavePng reuses that picture through
 * drawnSinceAdvance_ or draws one itself.
 */
#include "platform/headless/headless_driver.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/render/screenshot.h"
#include "platform/scene.h"

namespace platform {

HeadlessDriver::HeadlessDriver(HeadlessOptions options)
    : options_(std::move(options)),
      unopenedRecorder_(std::make_unique<RecordingAudioBackend>(unopenedTime_)) {}

HeadlessDriver::~HeadlessDriver() {
    Close();
}

bool HeadlessDriver::Open(Scene& scene) {
    // Rounded to whole pixels and at least 1: 1919.6 gives 1920, 0.3 gives 1. The result is
    // written back to options_.size, so screenSize() and the scene agree with the surface.
    const int width = std::max(1, static_cast<int>(std::lround(options_.size.x)));
    const int height = std::max(1, static_cast<int>(std::lround(options_.size.y)));
    options_.size = {static_cast<float>(width), static_cast<float>(height)};
    // The software renderer draws straight into a surface: no video subsystem, no display.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log("Cannot create the offscreen picture: ", SDL_GetError());
        // Close tests each resource before freeing it, so it also cleans up when only the surface
        // was made.
        Close();
        return false;
    }
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        Log("Cannot start SDL_ttf: ", TTF_GetError(), "; text is not drawn");
    }
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, options_.render);
    scene.screenSize = options_.size;
    scene.pixelsPerPoint = options_.pixelsPerPoint;
    scene.safeArea = options_.safeArea;
    scene.audio().SetBackend(nullptr);
    recorder_ = &scene.audio().recorder();
    scene_ = &scene;
    nextFrameDue_ = std::chrono::steady_clock::now();
    return true;
}

void HeadlessDriver::Close() {
    sceneRenderer_.reset();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    scene_ = nullptr;
    recorder_ = nullptr;
    pointers_.clear();
    keys_.clear();
}

void HeadlessDriver::Tap(Vec2 pixel, int pointerId) {
    pointers_.push_back({PointerEvent::Type::Down, pixel, pointerId});
    pointers_.push_back({PointerEvent::Type::Up, pixel, pointerId});
}

void HeadlessDriver::InjectPad(const PadEvent& event) {
    for (KeyEvent& key : padKeys_.Translate(event))
        keys_.push_back(std::move(key));
}

// Keys are dropped when no handler is set, not kept for a later frame. The result is false after
// RequestQuit or while there is no renderer.
bool HeadlessDriver::PollInput(Scene& scene) {
    // Taken out first: a handler may inject again, for the frame after.
    std::vector<PointerEvent> pointers;
    pointers.swap(pointers_);
    for (const PointerEvent& event : pointers)
        scene.InjectPointer(event);
    std::vector<KeyEvent> keys;
    keys.swap(keys_);
    if (keyHandler_) {
        for (const KeyEvent& key : keys)
            keyHandler_(key);
    }
    drawnSinceAdvance_ = false;
    return !quit_ && renderer_ != nullptr;
}

float HeadlessDriver::FrameTime(const Scene& /*scene*/) {
    if (options_.realtime) {
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options_.frameTime));
        // The due time grows by whole steps, not from the time of waking, so small oversleeps
        // don't add up. With a step of 16 ms and a due time of 100 ms, waking at 110 keeps 100,
        // and the next wait is shorter; at 120 the due time becomes 120.
        nextFrameDue_ += step;
        const auto now = std::chrono::steady_clock::now();
        // Behind by more than a frame (a slow frame, a debugger): catch up from now instead
        // of racing through the backlog.
        if (nextFrameDue_ + step < now) nextFrameDue_ = now;
        std::this_thread::sleep_until(nextFrameDue_);
    }
    return options_.frameTime;
}

void HeadlessDriver::Draw(const Scene& scene) {
    sceneRenderer_->Draw(scene);
    SDL_RenderPresent(renderer_);  // flushes the queued drawing into the surface
    drawnSinceAdvance_ = true;
}

void HeadlessDriver::Present(const Scene& scene) {
    if (renderer_ && options_.drawEveryFrame) Draw(scene);
}

bool HeadlessDriver::SavePng(const std::string& path) {
    if (!renderer_ || !scene_) {
        Log("Cannot write ", path, ": the headless driver is not open");
        return false;
    }
    // With drawEveryFrame off, this is where the frame gets drawn; a second PNG of the same frame
    // skips it.
    if (!drawnSinceAdvance_) Draw(*scene_);
    return SaveFramePng(renderer_, path);
}

AudioBackend& HeadlessDriver::audio() {
    return recorder();
}

RecordingAudioBackend& HeadlessDriver::recorder() {
    // A reference taken before Open names the driver's own recorder, not the scene's, so ask again
    // after Open or Close.
    return recorder_ ? *recorder_ : *unopenedRecorder_;
}

}  // namespace platform
