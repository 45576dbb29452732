#include "platform/sdl/sdl_driver.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/render/screenshot.h"
#include "platform/scene.h"
#include "platform/sdl/internal/mixer_audio_backend.h"
#include "platform/sdl/mixer.h"

namespace platform {

namespace {

// Somewhere a window can appear: an X or Wayland session, or a console with a graphics card
// (SDL's KMS driver). Without one SDL's probes only print noise (a Wayland connection error).
bool MayHaveDisplay() {
    // A variable that is set but empty counts as unset.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    struct stat info {};
    return stat("/dev/dri", &info) == 0;
}

// Whether OpenGL here could run on a graphics card. Without a device node for one, Mesa
// draws OpenGL on the processor (llvmpipe): its LLVM alone takes 55 MB, and it draws this game
// no faster than SDL's own software renderer. Only said for a desktop on Linux; a page has
// WebGL, and other systems name their devices otherwise.
bool MayHaveGraphicsDevice(bool desktop) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!desktop) return true;
    struct stat info {};
    return stat("/dev/dri", &info) == 0;
#else
    (void)desktop;
    return true;
#endif
}

std::optional<PadButton> PadButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The recorder made here answers audio() before Open and after Close, so the reference is never
// taken from a null pointer. audio_ is set in the body because it is declared before
// unopenedAudio_ and would be initialised too early in the list.
SdlDriver::SdlDriver(WindowOptions options)
    : options_(std::move(options)),
      unopenedAudio_(std::make_unique<RecordingAudioBackend>(unopenedTime_)) {
    audio_ = unopenedAudio_.get();
}

SdlDriver::~SdlDriver() {
    Close();
}

bool SdlDriver::Open(Scene& scene) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverNamed = asked != nullptr && *asked != '\0';
    if (options_.needsDisplay && !driverNamed && !MayHaveDisplay()) {
        Log("No display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); play "
            "with a display, or run --headless");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log("Cannot start SDL video: ", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // A game controller is welcome, never needed: the pads already plugged in arrive as
    // device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        padsStarted_ = true;
    } else {
        Log("No game controllers: ", SDL_GetError());
    }
    // With no display SDL falls back to a driver that shows nothing, and the game would run
    // unseen. Only a driver asked for by name (tests, SDL_VIDEODRIVER=dummy) may be invisible.
    const std::string_view video = SDL_GetCurrentVideoDriver();
    if ((video == "offscreen" || video == "dummy") && !driverNamed) {
        Log("No display to open a window on (SDL fell back to its ", video,
            " driver); play with a display, or run --headless");
        Close();
        return false;
    }
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options_.width, 1), std::max(options_.height, 1), windowFlags);
    if (!window_) {
        Log("Cannot open a window: ", SDL_GetError());
        Close();
        return false;
    }
    const Uint32 sync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* namedRenderer = SDL_getenv("SDL_RENDER_DRIVER");
    const bool rendererNamed = namedRenderer != nullptr && *namedRenderer != '\0';
    const bool software =
        options_.software || (!rendererNamed && !MayHaveGraphicsDevice(options_.needsDisplay));
    // The software renderer's frame goes to the window through the X server's shared memory,
    // not through an OpenGL texture (which would load Mesa after all).
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!renderer_) {
        Log("Cannot create a renderer: ", SDL_GetError());
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = options_.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        Log("Cannot start SDL_ttf: ", TTF_GetError(), "; text is not drawn");
    }
    // A window's back buffer is not kept from one present to the next: frames are kept in a
    // texture and copied out when they change. The software renderer's target is the window's
    // surface, which keeps them by itself.
    windowSurface_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    RenderOptions render = options_.render;
    render.intoTexture = !windowSurface_;
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, render);
    quietFrames_ = 0;
    mustShow_ = true;

    // The sound device opens after the first frame is shown (OpenSound): finding it can take
    // a tenth of a second or more, which the player would otherwise wait for on a black
    // window. Until then the scene's recorder keeps what plays.
    scene.audio().SetBackend(nullptr);
    audio_ = &scene.audio().recorder();
    scene_ = &scene;
    soundPending_ = options_.sound;
    UpdateScreenSize(scene);
    Log("Window ", screenSize_.x, "x", screenSize_.y, " on the ", info.name, " renderer",
        vsync_ ? " with vsync" : "");
    return true;
}

void SdlDriver::OpenSound() {
    soundPending_ = false;
    mixer_ = Mixer::Open(options_.soundRate);
    if (!mixer_ || scene_ == nullptr) return;
    mixerBackend_ = std::make_unique<MixerAudioBackend>(*mixer_);
    // What started before the device was open and plays on (the menu's music) carries on
    // through it; a short sound that started then is over, or nearly, and stays unheard.
    RecordingAudioBackend& recorder = scene_->audio().recorder();
    std::unordered_map<int, const SoundPlay*> lastPlay;
    for (const SoundPlay& play : recorder.plays())
        lastPlay[play.channel] = &play;
    for (const auto& [channel, play] : lastPlay) {
        if (!play->loop || !recorder.IsPlaying(channel)) continue;
        SoundPlay carried = *play;
        carried.volume = recorder.VolumeOf(channel);
        mixerBackend_->Play(carried);
    }
    scene_->audio().SetBackend(mixerBackend_.get());
    audio_ = mixerBackend_.get();
}

void SdlDriver::Close() {
    soundPending_ = false;
    framePresented_ = false;
    scene_ = nullptr;
    sceneRenderer_.reset();
    mixerBackend_.reset();
    mixer_.reset();
    audio_ = unopenedAudio_.get();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    for (auto& [instance, pad] : pads_)
        SDL_GameControllerClose(pad);
    pads_.clear();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted_ = false;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
    fingers_.clear();
    mouseDown_ = false;
    lastFrameStart_ = 0;
}

AudioBackend& SdlDriver::audio() {
    return *audio_;
}

// If the renderer cannot tell its size, the last known size stays in use and the scale falls back
// to 1. A window 1280 points wide with 2560 pixels gives 2 pixels per point.
void SdlDriver::UpdateScreenSize(Scene& scene) {
    int width = 0, height = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
        screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
        scene.screenSize = screenSize_;
    }
    // Window points against pixels: a high-density screen (or a page on one) has more pixels.
    int pointsWide = 0, pointsHigh = 0;
    if (window_) SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    scene.pixelsPerPoint = pointsWide > 0 && width > 0
                               ? static_cast<float>(width) / static_cast<float>(pointsWide)
                               : 1.0f;
}

// With 1280 points across 2560 pixels, a click at x = 100 lands on pixel 200. A window without a
// size leaves the position unscaled.
Vec2 SdlDriver::ToPixels(float windowX, float windowY) const {
    // Mouse positions come in window points; on a high-density screen pixels are finer.
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    if (pointsWide <= 0 || pointsHigh <= 0) return {windowX, windowY};
    return {windowX * screenSize_.x / static_cast<float>(pointsWide),
            windowY * screenSize_.y / static_cast<float>(pointsHigh)};
}

// A finger keeps one number from its first event until it lifts. The counter only rises, so a
// finger that lifts as 1 and touches again comes back with a new number.
int SdlDriver::FingerPointer(SDL_FingerID finger) {
    auto found = fingers_.find(finger);
    if (found != fingers_.end()) return found->second;
    return fingers_[finger] = nextFingerPointer_++;
}

void SdlDriver::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        Log("Cannot open the game controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(instance) != 0) {
        SDL_GameControllerClose(pad);  // already open: SDL counts each open
        return;
    }
    pads_[instance] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log("game controller: ", name != nullptr ? name : "unnamed", " connected");
}

void SdlDriver::ClosePad(SDL_JoystickID instance) {
    auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    Log("game controller: disconnected");
}

void SdlDriver::SendPad(const PadEvent& event) {
    for (const KeyEvent& key : padKeys_.Translate(event)) {
        if (keyHandler_) keyHandler_(key);
    }
}

bool SdlDriver::PollInput(Scene& scene) {
    if (!window_) return false;
    if (soundPending_ && framePresented_) OpenSound();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        PointerEvent pointer;
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize(scene);
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    mustShow_ = true;
                // A resized window gets a new surface, whose pixels are not the last frame's.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && windowSurface_)
                    sceneRenderer_->Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The kept frame's pixels are gone.
                sceneRenderer_->Invalidate();
                mustShow_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them are skipped.
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
                pointer.type = mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up;
                pointer.position = ToPixels(static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y));
                scene.InjectPointer(pointer);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                pointer.type = PointerEvent::Type::Move;
                pointer.position = ToPixels(static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y));
                scene.InjectPointer(pointer);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                pointer.type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                               : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                            : PointerEvent::Type::Move;
                pointer.pointerId = FingerPointer(event.tfinger.fingerId);
                pointer.position = {event.tfinger.x * screenSize_.x,
                                    event.tfinger.y * screenSize_.y};
                if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
                scene.InjectPointer(pointer);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (keyHandler_) {
                    KeyEvent key;
                    key.key = SDL_GetKeyName(event.key.keysym.sym);
                    key.down = event.type == SDL_KEYDOWN;
                    key.repeat = event.key.repeat != 0;
                    key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
                    keyHandler_(key);
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenPad(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                ClosePad(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const std::optional<PadButton> button = PadButtonOf(event.cbutton.button)) {
                    PadEvent pad;
                    pad.type = event.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::Type::ButtonDown
                                                                      : PadEvent::Type::ButtonUp;
                    pad.button = *button;
                    SendPad(pad);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                    event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    PadEvent pad;
                    pad.type = PadEvent::Type::Axis;
                    pad.axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX
                                                                             : PadAxis::LeftY;
                    pad.value = static_cast<float>(event.caxis.value) / 32767.0f;
                    SendPad(pad);
                }
                break;
            default:
                break;
        }
    }
    // Read every frame: a page's safe area can change without its canvas changing size.
    scene.safeArea = SafeArea();
    return !quit_;
}

void SdlDriver::AwaitFrame(const Scene& scene) {
    plannedSleep_ = 0;
    // A page's frames come from the browser, which must not be kept waiting.
    if (!window_ || !options_.paceFrames || quietFrames_ < kQuietFramesBeforeSleep) return;
    if (lastFrameStart_ == 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrameStart_) / frequency;
    const double wake =
        std::min(static_cast<double>(options_.idleTick), scene.SecondsToNextTimer());
    const double rest = wake - elapsed;
    // Input ends the wait at once; the event stays queued for PollInput.
    if (rest <= 0.001) return;
    plannedSleep_ = rest;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(rest * 1000.0));
}

float SdlDriver::FrameTime(const Scene& scene) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = scene.targetFrameRate > 0 ? 1.0 / scene.targetFrameRate : 0.0;
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastFrameStart_ == 0) {
        lastFrameStart_ = now;
        return static_cast<float>(target > 0 ? target : 1.0 / 60);
    }
    // Sleep off what is left of the frame. With vsync the present already waits for the
    // display, so aim a little short of the period to never miss a refresh.
    const double period = vsync_ ? target * 0.95 : target;
    const double elapsed = static_cast<double>(now - lastFrameStart_) / frequency;
    if (options_.paceFrames && period > elapsed + 0.001) {
        SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000.0));
        now = SDL_GetPerformanceCounter();
    }
    const double seconds = static_cast<double>(now - lastFrameStart_) / frequency;
    lastFrameStart_ = now;
    // A sleep chosen while idle is time the timers must see; only a stall is cut short.
    const double longest = static_cast<double>(options_.maxFrameTime) + plannedSleep_;
    return static_cast<float>(std::min(seconds, longest));
}

void SdlDriver::Present(const Scene& scene) {
    if (!renderer_) return;
    const bool changed = sceneRenderer_->Draw(scene);
    if (!changed && !mustShow_ && screenshotPath_.empty()) {
        ++quietFrames_;
        return;
    }
    quietFrames_ = 0;
    const bool wholeScreen = mustShow_ || !screenshotPath_.empty();
    mustShow_ = false;
    sceneRenderer_->Show();
    if (!screenshotPath_.empty()) {
        SaveFramePng(renderer_, screenshotPath_);
        screenshotPath_.clear();
    }
    const std::vector<SDL_Rect>& rects = sceneRenderer_->drawnRects();
    if (windowSurface_ && !wholeScreen && !rects.empty()) {
        // Only what changed goes to the screen; the rest of the window shows what it showed.
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) ==
            0)
            return;
    }
    SDL_RenderPresent(renderer_);
    framePresented_ = true;
}

void SdlDriver::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log("Cannot switch full screen: ", SDL_GetError());
    }
}

// Read from the window itself and not from the last request, so ToggleFullscreen still goes the
// right way after a failed switch.
bool SdlDriver::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace platform
