// Writes one log line per slot spin, however it was started (a tap, Space, autospin, a
// scripted press): "spin: stake S won W", with W the model's drawn win, and
// "level-up: reward R" when the spin raised the level (the table pays R with the win), and
// "spin: landed; budget B" once the reels stand with the win in the budget (not between two
// autoplay spins, the next of which starts in the frame the last lands). A run's log therefore
// says exactly how the budget should have moved.
#pragma once

#include <cstdint>

class GameManager;

namespace app {

class SpinWatch {
public:
    // After each frame, with the slot table's controller (null when there is none).
    void AfterFrame(const GameManager* table);
    int spinsSeen() const { return spinsSeen_; }
    bool spinning() const { return wasSpinning_; }

private:
    bool wasSpinning_ = false;
    int spinsSeen_ = 0;
    std::int64_t started_ = 0;  // the table's spin count when last looked at
};

}  // namespace app
