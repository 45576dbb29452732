// The help panel: when it opens it shows the page of the screen the player is on (page 0 in
// the menu, page i + 1 in game i); when it closes every page is hidden.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ref.h"
#include "platform/scene.h"

class MainMenuManager;

class InfoPanel : public platform::Component {
public:
    // Scene data.
    platform::Ref<MainMenuManager> menu;
    std::vector<platform::Ref<platform::GameObject>> pages;

    std::int32_t currentIndex = -1;

    // When the panel's object is shown.
    void OnEnable() override;
    // When it is hidden.
    void OnDisable() override;
    // The panel's close button.
    void Quit();
};
