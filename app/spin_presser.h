// The scripted player of `--spins K`: taps the slot table's spin button K times, each on the
// first frame the table takes a spin. The tap goes through the scene's pointer input like a
// player's; like a player, it first closes a big win or level-up popup that covers the button, and
// it only taps when the tap would reach the button.
#pragma once

#include "platform/scene.h"

class GameManager;

namespace app {

class SpinPresser {
public:
    explicit SpinPresser(int presses) : left_(presses) {}

    // Before each frame; the tap arrives in that frame's input phase.
    void BeforeFrame(platform::Scene& scene, GameManager* table);
    int pressesLeft() const { return left_; }
    // True once the table can no longer take any spin (the budget is below the bet).
    bool outOfCredits() const { return outOfCredits_; }

private:
    int left_;
    bool outOfCredits_ = false;
};

// A tap (press and release) at the centre of `object` as it is drawn now.
void TapObject(platform::Scene& scene, const platform::GameObject& object);
// Whether a tap at the centre of `button`'s object would reach it (nothing covers it).
bool Reachable(const platform::Scene& scene, const platform::GameObject& button);

}  // namespace app
