#include "platform/animation.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

void AnimationPlayer::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    state_ = std::string(state);
    frames_ = scene().resources().LoadAnimation(state);
    const float length = static_cast<float>(frameCount()) / framesPerSecond;
    time_ = normalizedTime * length;
    Show();
}

void AnimationPlayer::Update() {
    time_ += time().deltaTime * speed;
    Show();
}

void AnimationPlayer::Show() {
    const int count = frameCount();
    if (count == 0 || framesPerSecond <= 0) return;
    // Loop: keep the time within one turn of the state so it never loses precision.
    const float length = static_cast<float>(count) / framesPerSecond;
    time_ = std::fmod(time_, length);
    if (time_ < 0) time_ += length;
    // The small allowance lands a time that is a whole number of frames (in exact arithmetic)
    // on that frame rather than on the one before it.
    frame_ = static_cast<int>(time_ * framesPerSecond + 1e-3f);
    if (frame_ >= count) frame_ = count - 1;
    if (Image* image = gameObject().GetComponent<Image>()) {
        image->sprite = (*frames_)[static_cast<std::size_t>(frame_)];
    }
}

}  // namespace platform
