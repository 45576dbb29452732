/*
 * Keeps posted work under a mutex; each pump splits it into due and still waiting items, then runs
 * the due ones.
 */
#include "platform/service_queue.h"

#include <utility>

namespace platform {

void ServiceQueue::Post(std::function<void()> work, float delaySeconds) {
    const std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back({std::move(work), delaySeconds, true});
}

void ServiceQueue::Pump(float deltaTime) {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Item> waiting;
        for (Item& item : items_) {
            if (item.fresh) {
                // The first pump only clears the mark and takes nothing off the delay: 0.5 s at
                // 0.25 s a frame runs on the third pump.
                item.fresh = false;
                waiting.push_back(std::move(item));
                continue;
            }
            item.delay -= deltaTime;
            if (item.delay <= 0) {
                due.push_back(std::move(item.work));
            } else {
                waiting.push_back(std::move(item));
            }
        }
        items_ = std::move(waiting);
    }
    // Run with the mutex released, since work that calls Post would otherwise lock it twice on one
    // thread.
    for (auto& work : due)
        work();
}

bool ServiceQueue::empty() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return items_.empty();
}

void ServicePump::Update() {
    if (queue != nullptr) queue->Pump(time().deltaTime);
}

}  // namespace platform
