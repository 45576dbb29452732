// The menu's credits box: shows the budget at once each time the menu shows, and rolls to it
// whenever credits arrive from outside a round (a purchase, a video, a bonus).
#pragma once

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "table/top_bar_owner.h"

class BudgetCounter : public platform::Component, public TopBarOwner {
public:
    platform::Ref<platform::Text> budget;  // scene data

    // When the menu is shown again.
    void OnEnable() override { Show(); }
    void UpdateTopBar() override;
    // The budget, at once.
    void Show();
};
