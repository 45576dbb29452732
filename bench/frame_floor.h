// The least a software frame can cost: one clear and one full-screen opaque copy in SDL's
// software renderer, flushed into an ARGB8888 picture as the headless driver's frames are.
// The table benchmarks state their frames as multiples of it, measured in the same run.
#pragma once

#include <SDL.h>

namespace bench {

class FloorFrame {
public:
    FloorFrame(int width, int height);
    ~FloorFrame();
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    bool ok() const { return texture_ != nullptr; }
    void Draw();

private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// The CPU time of this thread, in seconds.
double ThreadSeconds();

// CPU milliseconds of one floor frame at width x height: the best of `rounds` batches of
// `frames` frames, so that a moment of load on a shared machine does not raise the floor.
double FloorMilliseconds(int width, int height, int frames = 200, int rounds = 5);

}  // namespace bench
