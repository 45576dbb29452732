#include "app/spin_watch.h"

#include "platform/log.h"
#include "profile/user.h"
#include "slot/game_manager.h"

namespace app {

void SpinWatch::AfterFrame(const GameManager* table) {
    const bool spinning = GameManager::isSpinning;
    // A spin starts in the frame its press arrives and runs for well over a frame, so every
    // spin shows as one rise of the flag.
    if (spinning && !wasSpinning_ && table != nullptr) {
        ++spinsSeen_;
        User& user = User::GetInstance();
        platform::Log("spin: stake ", user.CurrentBet(), " won ",
                      table->lastSlotResult.LineCredits());
        if (user.LevelUp()) platform::Log("level-up: reward ", user.AmountLevel());
    }
    if (!spinning && wasSpinning_) {
        platform::Log("spin: landed; budget ", User::GetInstance().Budget());
    }
    wasSpinning_ = spinning;
}

}  // namespace app
