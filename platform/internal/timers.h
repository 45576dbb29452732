// The scene's scheduler of timed sequences and delayed calls. Private to the engine: screens
// use Component::StartSequence / Invoke.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/frame_time.h"
#include "platform/sequence.h"

namespace platform {

class Component;
class Timers;
using InvokeId = std::uint64_t;

// One sequence or one delayed call. Entries are never moved, so a promise may point at one.
struct TimerEntry {
    Timers* timers = nullptr;
    const Component* owner = nullptr;
    Sequence::Handle sequence;   // empty for a delayed call
    std::function<void()> call;  // the delayed call
    InvokeId id = 0;
    double wait = 0;
    double waited = 0;       // frame times summed since the wait began
    std::int64_t since = 0;  // frame in which the wait began; only later frames count
    bool running = false;    // inside resume or the call: must not be destroyed now
    bool dead = false;
};

class Timers {
public:
    explicit Timers(const Time& time) : time_(time) {}
    ~Timers() { Clear(); }
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Runs the sequence at once up to its first wait.
    void StartSequence(const Component& owner, Sequence sequence);
    InvokeId Invoke(const Component& owner, std::function<void()> call, float seconds);
    void Cancel(InvokeId id);
    void StopSequences(const Component& owner);
    void StopAll(const Component& owner);  // sequences and delayed calls

    void BeginWait(TimerEntry& entry, float seconds);
    // Resumes every sequence and fires every call that is due in the current frame.
    void Run();
    // Frame time still to pass before the next sequence or call is due; infinity when none
    // waits.
    double SecondsToNextDue() const;
    // Destroys every coroutine frame (the scene is going away).
    void Clear();

private:
    void Resume(TimerEntry& entry);
    void Kill(TimerEntry& entry);

    const Time& time_;
    std::vector<std::unique_ptr<TimerEntry>> entries_;
    InvokeId nextId_ = 1;
};

}  // namespace platform
