/*
 * Ties one scene to one driver, stepping them a frame at a time until input ends or the loop is
 * destroyed, either of which closes the driver.
 */
#include "platform/driver.h"

#include <utility>

#include "platform/audio.h"
#include "platform/scene.h"

namespace platform {

GameLoop::GameLoop(Driver& driver, const SceneBuilder& build)
    : driver_(driver), scene_(std::make_unique<Scene>()) {
    open_ = driver_.Open(*scene_);
    if (open_ && build) build(*scene_);
}

GameLoop::~GameLoop() {
    Close();
}

bool GameLoop::RunFrame() {
    if (!open_) return false;
    driver_.AwaitFrame(*scene_);
    if (!driver_.PollInput(*scene_)) {
        Close();
        return false;
    }
    scene_->Advance(driver_.FrameTime(*scene_));
    driver_.Present(*scene_);
    scene_->EndFrame();
    return true;
}

void GameLoop::Close() {
    if (!open_) return;
    // Emptied before the call, so the hook cannot run twice.
    if (beforeClose_) std::exchange(beforeClose_, nullptr)(*scene_);
    open_ = false;
    // The scene outlives this close, so later sound calls must reach the built-in recorder, not
    // the driver's backend.
    scene_->audio().SetBackend(nullptr);
    driver_.Close();
}

}  // namespace platform
