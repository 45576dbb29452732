// A key press or release as the drivers hand it to the app, which maps the keys it uses.
// Key names are SDL's ("Space", "Escape", "F11", "Return", "Tab", "Up", "A"); a game
// controller's buttons and stick arrive as the keys they stand for (platform/pad.h).
#pragma once

#include <functional>
#include <string>

namespace platform {

struct KeyEvent {
    std::string key;
    bool down = true;
    bool repeat = false;   // sent again while the key is held
    bool shift = false;    // a Shift key is held (Shift+Tab goes back)
    bool fromPad = false;  // a game controller's button or stick
};

using KeyHandler = std::function<void(const KeyEvent&)>;

}  // namespace platform
