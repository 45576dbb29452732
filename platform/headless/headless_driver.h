// The headless driver: the same scene and the same drawing code with no window and no display.
// Frames are drawn by the software renderer into an ARGB8888 picture of the screen size, time
// advances by a fixed step, pointer, key and game controller events are injected, sound goes to the
// scene's recorder, and any frame can be written to a PNG.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/frame_time.h"
#include "platform/key_event.h"
#include "platform/layout.h"
#include "platform/pad.h"
#include "platform/pointer.h"
#include "platform/render/scene_renderer.h"

namespace platform {

class RecordingAudioBackend;

struct HeadlessOptions {
    Vec2 size{1920, 1080};           // pixels
    float pixelsPerPoint = 1;        // 2: a double-density screen (a phone's page)
    Insets safeArea;                 // pixels a notch or rounded corners hide
    float frameTime = 1.0f / 60.0f;  // seconds each frame advances
    bool realtime = false;           // sleep so that frames keep pace with the wall clock
    bool drawEveryFrame = true;      // false: draw only when a picture is asked for
    RenderOptions render;
};

class HeadlessDriver : public Driver {
public:
    explicit HeadlessDriver(HeadlessOptions options = {});
    ~HeadlessDriver() override;
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    bool Open(Scene& scene) override;
    bool PollInput(Scene& scene) override;
    float FrameTime(const Scene& scene) override;
    void Present(const Scene& scene) override;
    AudioBackend& audio() override;
    Vec2 screenSize() const override { return options_.size; }
    void Close() override;

    // Delivered to the scene in the next frame's input phase, in order.
    void InjectPointer(const PointerEvent& event) { pointers_.push_back(event); }
    // A press and release at `pixel` (from the top-left, y down) in the next frame.
    void Tap(Vec2 pixel, int pointerId = 0);
    void InjectKey(const KeyEvent& key) { keys_.push_back(key); }
    // A game controller's button or stick, as the keys it stands for (platform/pad.h).
    void InjectPad(const PadEvent& event);
    void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    void RequestQuit() { quit_ = true; }

    // Writes the current frame (drawn now if this frame was not drawn) to a PNG.
    bool SavePng(const std::string& path);
    // The picture of the last drawn frame (ARGB8888, size() pixels); null before Open.
    SDL_Surface* frame() const { return surface_; }
    // What played, on which channel and when (the scene's recorder).
    RecordingAudioBackend& recorder();
    SceneRenderer* sceneRenderer() const { return sceneRenderer_.get(); }

private:
    void Draw(const Scene& scene);

    HeadlessOptions options_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    const Scene* scene_ = nullptr;  // the open scene, for pictures asked for between frames
    RecordingAudioBackend* recorder_ = nullptr;
    Time unopenedTime_;
    std::unique_ptr<RecordingAudioBackend> unopenedRecorder_;  // before Open and after Close
    std::vector<PointerEvent> pointers_;
    std::vector<KeyEvent> keys_;
    KeyHandler keyHandler_;
    PadKeys padKeys_;
    bool quit_ = false;
    bool drawnSinceAdvance_ = false;
    std::chrono::steady_clock::time_point nextFrameDue_{};
};

}  // namespace platform
