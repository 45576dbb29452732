// A named node of the scene tree with a transform, a rectangle and components. Owned by its
// Scene (create with Scene::CreateObject); children are owned by their parent.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/layout.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class Scene;

class GameObject final : public Tracked {
public:
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;

    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees; a turn about y draws as a horizontal squash
    Vec3 localScale{1, 1, 1};
    Vec2 size;  // the rectangle drawn and hit, centred on the object's position
    // Placed against the window's edges rather than the parent's centre (see Anchor).
    std::optional<Anchor> anchor;
    // Children are drawn and hit only inside this object's screen rectangle (its upright
    // bounding box when turned): a window onto content that moves past it, such as a reel.
    bool clipChildren = false;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: the top level) as its last child.
    void SetParent(GameObject* parent);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped; later siblings draw over earlier ones
    // The first object called `name` among the children, then the grandchildren, and so on.
    GameObject* FindChild(std::string_view name) const;

    // Awake (and OnEnable on an active object) run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    // This object first, then its descendants depth first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Every component, in the order they were added.
    std::vector<Component*> components() const;

    Scene& scene() const { return *scene_; }
    // Destroy was called on this object or an ancestor: it goes at the end of the frame.
    bool destroyPending() const;

private:
    friend class Scene;

    GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> Detach();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        for (const auto& child : children_)
            child->CollectInChildren(found, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyMarked_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
