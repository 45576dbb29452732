/*
 * Owns the object tree and runs it frame by frame. Destroy only marks its target, stops its timers
 * and lists it; EndFrame runs the last hooks and deletes it, so the raw pointers gathered by the
 * walks in Advance stay valid while callbacks run. Because a callback can disable or doom a
 * component further down such a list, RunStarts and RunUpdates ask Runs again just before each
 * call. Input and posted work are swapped out before they are handled, so what arrives meanwhile
 * waits for the next frame.
 */
#include "platform/scene.h"

#include <algorithm>
#include <utility>

#include "platform/audio.h"
#include "platform/internal/pointer_router.h"
#include "platform/internal/timers.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace platform {

Random& EngineRandom() {
    // One generator per thread: a Scene reseeds only that of the thread constructing it.
    thread_local Random random(0);  // every Scene reseeds it from the seed source
    return random;
}

namespace {

// Pre-order: parents before children, siblings in order.
template <class Visit>
void WalkTree(const GameObject& object, const Visit& visit) {
    // The child list is read live during the walk, so visitors must not change the tree; those
    // below collect pointers or stop timers, and hooks run afterwards.
    visit(object);
    for (int i = 0; i < object.childCount(); ++i)
        WalkTree(*object.GetChild(i), visit);
}

}  // namespace

Scene::Scene()
    : timers_(std::make_unique<Timers>(time_)),
      resources_(std::make_unique<Resources>()),
      audio_(std::make_unique<Audio>(time_)),
      pointers_(std::make_unique<PointerRouter>()),
      focus_(std::make_unique<Focus>()) {
    EngineRandom().Seed(SeedSource::Next());
    // Made in the body, once every member exists, and before any other object, which makes it root
    // 0.
    canvas_ = &CreateObject("Canvas").AddComponent<Canvas>();
}

Scene::~Scene() {
    // From here on both Destroy overloads return at once, so a destructor that calls them adds
    // nothing to the doomed lists.
    tearingDown_ = true;
    timers_->Clear();  // coroutine frames may refer to components: they go first
    // Cleared by hand so that the objects go while all the scene's members are still alive.
    roots_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // A parent from another scene is ignored and the object becomes a root here.
    if (parent && &parent->scene() != this) parent = nullptr;
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    // Taken before the pointer is moved away; the object itself stays where it is on the heap.
    GameObject& created = *object;
    created.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return created;
}

void Scene::Destroy(GameObject& object) {
    // The mark also keeps a target from being listed twice.
    if (&object.scene() != this || object.destroyMarked_ || tearingDown_) return;
    if (&object == &canvas_->gameObject()) {
        Log("The canvas root cannot be destroyed");
        return;
    }
    object.destroyMarked_ = true;
    doomedObjects_.emplace_back(object);
    // Only the object itself is marked, but the timers of everything beneath it stop now as well.
    WalkTree(object, [this](const GameObject& member) {
        for (const auto& component : member.components_)
            timers_->StopAll(*component);
    });
}

void Scene::Destroy(Component& component) {
    if (&component.scene() != this || component.destroyMarked_ || tearingDown_) return;
    if (&component == canvas_) {
        Log("The canvas cannot be destroyed");
        return;
    }
    component.destroyMarked_ = true;
    doomedComponents_.emplace_back(component);
    timers_->StopAll(component);
}

double Scene::SecondsToNextTimer() const {
    return timers_->SecondsToNextDue();
}

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= rootCount()) return nullptr;
    return roots_[static_cast<std::size_t>(index)].get();
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    for (const auto& root : roots_) {
        WalkTree(*root, [&](const GameObject& object) {
            // The walk cannot be cut short, so the test on found keeps the first match in tree
            // order; the loop over the roots does stop early.
            if (!found && object.name() == name) found = const_cast<GameObject*>(&object);
        });
        if (found) break;
    }
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    const auto tagged = FindGameObjectsWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag,
                                                       bool includeInactive) const {
    std::vector<GameObject*> found;
    for (const auto& root : roots_) {
        WalkTree(*root, [&](const GameObject& object) {
            if (object.tag == tag && (includeInactive || object.activeInHierarchy())) {
                found.push_back(const_cast<GameObject*>(&object));
            }
        });
    }
    return found;
}

std::vector<Component*> Scene::AllComponents(bool includeInactive) const {
    std::vector<Component*> all;
    for (const auto& root : roots_) {
        WalkTree(*root, [&](const GameObject& object) {
            // This return leaves one visit, not the walk: the children are still visited and
            // judged on their own.
            if (!includeInactive && !object.activeInHierarchy()) return;
            for (const auto& component : object.components_) {
                if (includeInactive || component->enabled()) all.push_back(component.get());
            }
        });
    }
    return all;
}

void Scene::RegisterPrefab(std::string name, PrefabFactory factory) {
    // Registering a name again replaces its factory.
    prefabs_[std::move(name)] = std::move(factory);
}

GameObject& Scene::Instantiate(std::string_view prefab, GameObject* parent) {
    auto it = prefabs_.find(std::string(prefab));
    if (it == prefabs_.end()) {
        Log("Prefab not found: ", prefab);
        // An unknown prefab still yields an empty object of that name, because the caller is owed
        // a reference.
        return CreateObject(std::string(prefab), parent);
    }
    return it->second(*this, parent);
}

void Scene::Step(float deltaTime) {
    Advance(deltaTime);
    EndFrame();
}

void Scene::Advance(float deltaTime) {
    time_.deltaTime = deltaTime;
    time_.frameCount += 1;
    time_.time += deltaTime;

    // Comes before input, so pointer events meet the layout that fits the current screen size.
    ApplyLayout();
    std::vector<PointerEvent> events;
    // Events injected during delivery land in the emptied input_ and wait for the next frame.
    events.swap(input_);
    for (const auto& event : events) {
        // A touch or click of the player's own puts the keyboard's ring away.
        if (event.type == PointerEvent::Type::Down && event.pointerId != Focus::kPointerId)
            focus_->Hide();
        pointers_->Deliver(*this, event);
    }
    RunStarts();
    RunUpdates();
    timers_->Run();
    RunPostedWork();
    focus_->Update(*this);
}

void Scene::EndFrame() {
    // Hooks of the destroyed may destroy more; those go in this same end of frame.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        // The list is taken out first, since hooks may append to it while this loop runs; the
        // outer loop then picks up the additions.
        auto components = std::exchange(doomedComponents_, {});
        for (auto& doomed : components) {
            if (Component* component = doomed.get()) DestroyNow(*component);
        }
        auto objects = std::exchange(doomedObjects_, {});
        for (auto& doomed : objects) {
            // The null check covers an object already deleted with its parent earlier in this
            // pass.
            if (GameObject* object = doomed.get()) DestroyNow(*object);
        }
    }
}

void Scene::InjectPointer(const PointerEvent& event) {
    input_.push_back(event);
}

void Scene::PostToMainThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

bool Scene::Runs(const Component& component) {
    return component.enabled_ && !component.destroyMarked_ && !component.destroyed_ &&
           component.object_->activeInHierarchy() && !component.object_->destroyPending();
}

// notifiedEnabled_ remembers which hook ran last, so repeated calls with no change do nothing. It
// is set before the hook, so a hook that leads back here compares against the new state and is not
// called twice.
void Scene::Refresh(Component& component) {
    if (component.destroyed_) return;
    // Disabling just the component leaves its sequences running; only an inactive object stops
    // them.
    if (!component.object_->activeInHierarchy()) timers_->StopSequences(component);
    const bool runs = Runs(component);
    if (runs == component.notifiedEnabled_) return;
    component.notifiedEnabled_ = runs;
    if (runs) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void Scene::RefreshTree(GameObject& root) {
    // Objects are only deleted at the end of the frame, so the snapshot stays valid.
    std::vector<Component*> members;
    WalkTree(root, [&](const GameObject& object) {
        for (const auto& component : object.components_)
            members.push_back(component.get());
    });
    // Each component is judged when its turn comes, so changes made by an earlier hook count.
    for (Component* component : members)
        Refresh(*component);
}

void Scene::RunStarts() {
    std::vector<Component*> due;
    for (Component* component : AllComponents(false)) {
        // A component created in frame 7 gets its Start in frame 8 at the earliest.
        if (!component->started_ && component->createdFrame_ < time_.frameCount) {
            due.push_back(component);
        }
    }
    for (Component* component : due) {
        // An earlier Start in this list may have disabled or destroyed this one.
        if (component->started_ || !Runs(*component)) continue;
        // RunUpdates follows in the same Advance and picks components by this flag, so the first
        // Update comes in the frame of Start.
        component->started_ = true;
        component->Start();
    }
}

void Scene::RunUpdates() {
    std::vector<Component*> due;
    for (Component* component : AllComponents(false)) {
        if (component->started_) due.push_back(component);
    }
    for (Component* component : due) {
        // Checked again because an earlier Update may have switched it off. One switched on during
        // this loop is not in the list and waits a frame.
        if (Runs(*component)) component->Update();
    }
}

void Scene::RunPostedWork() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap. Work runs unlocked, so an item may post more without
        // deadlocking, and that runs next frame.
        std::lock_guard<std::mutex> lock(postedMutex_);
        work.swap(posted_);
    }
    for (auto& item : work)
        item();
}

void Scene::ApplyLayout() {
    const LayoutClass layout = layoutClass();
    // layoutApplied_ starts empty, so the first frame applies a layout whatever the class.
    if (layoutApplied_ == layout) return;
    if (layoutApplied_) {  // a window resized into another class; the first is no news
        Log("screen: ", screenSize.x, "x", screenSize.y, " pixels at ", pixelsPerPoint,
            " a point: ", layout == LayoutClass::Phone ? "the phone layout" : "the regular layout");
    }
    layoutApplied_ = layout;
    // Inactive objects are included, so one shown later already has the right look.
    for (PhoneLayout* look : FindObjectsOfType<PhoneLayout>(true))
        look->Apply(layout);
}

void Scene::DestroyNow(Component& component) {
    // Stopped again, as timers may have been started since Destroy was called.
    timers_->StopAll(component);
    // OnDisable is owed only if OnEnable was the last hook delivered; both flags are set before
    // their hooks so neither can repeat.
    if (component.notifiedEnabled_) {
        component.notifiedEnabled_ = false;
        component.OnDisable();
    }
    if (!component.destroyed_) {
        component.destroyed_ = true;
        component.OnDestroy();
    }
    // Searched after the hooks, which may have changed the list. The erase deletes the component,
    // so nothing may use it afterwards.
    auto& owned = component.object_->components_;
    owned.erase(std::find_if(owned.begin(), owned.end(),
                             [&](const auto& held) { return held.get() == &component; }));
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<Component*> members;
    WalkTree(object, [&](const GameObject& member) {
        for (const auto& component : member.components_)
            members.push_back(component.get());
    });
    // The whole tree goes through each stage together: timers stop, then every OnDisable, then
    // every OnDestroy. An OnDestroy can therefore still reach the other components of the tree,
    // which are deleted only by the last step.
    for (Component* component : members)
        timers_->StopAll(*component);
    for (Component* component : members) {
        if (component->notifiedEnabled_) {
            component->notifiedEnabled_ = false;
            component->OnDisable();
        }
    }
    for (Component* component : members) {
        if (!component->destroyed_) {
            component->destroyed_ = true;
            component->OnDestroy();
        }
    }
    object.Detach();  // the returned owner deletes the object and everything under it
}

}  // namespace platform
