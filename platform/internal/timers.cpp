/*
 * Keeps delayed calls and waiting coroutines in one list and advances them by the scene's clock. A
 * coroutine's await reaches BeginWait through the entry stored in its promise, and Run later
 * resumes it or makes the call. Stopping an entry marks it dead, and Run erases dead ones after
 * its loop, so indexes hold while callbacks run.
 */
#include "platform/internal/timers.h"

#include <algorithm>
#include <limits>

#include "platform/log.h"

namespace platform {

void WaitAwaiter::await_suspend(Sequence::Handle handle) const {
    TimerEntry* entry = handle.promise().entry;
    entry->timers->BeginWait(*entry, seconds_);
}

void Timers::StartSequence(const Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return;
    auto entry = std::make_unique<TimerEntry>();
    entry->timers = this;
    entry->owner = &owner;
    entry->sequence = handle;
    // The promise keeps this raw pointer; it stays valid as entries_ grows because each entry has
    // its own heap allocation.
    handle.promise().entry = entry.get();
    TimerEntry& started = *entry;
    entries_.push_back(std::move(entry));
    // Runs the coroutine at once, up to its first wait or its end, before StartSequence returns.
    Resume(started);
}

InvokeId Timers::Invoke(const Component& owner, std::function<void()> call, float seconds) {
    auto entry = std::make_unique<TimerEntry>();
    entry->timers = this;
    entry->owner = &owner;
    entry->call = std::move(call);
    entry->id = nextId_++;
    BeginWait(*entry, seconds);
    const InvokeId id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

// These loop by index: destroying a coroutine runs its locals' destructors, which may start
// new entries.
void Timers::Cancel(InvokeId id) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->id == id && !entries_[i]->sequence) Kill(*entries_[i]);
    }
}

void Timers::StopSequences(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == &owner && entries_[i]->sequence) Kill(*entries_[i]);
    }
}

void Timers::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == &owner) Kill(*entries_[i]);
    }
}

void Timers::BeginWait(TimerEntry& entry, float seconds) {
    entry.wait = seconds;
    entry.waited = 0;
    entry.since = time_.frameCount;
}

void Timers::Run() {
    // Entries added while this runs start their waits in this frame, so they are not due yet.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimerEntry& entry = *entries_[i];
        if (entry.dead || entry.since >= time_.frameCount) continue;
        entry.waited += time_.deltaTime;
        if (entry.waited < entry.wait) continue;
        if (entry.sequence) {
            Resume(entry);
        } else {
            // Marked dead first, as a call runs once. It is moved to a local so that a Cancel from
            // inside it cannot destroy the function while it executes.
            entry.dead = true;
            auto call = std::move(entry.call);
            entry.running = true;
            call();
            entry.running = false;
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& entry) { return entry->dead && !entry->running; }),
                   entries_.end());
}

// Gives 0 for an entry already due and infinity when nothing is waiting.
double Timers::SecondsToNextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (!entry->dead) next = std::min(next, std::max(0.0, entry->wait - entry->waited));
    }
    return next;
}

void Timers::Clear() {
    for (auto& entry : entries_)
        Kill(*entry);
    entries_.clear();
}

void Timers::Resume(TimerEntry& entry) {
    entry.running = true;
    entry.sequence.resume();
    entry.running = false;
    // Still alive and suspended at another wait, so the entry stays for a later Run.
    if (!entry.dead && !entry.sequence.done()) return;
    // The exception is stored in the promise, so it has to be logged before destroy() frees the
    // coroutine. It goes no further than the log.
    if (entry.sequence.done() && entry.sequence.promise().failure) {
        try {
            std::rethrow_exception(entry.sequence.promise().failure);
        } catch (const std::exception& error) {
            Log("Timed sequence ended by an exception: ", error.what());
        } catch (...) {
            Log("Timed sequence ended by an exception");
        }
    }
    entry.sequence.destroy();
    entry.sequence = {};
    entry.dead = true;
}

void Timers::Kill(TimerEntry& entry) {
    entry.dead = true;
    // A coroutine can't be destroyed while it executes; Resume sees the dead mark once control
    // comes back and destroys it then.
    if (entry.running) return;  // the resumer or the caller finishes it
    entry.call = nullptr;
    if (entry.sequence) {
        entry.sequence.destroy();
        entry.sequence = {};
    }
}

}  // namespace platform
