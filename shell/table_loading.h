// The panel a table shows while its pictures and sounds are still on their way (a page loads
// them while the menu shows): a bar of how far they have come, over the menu. The table opens
// by itself once they are in; a tap beside the panel, or Escape, stays in the menu.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MainMenuManager;

class TableLoading : public platform::Component {
public:
    // How much of a game's files is in, 0 to 1; empty when they are there from the start.
    using Arrived = std::function<float()>;

    // Scene data.
    platform::Ref<MainMenuManager> menu;
    platform::Ref<platform::GameObject> bar;  // its width shows the share arrived
    platform::Ref<platform::Text> title;
    float barWidth = 0;
    std::vector<Arrived> arrived;    // per game, in menu order
    std::vector<std::string> names;  // per game, for the title and the log

    std::int32_t waitingFor = -1;  // the game to open, -1 for none

    // Whether game `gameId` can open now.
    bool Ready(std::int32_t gameId) const;
    // Shows the panel until the files of `gameId` are in, then opens it.
    void Wait(std::int32_t gameId);
    // Stays in the menu.
    void Cancel();
    bool Waiting() const { return waitingFor >= 0; }

    void Update() override;

private:
    float ShareOf(std::int32_t gameId) const;
    void ShowShare(float share);
};
