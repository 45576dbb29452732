// Plays named states of sprite frames on the Image of its object. State S is the frames
// Animations/S/0, /1, ... (looked up on disk when first played, then cached).
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/resources.h"

namespace platform {

class AnimationPlayer : public Component {
public:
    float speed = 1;  // 0 freezes the current frame
    float framesPerSecond = 12;

    // Starts `state` at normalisedTime (0 = its first frame, 1 = one whole loop) and shows that
    // frame at once. Only one layer exists; `layer` is accepted for the callers' sake.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    const std::string& currentState() const { return state_; }
    int currentFrame() const { return frame_; }
    int frameCount() const { return frames_ ? static_cast<int>(frames_->size()) : 0; }

    void Update() override;

private:
    void Show();

    std::string state_;
    AnimationFrames frames_;
    float time_ = 0;  // seconds into one loop of the state
    int frame_ = 0;
};

}  // namespace platform
