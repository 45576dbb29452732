/*
 * Connects a component to its scene through object_: the clock, the enabled state, sequences and
 * delayed calls all go by way of the object's scene, so object_ must be set before any of these
 * methods is used.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/internal/timers.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {

Scene& Component::scene() const {
    return object_->scene();
}

const Time& Component::time() const {
    return object_->scene().time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Component::StartSequence(Sequence sequence) {
    if (destroyMarked_ || object_->destroyPending() || !object_->activeInHierarchy()) {
        Log("Sequence not started: ", object_->name(), " is inactive or being destroyed");
        return;  // dropping `sequence` destroys the coroutine unrun
    }
    scene().timers_->StartSequence(*this, std::move(sequence));
}

void Component::StopAllSequences() {
    scene().timers_->StopSequences(*this);
}

InvokeId Component::Invoke(std::function<void()> call, float seconds) {
    // Unlike StartSequence, this accepts an inactive object. Only a pending destruction, of the
    // component, its object or an ancestor, drops the call, and the id is then 0.
    if (destroyMarked_ || object_->destroyPending()) return 0;
    return scene().timers_->Invoke(*this, std::move(call), seconds);
}

void Component::CancelInvoke(InvokeId id) {
    scene().timers_->Cancel(id);
}

}  // namespace platform
