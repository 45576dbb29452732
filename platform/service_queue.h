// Where the answers of the outside services (store, ads, leaderboard) wait for the frame loop.
// A service may post from any thread; the work runs on the frame-loop thread, in Pump, no
// sooner than the next pump and once its delay has passed.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/component.h"

namespace platform {

class ServiceQueue {
public:
    ServiceQueue() = default;
    ServiceQueue(const ServiceQueue&) = delete;
    ServiceQueue& operator=(const ServiceQueue&) = delete;

    void Post(std::function<void()> work, float delaySeconds = 0);
    // Once per frame: ages every waiting item by `deltaTime` and runs those that are due, in
    // the order they were posted. Work posted while pumping waits for a later pump.
    void Pump(float deltaTime);
    bool empty() const;

private:
    struct Item {
        std::function<void()> work;
        float delay;
        bool fresh;  // posted since the last pump: it waits at least until the next one
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};

// Pumps a queue every frame; it sits on an object that stays active for the whole run.
class ServicePump : public Component {
public:
    ServiceQueue* queue = nullptr;
    void Update() override;
};

}  // namespace platform
