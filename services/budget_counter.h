// The menu's credits box: rolls to the budget each time the menu shows and whenever credits
// arrive from outside a round (a purchase, a video, a bonus).
#pragma once

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "table/top_bar_owner.h"

class BudgetCounter : public platform::Component, public TopBarOwner {
public:
    platform::Ref<platform::Text> budget;  // scene data

    // When the menu is shown again.
    void OnEnable() override { UpdateTopBar(); }
    void UpdateTopBar() override;
};
