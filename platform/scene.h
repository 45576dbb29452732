// The scene: a tree of GameObjects with components, stepped one frame at a time by a driver.
// Frame order (Advance, then the driver draws, then EndFrame):
//   input events, Start of new components, Updates, sequence and Invoke resumptions,
//   main-thread work posted by services | drawing | end-of-frame destroys.
// What is created while the scene is walked starts on the next frame; every walk works on a
// snapshot, so callbacks may create, destroy, move and (de)activate freely.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/focus.h"
#include "platform/frame_time.h"
#include "platform/game_object.h"
#include "platform/layout.h"
#include "platform/math.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "platform/ref.h"

namespace platform {

class Audio;
class Canvas;
class PointerRouter;
class Resources;
class Timers;

// The engine's global generator (integer range excludes the upper bound, reals in [0, 1)).
// Each Scene reseeds it from the seed source when it is created, so a fixed source replays it.
Random& EngineRandom();

class Scene {
public:
    using PrefabFactory = std::function<GameObject&(Scene&, GameObject* parent)>;

    Scene();
    ~Scene();  // deletes everything without calling hooks: the game is over
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks for the end of the frame; the target's sequences and delayed calls stop now.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    GameObject* Find(std::string_view name) const;        // any object by name, active or not
    GameObject* FindWithTag(std::string_view tag) const;  // the first active one
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag,
                                                    bool includeInactive = false) const;
    // An active, enabled component of type T.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* component : AllComponents(false)) {
            if (auto* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }
    // Active and enabled ones, or every one with includeInactive.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : AllComponents(includeInactive)) {
            if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
        }
        return found;
    }

    // Prefabs: named factories that build a fresh object tree under `parent`.
    void RegisterPrefab(std::string name, PrefabFactory factory);
    GameObject& Instantiate(std::string_view prefab, GameObject* parent = nullptr);

    // One whole frame with nothing drawn: Advance then EndFrame.
    void Step(float deltaTime);
    // The frame up to drawing: input, Starts, Updates, sequences and Invokes, posted work.
    void Advance(float deltaTime);
    // The end of the frame: destroys.
    void EndFrame();

    // Frame time until the next timed sequence or delayed call is due (infinity when none
    // waits): how long a window with nothing moving may sleep.
    double SecondsToNextTimer() const;

    void InjectPointer(const PointerEvent& event);  // delivered in the next frame's input phase
    // From any thread; runs on the frame-loop thread in the next frame's posted-work phase.
    void PostToMainThread(std::function<void()> work);

    const Time& time() const { return time_; }
    Random& random() { return EngineRandom(); }
    int targetFrameRate = 60;
    Vec2 screenSize{1920, 1080};  // pixels, set by the driver
    Insets safeArea;              // pixels the device may hide at the edges, set by the driver
    float pixelsPerPoint = 1;     // 2 on a double-density screen, set by the driver
    LayoutClass layoutClass() const { return LayoutClassFor(screenSize, pixelsPerPoint); }

    Canvas& canvas() const { return *canvas_; }  // the UI root
    Resources& resources() const { return *resources_; }
    Audio& audio() const { return *audio_; }
    // The keyboard's and game controller's focused button (its ring is drawn over the frame).
    Focus& focus() const { return *focus_; }

    // The top-level objects in drawing order (the canvas first).
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const;

private:
    friend class Component;
    friend class GameObject;

    std::vector<Component*> AllComponents(bool includeInactive) const;
    // Brings OnEnable/OnDisable in line with the component's state; stops its sequences when
    // its object is no longer active.
    void Refresh(Component& component);
    void RefreshTree(GameObject& root);
    static bool Runs(const Component& component);
    void DestroyNow(Component& component);
    void DestroyNow(GameObject& object);
    void RunStarts();
    void RunUpdates();
    void RunPostedWork();
    // Gives every object its phone or regular look once the layout class has changed.
    void ApplyLayout();

    Time time_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<PointerRouter> pointers_;
    std::unique_ptr<Focus> focus_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    Canvas* canvas_ = nullptr;
    std::unordered_map<std::string, PrefabFactory> prefabs_;
    std::vector<PointerEvent> input_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<Ref<GameObject>> doomedObjects_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    bool tearingDown_ = false;
    std::optional<LayoutClass> layoutApplied_;
};

}  // namespace platform
