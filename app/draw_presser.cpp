#include "app/draw_presser.h"

#include <algorithm>

#include "app/spin_presser.h"
#include "lotto/balls_engine.h"
#include "profile/user.h"

namespace app {

namespace {

// Taps `button` when nothing covers it; true when it was tapped.
bool TapIfReachable(platform::Scene& scene, const platform::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return false;
    if (!Reachable(scene, button->gameObject())) return false;
    TapObject(scene, button->gameObject());
    return true;
}

}  // namespace

void DrawPresser::BeforeFrame(platform::Scene& scene, BallsEngine* table) {
    if (picks_.empty() || table == nullptr || !table->gameObject().activeInHierarchy() ||
        !table->lottoGame || table->Drawing()) {
        return;
    }
    if (table->level_up_popup && table->level_up_popup->activeInHierarchy()) {
        table->ClosePopUp();  // what its close button does
        return;
    }
    if (table->ShowingResult()) {
        if (left_ > 0) TapIfReachable(scene, table->replayButton.get());
        return;
    }
    const std::vector<std::int32_t>& picked = table->lottoGame->PickedBalls;
    // One tap a frame, as a finger would: first release a number not asked for, then pick the
    // missing ones in the order given.
    for (const std::int32_t number : picked) {
        if (std::find(picks_.begin(), picks_.end(), number) != picks_.end()) continue;
        if (const platform::GameObject* ball = table->GridBall(number))
            TapIfReachable(scene, ball->GetChild(0)->GetComponent<platform::Button>());
        return;
    }
    for (const int number : picks_) {
        if (std::find(picked.begin(), picked.end(), number) != picked.end()) continue;
        if (const platform::GameObject* ball = table->GridBall(number))
            TapIfReachable(scene, ball->GetChild(0)->GetComponent<platform::Button>());
        return;
    }
    if (left_ <= 0) return;  // --picks alone: the numbers are picked, nothing is played
    if (!table->AcceptsPlay()) {
        User& user = User::GetInstance();
        outOfCredits_ = user.Budget() < user.CurrentBet();
        return;
    }
    if (TapIfReachable(scene, table->playButton.get())) --left_;
}

}  // namespace app
