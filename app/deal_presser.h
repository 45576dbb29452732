// The scripted player of `--deals K [--double red|black|alternate --doubles N]`: taps the poker
// table's deal button K times, each on the first frame the table takes a deal; on each win it
// makes up to N calls on the red/black overlay (a wrong call ends the hand), then taps collect,
// each as soon as the overlay takes it once the card a right call revealed has stood its second.
// Taps go through the scene's pointer input like a player's, and only when they would reach their
// button.
#pragma once

#include "platform/ref.h"
#include "platform/scene.h"

class PokerGameManager;
class RedBlackManager;

namespace app {

enum class DoubleCall { None, Red, Black, Alternate };

struct DealPlan {
    int deals = 0;
    DoubleCall call = DoubleCall::None;
    int doubles = 0;  // calls per win
};

class DealPresser {
public:
    explicit DealPresser(DealPlan plan) : plan_(plan), left_(plan.deals) {}

    // Before each frame; the tap arrives in that frame's input phase.
    void BeforeFrame(platform::Scene& scene, PokerGameManager* table);
    int dealsLeft() const { return left_; }
    // True once the table can no longer take any deal (the budget is below the bet).
    bool outOfCredits() const { return outOfCredits_; }

private:
    void PlayDoubleUp(platform::Scene& scene, RedBlackManager& game);

    DealPlan plan_;
    int left_;
    bool outOfCredits_ = false;
    platform::Ref<RedBlackManager> game_;  // the overlay the calls below were made on
    int callsOnThisWin_ = 0;
    int callsMade_ = 0;
};

}  // namespace app
