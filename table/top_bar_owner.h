// A screen that shows the budget. Credits that arrive from outside a round (a purchase, a
// rewarded video, a bonus) refresh every open one, whichever table or menu that is.
#pragma once

#include "platform/scene.h"

class TopBarOwner {
public:
    TopBarOwner() = default;
    TopBarOwner(const TopBarOwner&) = delete;
    TopBarOwner& operator=(const TopBarOwner&) = delete;
    // Roll the shown budget (and level) to the profile's values.
    virtual void UpdateTopBar() = 0;

protected:
    ~TopBarOwner() = default;
};

// Refreshes every active, enabled component of the scene that is a TopBarOwner.
void RefreshTopBars(platform::Scene& scene);
