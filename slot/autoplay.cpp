/*
 * Plays a run of spins, one step a frame. Begin fixes the limits and the starting budget; Update
 * then waits for the spin in progress, judges its win, checks the reasons to stop and starts the
 * next spin, with awaiting_ marking a spin that is still to be judged. Each way a run ends goes
 * through Stop, which keeps the reason and resets the button.
 */
#include "slot/autoplay.h"

#include "doubleup/card_game.h"
#include "platform/log.h"
#include "platform/screen_rect.h"
#include "profile/user.h"
#include "slot/game_manager.h"
#include "table/table_texts.h"

void Autoplay::Begin(const AutoplayLimits& limits) {
    // A call during a run is ignored, so the limits and counts of a run can't change midway.
    if (running_ || !gameManager || limits.spins <= 0) return;
    limits_ = limits;
    running_ = true;
    awaiting_ = false;
    left_ = limits.spins;
    played_ = 0;
    popupShown_ = 0;
    stopReason_.clear();
    if (note) note->gameObject().SetActive(false);
    startBudget_ = User::GetInstance().Budget();
    platform::Log("autoplay: ", limits.spins, " spins; stop at a win of ",
                  limits.stopWinMultiple > 0 ? std::to_string(limits.stopWinMultiple) + "x"
                                             : std::string("(off)"),
                  " the bet, at a loss of ",
                  limits.stopLossMultiple > 0 ? std::to_string(limits.stopLossMultiple) + "x"
                                              : std::string("(off)"),
                  " the bet");
    ShowLabel();
}

void Autoplay::Stop(std::string_view reason) {
    if (!running_) return;
    running_ = false;
    awaiting_ = false;
    stopReason_ = std::string(reason);
    platform::Log("autoplay: stopped after ", played_, " spins: ", reason);
    ShowLabel();
}

void Autoplay::StopAtLimit(std::string_view reason, platform::Words line) {
    Stop(reason);
    if (!note) return;
    note->Say(std::move(line));
    note->gameObject().SetActive(true);
}

// Stop does nothing when no run is on, but the note of an earlier run is hidden either way.
void Autoplay::OnDisable() {
    Stop("the table was left");
    if (note) note->gameObject().SetActive(false);
}

void Autoplay::ShowLabel() {
    if (!buttonLabel) return;
    buttonLabel->Say(
        [running = running_, left = left_] { return table_texts::AutoButton(running, left); });
    // Two lines while it runs: STOP over the count.
    buttonLabel->fontSize = running_ ? kRunningLabelSize : kLabelSize;
}

// Needs gameManager to be set, which Update checks first. Once the popup has had its time it is
// closed, and the same call goes on to test SPIN.
bool Autoplay::Covered() {
    GameManager& table = *gameManager;
    const platform::GameObject* popup = table.topBar ? table.topBar->level_up_popup.get() : nullptr;
    if (popup != nullptr && popup->activeSelf()) {
        popupShown_ += time().deltaTime;
        if (popupShown_ < kPopupSeconds) return true;
        table.ClosePopUp();
    }
    popupShown_ = 0;
    // Whatever lies over SPIN (a big win, the help page, the hourly reminder) pauses autoplay
    // as it would stop a player's finger.
    if (!table.spinButton) return false;
    const platform::GameObject& spin = table.spinButton->gameObject();
    // Covered unless a press at the centre of SPIN would land on SPIN itself.
    return platform::HitTest(scene(), platform::ScreenRectOf(spin).center) != &spin;
}

void Autoplay::Update() {
    if (!running_) {
        // The note stays until the player spins again.
        if (note && note->gameObject().activeSelf() && GameManager::isSpinning)
            note->gameObject().SetActive(false);
        return;
    }
    if (!gameManager) {
        Stop("the table is gone");
        return;
    }
    GameManager& table = *gameManager;
    if (awaiting_) {
        if (GameManager::isSpinning) return;
        awaiting_ = false;
        const std::int64_t win = table.lastSlotResult.LineCredits();
        // With a limit of 10 and a stake of 50, a win of 500 stops the run and 499 doesn't. This
        // comes before the check of the spins left, so the last spin can still stop the run by its
        // win.
        if (limits_.stopWinMultiple > 0 && win >= limits_.stopWinMultiple * stake_) {
            StopAtLimit("a win of " + std::to_string(win) + " is at least " +
                            std::to_string(limits_.stopWinMultiple) + " times the bet",
                        [multiple = limits_.stopWinMultiple] {
                            return table_texts::AutoplayStoppedAtWin(multiple);
                        });
            return;
        }
    }
    if (table.cardGame && table.cardGame->IsOpen()) {
        Stop("the gamble was opened");
        return;
    }
    if (left_ <= 0) {
        Stop("all " + std::to_string(limits_.spins) + " spins played");
        return;
    }
    // Covered comes last so that its popup clock runs only while no spin is turning and
    // waitLinesToShow is 0.
    if (GameManager::isSpinning || table.waitLinesToShow != 0 || Covered()) return;
    User& user = User::GetInstance();
    const std::int64_t bet = user.CurrentBet();
    const std::int64_t budget = user.Budget();
    if (budget < bet) {
        Stop("the budget is below the bet");
        return;
    }
    // Measured in the current bet, not the one at the start: from a budget of 10000, with a limit
    // of 50 and a bet of 100, the run stops at 5000 or below.
    if (limits_.stopLossMultiple > 0 && startBudget_ - budget >= limits_.stopLossMultiple * bet) {
        StopAtLimit("the budget fell by " + std::to_string(startBudget_ - budget) + ", at least " +
                        std::to_string(limits_.stopLossMultiple) + " times the bet",
                    [multiple = limits_.stopLossMultiple] {
                        return table_texts::AutoplayStoppedAtLoss(multiple);
                    });
        return;
    }
    if (!table.AcceptsSpin()) {
        Stop("the table takes no spin now");
        return;
    }
    table.Spin();
    // If no spin started, nothing is counted and the next frame tries again.
    if (!GameManager::isSpinning) return;
    stake_ = table.LastStake();
    awaiting_ = true;
    --left_;
    ++played_;
    ShowLabel();
}
