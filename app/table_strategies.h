// What the scripted player does on each table:
//   slot (--spins K): taps SPIN;
//   poker (--deals K [--double red|black|alternate --doubles N]): taps DEAL, and on each win
//     makes up to N calls on the red/black overlay (a wrong call ends the hand), then taps
//     collect, each once the card a right call revealed has stood its second;
//   lotto (--picks ... [--plays K]): taps the six numbers on the grid, one a frame, then PLAY;
//     between draws REPLAY, which plays the same numbers again;
//   autoplay (--autoplay N): begins the slot's autoplay once the table shows its face, as
//     START would, and lets it run.
#pragma once

#include <vector>

#include "app/scripted_player.h"
#include "platform/ref.h"
#include "slot/autoplay.h"

class BallsEngine;
class GameManager;
class PokerGameManager;
class RedBlackManager;

namespace app {

class SlotStrategy : public TableStrategy {
public:
    explicit SlotStrategy(platform::Ref<GameManager> table) : table_(std::move(table)) {}
    bool Shown() const override;
    bool Busy() const override;
    BigWin* bigWin() const override;
    TopBar* topBar() const override;
    bool Accepts() const override;
    platform::Button* MainButton() const override;

private:
    platform::Ref<GameManager> table_;
};

enum class DoubleCall { None, Red, Black, Alternate };

struct DealPlan {
    int deals = 0;
    DoubleCall call = DoubleCall::None;
    int doubles = 0;  // calls per win
};

class PokerStrategy : public TableStrategy {
public:
    PokerStrategy(platform::Ref<PokerGameManager> table, DealPlan plan)
        : table_(std::move(table)), plan_(plan) {}
    // The last hand's double-up is played too.
    bool Active(int /*roundsLeft*/) const override { return true; }
    bool Shown() const override;
    BigWin* bigWin() const override;
    TopBar* topBar() const override;
    Between BetweenRounds(platform::Scene& scene, bool moreRounds) override;
    bool Accepts() const override;
    bool Ready() const override;
    platform::Button* MainButton() const override;

private:
    void PlayDoubleUp(platform::Scene& scene, RedBlackManager& game);

    platform::Ref<PokerGameManager> table_;
    DealPlan plan_;
    platform::Ref<RedBlackManager> game_;  // the overlay the calls below were made on
    int callsOnThisWin_ = 0;
    int callsMade_ = 0;
};

class LottoStrategy : public TableStrategy {
public:
    LottoStrategy(platform::Ref<BallsEngine> table, std::vector<int> picks)
        : table_(std::move(table)), picks_(std::move(picks)) {}
    // With --picks alone the numbers are picked and nothing is played.
    bool Active(int /*roundsLeft*/) const override { return !picks_.empty(); }
    bool Shown() const override;
    bool Busy() const override;
    BigWin* bigWin() const override;
    TopBar* topBar() const override;
    Between BetweenRounds(platform::Scene& scene, bool moreRounds) override;
    bool Accepts() const override;
    platform::Button* MainButton() const override;

private:
    platform::Ref<BallsEngine> table_;
    std::vector<int> picks_;
};

// Autoplay plays its own spins (and waits out its popups); the script only begins it.
class AutoplayStrategy : public TableStrategy {
public:
    AutoplayStrategy(platform::Ref<GameManager> table, platform::Ref<Autoplay> autoplay,
                     AutoplayLimits limits)
        : table_(std::move(table)), autoplay_(std::move(autoplay)), limits_(limits) {}
    bool Active(int roundsLeft) const override;
    bool Shown() const override;
    Between BetweenRounds(platform::Scene& scene, bool moreRounds) override;
    bool Accepts() const override { return false; }
    platform::Button* MainButton() const override { return nullptr; }

    // Begun as START would begin it (it may have stopped since).
    static bool Begun(const Autoplay& autoplay);

private:
    platform::Ref<GameManager> table_;
    platform::Ref<Autoplay> autoplay_;
    AutoplayLimits limits_;
};

}  // namespace app
