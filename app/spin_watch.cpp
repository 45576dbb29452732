#include "app/spin_watch.h"

#include "platform/log.h"
#include "profile/user.h"
#include "slot/game_manager.h"

namespace app {

void SpinWatch::AfterFrame(const GameManager* table) {
    const bool landed = wasSpinning_ && !GameManager::isSpinning;
    wasSpinning_ = GameManager::isSpinning;
    if (landed) platform::Log("spin: landed; budget ", User::GetInstance().Budget());
    if (table == nullptr) return;
    // Counted, not read off the spinning flag: autoplay starts a spin in the very frame the
    // last one lands.
    if (table->SpinsStarted() > started_) {
        started_ = table->SpinsStarted();
        ++spinsSeen_;
        User& user = User::GetInstance();
        platform::Log("spin: stake ", user.CurrentBet(), " won ",
                      table->lastSlotResult.LineCredits());
        if (user.LevelUp()) platform::Log("level-up: reward ", user.AmountLevel());
    }
}

}  // namespace app
