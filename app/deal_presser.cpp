#include "app/deal_presser.h"

#include "app/spin_presser.h"
#include "doubleup/red_black_manager.h"
#include "poker/poker_game_manager.h"
#include "profile/user.h"
#include "table/big_win.h"

namespace app {

namespace {

// A player's tap on `button` would do something now.
bool Takes(const platform::Scene& scene, const platform::Button* button) {
    return button != nullptr && button->interactable && Reachable(scene, button->gameObject());
}

}  // namespace

void DealPresser::BeforeFrame(platform::Scene& scene, PokerGameManager* table) {
    // Without scripted deals the player plays: nothing is tapped for them.
    if (plan_.deals <= 0 || table == nullptr || !table->gameObject().activeInHierarchy()) return;
    if (table->bigWin && table->bigWin->Showing()) {
        // Tapped away while more deals are to come; the last one's is left to be seen (its
        // double-up waits for it).
        if (left_ > 0) table->bigWin->Skip();
        return;
    }
    if (table->level_up_popup && table->level_up_popup->activeInHierarchy()) {
        table->ClosePopUp();  // what its close button does
        return;
    }
    if (RedBlackManager* game = table->redBlack()) {
        PlayDoubleUp(scene, *game);
        return;
    }
    if (left_ <= 0 || !table->dealButton) return;
    if (!table->AcceptsDeal()) {
        if (table->canFlip) {
            User& user = User::GetInstance();
            outOfCredits_ = user.Budget() < user.CurrentBet();
        }
        return;
    }
    if (!Takes(scene, table->dealButton.get())) return;
    TapObject(scene, table->dealButton->gameObject());
    --left_;
}

void DealPresser::PlayDoubleUp(platform::Scene& scene, RedBlackManager& game) {
    // Closing after a wrong call, or showing the card a right call revealed: like a player,
    // look at it for the second it stands before the next call or the collect.
    if (!game.canClick || !game.gameIsRunning) return;
    if (game_.get() != &game) {
        game_ = &game;
        callsOnThisWin_ = 0;
    }
    platform::Button* button = game.collectButton.get();
    if (plan_.call != DoubleCall::None && callsOnThisWin_ < plan_.doubles &&
        game.CanDoubleStake()) {
        const bool red = plan_.call == DoubleCall::Red ||
                         (plan_.call == DoubleCall::Alternate && callsMade_ % 2 == 0);
        button = red ? game.redButton.get() : game.blackButton.get();
        if (!Takes(scene, button)) return;
        ++callsOnThisWin_;
        ++callsMade_;
    }
    if (!Takes(scene, button)) return;
    TapObject(scene, button->gameObject());
}

}  // namespace app
