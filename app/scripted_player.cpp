/*
 * Plays a set number of rounds by injecting taps on the table's own buttons. Each BeforeFrame call
 * takes at most one step and returns, leaving the next call to look at the scene afresh. Whatever
 * stands in the way is dealt with first, from the reminder panel to a big win or level-up popup,
 * and only then is a round started. Nothing happens until Play has supplied a strategy.
 */
#include "app/scripted_player.h"

#include <utility>

#include "platform/log.h"
#include "platform/pointer.h"
#include "platform/screen_rect.h"
#include "profile/user.h"
#include "shell/session_reminder.h"
#include "table/big_win.h"
#include "table/top_bar.h"

namespace app {

// Aims at the same centre point that Reachable tests, so a tap made after that check lands on the
// object.
void TapObject(platform::Scene& scene, const platform::GameObject& object) {
    const platform::Vec2 at = platform::ScreenRectOf(object).center;
    scene.InjectPointer({platform::PointerEvent::Type::Down, at, 0});
    scene.InjectPointer({platform::PointerEvent::Type::Up, at, 0});
}

// The topmost hit must be this very object; a panel covering its centre makes it unreachable.
bool Reachable(const platform::Scene& scene, const platform::GameObject& button) {
    return platform::HitTest(scene, platform::ScreenRectOf(button).center) == &button;
}

bool Takes(const platform::Scene& scene, const platform::Button* button) {
    return button != nullptr && button->interactable && button->gameObject().activeInHierarchy() &&
           Reachable(scene, button->gameObject());
}

void ScriptedPlayer::Play(std::unique_ptr<TableStrategy> strategy, int rounds) {
    strategy_ = std::move(strategy);
    left_ = rounds;
    outOfCredits_ = false;
}

// Keeps a plain pointer, so the panel must outlive its use here.
void ScriptedPlayer::WatchReminder(platform::GameObject& panel) {
    reminder_ = &panel;
    continueButton_ = panel.FindChild(kContinueButtonName);
}

bool ScriptedPlayer::AnswerReminder(platform::Scene& scene) {
    if (!reminder_ || !reminder_->activeInHierarchy()) return false;
    // The panel covers the table: nothing else is tapped until it has gone.
    if (continueButton_ && Reachable(scene, *continueButton_)) {
        TapObject(scene, *continueButton_);
        ++continues_;
        platform::Log("casino: the scripted run tapped CONTINUE on the hourly session panel");
    }
    // True even when the button could not be tapped, so the caller waits while the panel is up.
    return true;
}

void ScriptedPlayer::BeforeFrame(platform::Scene& scene) {
    if (!strategy_ || !strategy_->Active(left_)) return;
    if (AnswerReminder(scene)) return;
    TableStrategy& table = *strategy_;
    if (!table.Shown() || table.Busy()) return;
    if (BigWin* win = table.bigWin(); win != nullptr && win->Showing()) {
        // What a tap on it does; the last round's is left to be seen.
        if (left_ > 0) win->Skip();
        return;
    }
    if (TopBar* bar = table.topBar()) {
        if (bar->level_up_popup && bar->level_up_popup->activeInHierarchy()) {
            bar->ClosePopUp();  // what its close button does
            return;
        }
    }
    switch (table.BetweenRounds(scene, left_ > 0)) {
        case TableStrategy::Between::StartedRound:
            --left_;
            return;
        case TableStrategy::Between::Handled:
            return;
        case TableStrategy::Between::Nothing:
            break;
    }
    if (left_ <= 0) return;
    if (!table.Accepts()) {
        if (table.Ready()) {
            User& user = User::GetInstance();
            // A budget of 5 against a bet of 10 sets this; an affordable bet clears it again.
            outOfCredits_ = user.Budget() < user.CurrentBet();
        }
        return;
    }
    platform::Button* button = table.MainButton();
    if (!Takes(scene, button)) return;
    TapObject(scene, button->gameObject());
    // Counted at the tap, not when the round settles.
    --left_;
}

}  // namespace app
