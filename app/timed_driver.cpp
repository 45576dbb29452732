/*
 * Adds the time spent polling input to the time from the end of FrameTime to the end of Present,
 * which leaves out the pacing wait; a frame must call PollInput, FrameTime and Present in that
 * order.
 */
#include "app/timed_driver.h"

namespace app {

bool TimedDriver::PollInput(platform::Scene& scene) {
    const auto begin = Clock::now();
    const bool more = inner_.PollInput(scene);
    input_ = Clock::now() - begin;
    return more;
}

float TimedDriver::FrameTime(const platform::Scene& scene) {
    const float step = inner_.FrameTime(scene);  // may sleep to pace the frame
    paced_ = Clock::now();
    return step;
}

void TimedDriver::Present(const platform::Scene& scene) {
    inner_.Present(scene);
    presented_ = Clock::now();
    lastWork_ = std::chrono::duration<double, std::milli>(input_ + (presented_ - paced_)).count();
}

}  // namespace app
