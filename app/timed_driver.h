// Wraps a driver to time the work of each frame (input, update, drawing) without the wait
// that paces frames to the display, so a window and a headless run report comparable figures.
#pragma once

#include <chrono>

#include "platform/driver.h"

namespace app {

class TimedDriver final : public platform::Driver {
public:
    explicit TimedDriver(platform::Driver& inner) : inner_(inner) {}

    bool Open(platform::Scene& scene) override { return inner_.Open(scene); }
    // Not timed: an idle window's sleep is no work.
    void AwaitFrame(const platform::Scene& scene) override { inner_.AwaitFrame(scene); }
    bool PollInput(platform::Scene& scene) override;
    float FrameTime(const platform::Scene& scene) override;
    void Present(const platform::Scene& scene) override;
    platform::AudioBackend& audio() override { return inner_.audio(); }
    platform::Vec2 screenSize() const override { return inner_.screenSize(); }
    void Close() override { inner_.Close(); }

    // The work of the last presented frame, and when it was presented.
    double lastWorkMilliseconds() const { return lastWork_; }
    std::chrono::steady_clock::time_point lastPresented() const { return presented_; }

private:
    using Clock = std::chrono::steady_clock;
    platform::Driver& inner_;
    Clock::duration input_{};
    Clock::time_point paced_;
    Clock::time_point presented_;
    double lastWork_ = 0;
};

}  // namespace app
