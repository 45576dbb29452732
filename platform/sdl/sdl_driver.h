// The desktop (and browser) driver: an SDL2 window with its renderer, mouse and touch input as
// pointer events, keys for the app, window resizes, full screen, and sound through SDL_mixer.
// Without a sound device the game runs silently on the scene's recorder (one log line).
// A frame that changes nothing on the screen is not presented; once a few frames in a row
// have shown nothing new, the loop sleeps until input, the scene's next timer or a low tick
// (AwaitFrame) instead of running at the frame rate.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/driver.h"
#include "platform/frame_time.h"
#include "platform/key_event.h"
#include "platform/layout.h"
#include "platform/pad.h"
#include "platform/render/scene_renderer.h"

namespace platform {

class Mixer;
class MixerAudioBackend;
class RecordingAudioBackend;

struct WindowOptions {
    std::string title = "Casino";
    int width = 1280, height = 720;  // window size in screen points
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized full screen
    bool vsync = true;
    bool software = false;  // the software renderer even where a GPU renderer exists
    bool sound = true;
    bool paceFrames = true;     // sleep off the rest of a frame; a browser paces its own frames
    bool needsDisplay = true;   // an X, Wayland or KMS display; a page always has its canvas
    float maxFrameTime = 0.1f;  // a stall (window drag, debugger) counts as this much time
    float idleTick = 0.09f;     // seconds an idle window sleeps at most (under maxFrameTime)
    int soundRate = 44100;      // samples per second the mixer plays at
    RenderOptions render;
};

class SdlDriver : public Driver {
public:
    explicit SdlDriver(WindowOptions options = {});
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    bool Open(Scene& scene) override;
    void AwaitFrame(const Scene& scene) override;
    bool PollInput(Scene& scene) override;
    float FrameTime(const Scene& scene) override;
    void Present(const Scene& scene) override;
    AudioBackend& audio() override;
    Vec2 screenSize() const override { return screenSize_; }
    void Close() override;

    // Called from PollInput for every key press and release, and for the keys a game
    // controller's buttons and stick stand for (platform/pad.h).
    void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    bool fullscreen() const;
    // The next PollInput returns false (the loop ends).
    void RequestQuit() { quit_ = true; }
    // Writes the next presented frame to `path` (PNG) just before it is shown.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // Sound is on once the device opened, in the input step after the first presented frame.
    bool soundOn() const { return mixerBackend_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SceneRenderer* sceneRenderer() const { return sceneRenderer_.get(); }
    // Whether the last frame was presented (it showed something new).
    bool lastFramePresented() const { return quietFrames_ == 0; }

    // Frames in a row that showed nothing new before the loop sleeps between frames.
    static constexpr int kQuietFramesBeforeSleep = 6;

protected:
    // Pixels along the window's edges that the device hides (a phone's notch and corners):
    // none on a desktop; a page asks the browser.
    virtual Insets SafeArea() const { return {}; }

private:
    void UpdateScreenSize(Scene& scene);
    // Opens the sound device and moves the scene's sound onto it.
    void OpenSound();
    Vec2 ToPixels(float windowX, float windowY) const;
    int FingerPointer(SDL_FingerID finger);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID instance);
    void SendPad(const PadEvent& event);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    Scene* scene_ = nullptr;     // the open scene, whose sound OpenSound moves
    bool soundPending_ = false;  // the device opens after the first presented frame
    bool framePresented_ = false;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<MixerAudioBackend> mixerBackend_;
    AudioBackend* audio_ = nullptr;
    Time unopenedTime_;
    std::unique_ptr<RecordingAudioBackend> unopenedAudio_;
    KeyHandler keyHandler_;
    bool padsStarted_ = false;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
    PadKeys padKeys_;
    Vec2 screenSize_;
    bool quit_ = false;
    bool mouseDown_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFingerPointer_ = 1;
    std::uint64_t lastFrameStart_ = 0;  // performance counter ticks; 0 before the first frame
    std::string screenshotPath_;
    double plannedSleep_ = 0;  // seconds AwaitFrame meant to sleep before this frame
    // SDL's software renderer draws into the window's own surface, which keeps its pixels:
    // a frame is drawn there and only its changed rectangles are sent to the screen.
    bool windowSurface_ = false;
    int quietFrames_ = 0;   // frames in a row that showed nothing new
    bool mustShow_ = true;  // the window lost its picture (exposed, reset): present again
};

}  // namespace platform
