// The panels the local services show in place of a real service's own screens: a shade that
// keeps presses off the game, a window with a title, a message and a row of buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace local_services {

struct PanelButton {
    std::string name;
    std::string sprite;
    std::function<void()> onClick;
};

struct Panel {
    platform::GameObject* root = nullptr;
    platform::GameObject* window = nullptr;
    platform::Text* message = nullptr;
};

Panel BuildPanel(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                 platform::Words title, platform::Words message,
                 const std::vector<PanelButton>& buttons, platform::Vec2 size = {900, 520});

}  // namespace local_services
