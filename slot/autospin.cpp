/*
 * Pointer events only set flags; Update does the timing and calls Spin, and Click checks repeated_
 * so that the release ending a hold adds no call of its own.
 */
#include "slot/autospin.h"

#include "slot/game_manager.h"

void autospin::OnPointerDown(const platform::PointerEvent&) {
    heldDown = true;
    repeated_ = false;
    GameManager::Log("slot table: SPIN held down (autospin while held)");
}

void autospin::OnPointerUp(const platform::PointerEvent&) {
    heldDown = false;
}

void autospin::Update() {
    if (!heldDown) {
        timerHold = 0;
        repeated_ = false;  // the release's click has been handled by now
        return;
    }
    timerHold += time().deltaTime;
    // Spin called during a running spin would stop it early, hence the isSpinning test.
    if (!GameManager::isSpinning && timerHold > 0.5f && gameManager) {
        gameManager->Spin();
        // Spin may refuse, for example when the bet exceeds the budget, so the flag is read again.
        if (GameManager::isSpinning) repeated_ = true;
    }
}

void autospin::OnDisable() {
    heldDown = false;
    timerHold = 0;
}

void autospin::Click() {
    if (repeated_) return;
    if (gameManager) gameManager->Spin();
}
