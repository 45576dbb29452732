/*
 * Refreshes budget displays through their shared interface, whatever screen owns them.
 */
#include "table/top_bar_owner.h"

void RefreshTopBars(platform::Scene& scene) {
    for (TopBarOwner* owner : scene.FindObjectsOfType<TopBarOwner>())
        owner->UpdateTopBar();
}
