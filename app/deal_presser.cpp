#include "app/deal_presser.h"

#include "app/spin_presser.h"
#include "doubleup/red_black_manager.h"
#include "poker/poker_game_manager.h"
#include "profile/user.h"

namespace app {

void DealPresser::BeforeFrame(platform::Scene& scene, PokerGameManager* table) {
    if (table == nullptr || !table->gameObject().activeInHierarchy()) return;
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
    const platform::GameObject& button = table->dealButton->gameObject();
    if (!Reachable(scene, button)) return;
    TapObject(scene, button);
    --left_;
}

void DealPresser::PlayDoubleUp(platform::Scene& scene, RedBlackManager& game) {
    if (!game.canClick) return;  // closing after a wrong call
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
        if (button == nullptr || !Reachable(scene, button->gameObject())) return;
        ++callsOnThisWin_;
        ++callsMade_;
    }
    if (button == nullptr || !Reachable(scene, button->gameObject())) return;
    TapObject(scene, button->gameObject());
}

}  // namespace app
