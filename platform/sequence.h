// Timed sequences: coroutines that read like a short story,
//     Sequence Blink() { co_await Wait(0.5f); image.SetEnabled(false); }
// and are owned by the component that starts them (Component::StartSequence).
#pragma once

#include <exception>
#include <utility>

#include "platform/coroutine.h"

namespace platform {

struct TimerEntry;

// The return type of a timed sequence. Nothing runs until a component takes it with
// StartSequence; a Sequence that is never started is simply dropped.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        TimerEntry* entry = nullptr;  // the scheduler's record, set by StartSequence
        std::exception_ptr failure;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to its new owner.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// co_await Wait(t): resumes on the first later frame at which the frame times summed since the
// wait began reach t. A wait of 0 resumes on the next frame.
class WaitAwaiter {
public:
    explicit WaitAwaiter(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

inline WaitAwaiter Wait(float seconds) {
    return WaitAwaiter(seconds);
}

}  // namespace platform
