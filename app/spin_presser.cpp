/*
 * Advances a scripted slot session by at most one action a frame: skip a big win, close a popup,
 * or tap spin. Any check that fails returns and leaves the rest to a later frame, so the order of
 * the checks decides what is dealt with first.
 */
#include "app/spin_presser.h"

#include "platform/pointer.h"
#include "platform/screen_rect.h"
#include "profile/user.h"
#include "slot/game_manager.h"
#include "table/big_win.h"

namespace app {

void TapObject(platform::Scene& scene, const platform::GameObject& object) {
    const platform::Vec2 at = platform::ScreenRectOf(object).center;
    scene.InjectPointer({platform::PointerEvent::Type::Down, at, 0});
    scene.InjectPointer({platform::PointerEvent::Type::Up, at, 0});
}

bool Reachable(const platform::Scene& scene, const platform::GameObject& button) {
    // Compares identity, so a hit on another object, even a child of the button, counts as
    // covered.
    return platform::HitTest(scene, platform::ScreenRectOf(button).center) == &button;
}

void SpinPresser::BeforeFrame(platform::Scene& scene, GameManager* table) {
    if (left_ <= 0 || table == nullptr || !table->spinButton) return;
    // A player cannot tap before the table has drawn its first face.
    if (!table->gameObject().activeInHierarchy() || !table->generatedRandomSteady ||
        GameManager::isSpinning || table->waitLinesToShow != 0) {
        return;
    }
    if (table->bigWin && table->bigWin->Showing()) {
        table->bigWin->Skip();  // what a tap on it does
        return;
    }
    if (table->level_up_popup && table->level_up_popup->activeInHierarchy()) {
        table->ClosePopUp();  // what its close button does
        return;
    }
    if (!table->AcceptsSpin()) {
        User& user = User::GetInstance();
        // Worked out anew at each refusal, so one with enough budget sets it back to false.
        outOfCredits_ = user.Budget() < user.CurrentBet();
        return;
    }
    const platform::GameObject& button = table->spinButton->gameObject();
    if (!Reachable(scene, button)) return;
    TapObject(scene, button);
    // Reached only after a tap was sent; waiting costs no press.
    --left_;
}

}  // namespace app
