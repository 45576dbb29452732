// The scripted player of `--picks ... [--plays K]` on the lotto table: taps the six numbers on
// the grid, then PLAY, each draw as soon as the table takes one; between draws it taps REPLAY,
// which keeps the numbers. Like a player it closes a level-up popup that covers the buttons
// and only taps what the tap would reach.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene.h"

class BallsEngine;

namespace app {

class DrawPresser {
public:
    DrawPresser(std::vector<int> picks, int plays) : picks_(std::move(picks)), left_(plays) {}

    // Before each frame; a tap arrives in that frame's input phase.
    void BeforeFrame(platform::Scene& scene, BallsEngine* table);
    int playsLeft() const { return left_; }
    // True once the table can no longer take a draw (the budget is below the bet).
    bool outOfCredits() const { return outOfCredits_; }

private:
    std::vector<int> picks_;
    int left_;
    bool outOfCredits_ = false;
};

}  // namespace app
