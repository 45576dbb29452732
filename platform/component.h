// Behaviour attached to a GameObject. The scene calls the hooks; all are optional.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/frame_time.h"
#include "platform/pointer.h"
#include "platform/ref.h"
#include "platform/sequence.h"

namespace platform {

class GameObject;
class Scene;
using InvokeId = std::uint64_t;

class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active up the whole hierarchy.
    bool isActiveAndEnabled() const;

    // Right after AddComponent, whether the object is active or not.
    virtual void Awake() {}
    // Each time the component becomes enabled on an active hierarchy (also right after Awake).
    virtual void OnEnable() {}
    // Once, at the start of the first frame in which it is active and enabled, before its
    // first Update. A component created during a frame starts on the next one.
    virtual void Start() {}
    // Every frame while active and enabled.
    virtual void Update() {}
    // When it stops being enabled on an active hierarchy (disabled, deactivated, destroyed).
    virtual void OnDisable() {}
    // At the end of the frame in which it or its object was destroyed.
    virtual void OnDestroy() {}
    // A press on this component's object, and the release of that press (wherever it ends).
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // The pointer of that press moved before its release (a slider's knob follows it).
    virtual void OnPointerDrag(const PointerEvent&) {}

    // Runs the sequence at once up to its first wait. Sequences stop when the component is
    // destroyed or its object is deactivated (anywhere up the hierarchy); not when disabled.
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    // Calls `call` once, `seconds` from now (same timing as Wait). Deactivation does not
    // cancel it; destroying the component does.
    InvokeId Invoke(std::function<void()> call, float seconds);
    void CancelInvoke(InvokeId id);

private:
    friend class GameObject;
    friend class Scene;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool notifiedEnabled_ = false;  // OnEnable was called without a matching OnDisable
    bool started_ = false;
    bool destroyMarked_ = false;
    bool destroyed_ = false;  // OnDestroy has run
    std::int64_t createdFrame_ = 0;
};

}  // namespace platform
