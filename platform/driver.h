// What a driver does for the game (SDL2 window, headless, browser), and the frame step that
// runs the game on any of them. The game never loops by itself: the desktop calls RunFrame in
// a loop, the browser once per animation frame.
#pragma once

#include <functional>
#include <memory>

#include "platform/math.h"

namespace platform {

class AudioBackend;
class Scene;

class Driver {
public:
    virtual ~Driver() = default;

    // Opens the window (or the offscreen picture) and the sound; sets scene.screenSize and
    // installs its audio backend into scene.audio(). False (logged) when it cannot.
    virtual bool Open(Scene& scene) = 0;
    // Before each frame: a window whose last frames showed nothing new sleeps here until input
    // arrives or the scene's next timer is due (at a low tick rate at most); others return.
    virtual void AwaitFrame(const Scene& /*scene*/) {}
    // Hands this frame's input to the scene (Scene::InjectPointer); false once the player has
    // asked to quit.
    virtual bool PollInput(Scene& scene) = 0;
    // The deltaTime of the frame about to run: measured (and paced to scene.targetFrameRate)
    // by a window, fixed by the headless driver.
    virtual float FrameTime(const Scene& scene) = 0;
    // Draws the scene as it stands after Advance.
    virtual void Present(const Scene& scene) = 0;
    virtual AudioBackend& audio() = 0;
    virtual Vec2 screenSize() const = 0;
    virtual void Close() = 0;
};

// Builds the game's objects into a fresh scene (app/ passes the shell's or a screen's builder).
using SceneBuilder = std::function<void(Scene&)>;

// A scene run by a driver, one frame per RunFrame.
class GameLoop {
public:
    // Opens the driver, then builds the scene.
    GameLoop(Driver& driver, const SceneBuilder& build);
    ~GameLoop();  // closes the driver
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    bool open() const { return open_; }
    // The driver's wait, input, Advance, Present, EndFrame. False (and the driver closed) once
    // the game is over.
    bool RunFrame();
    Scene& scene() { return *scene_; }
    // Called once, just before the loop closes the driver (the player quit, or the loop
    // ends): the last frame is still the one drawn and the driver can still draw.
    void SetBeforeClose(std::function<void(Scene&)> hook) { beforeClose_ = std::move(hook); }

private:
    void Close();

    Driver& driver_;
    std::unique_ptr<Scene> scene_;
    bool open_ = false;
    std::function<void(Scene&)> beforeClose_;
};

}  // namespace platform
