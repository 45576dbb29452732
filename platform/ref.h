// Weak handles into the scene. A Ref reads as none once its target has been destroyed (at the
// end of the frame in which Destroy was called), so fields and running sequences may keep
// references that outlive what they point at.
#pragma once

#include <memory>
#include <type_traits>

namespace platform {

// Base of everything a Ref can point at: owns the token that Refs watch.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::weak_ptr<const void> liveness() const { return token_; }

protected:
    ~Tracked() = default;

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target) {
        if (target) alive_ = static_cast<const Tracked*>(target)->liveness();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.target_), alive_(other.alive_) {}

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        alive_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    template <class>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace platform
