/*
 * Keeps the object tree: who owns whom, sibling order, and the active and destroyed states that
 * objects inherit from their ancestors. Each object sits in exactly one owning list, its parent's
 * children_ or the scene's roots_, and parent_ tells which. Changes that alter whether an object
 * is active in the hierarchy are passed to the scene through RefreshTree.
 */
#include "platform/game_object.h"

#include <algorithm>
#include <deque>

#include "platform/log.h"
#include "platform/scene.h"

namespace platform {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!object->activeSelf_) return false;
    }
    return true;
}

bool GameObject::destroyPending() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->destroyMarked_) return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent the flag changes but the effective state does not, so the scene is
    // not told.
    if (wasActive != activeInHierarchy()) scene_->RefreshTree(*this);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    if (parent) {
        bool cycle = false;
        // The walk starts at the new parent itself, so making an object its own parent is refused
        // as well as placing it under a descendant.
        for (const GameObject* p = parent; p; p = p->parent_)
            cycle = cycle || p == this;
        if (cycle || &parent->scene() != scene_) {
            Log("SetParent refused: ", parent->name(), " cannot hold ", name_);
            return;
        }
    }
    const bool wasActive = activeInHierarchy();
    // Detach finds the owning list through parent_, so it must run before parent_ changes. Until
    // the push_back below, `self` is the sole owner of the object.
    std::unique_ptr<GameObject> self = Detach();
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
    if (wasActive != activeInHierarchy()) scene_->RefreshTree(*this);
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::unique_ptr<GameObject> self = Detach();
    // The size is taken after the object has left the list. With three siblings, index 5 becomes
    // 2, which puts it last again.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Taking objects from the front and adding children at the back searches level by level. The
    // starting object's own name is never compared.
    std::deque<const GameObject*> queue{this};
    while (!queue.empty()) {
        const GameObject* object = queue.front();
        queue.pop_front();
        for (const auto& child : object->children_) {
            if (child->name_ == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& component : components_)
        all.push_back(component.get());
    return all;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Awake may already use scene() or time(), which go through object_, so the links are set
    // first. Refresh follows Awake.
    added.object_ = this;
    added.createdFrame_ = scene_->time().frameCount;
    components_.push_back(std::move(component));
    added.Awake();
    scene_->Refresh(added);
}

}  // namespace platform
