// Hold-to-repeat for the spin button: held for more than half a second, it starts a new
// spin on every frame the table is ready. A plain press is the button's ordinary click.
#pragma once

#include "platform/ref.h"
#include "platform/scene.h"

class GameManager;

class autospin : public platform::Component {
public:
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void Update() override;
    // A release while the table is hidden never arrives: hiding it ends the hold.
    void OnDisable() override;

    // The button's click: one spin (or early stop), unless this press already repeated
    // spins, so that letting go lets the last spin land normally.
    void Click();

    platform::Ref<GameManager> gameManager;  // scene data
    bool heldDown = false;
    float timerHold = 0;

private:
    bool repeated_ = false;  // this press has started spins by holding
};
