// A key press or release as the drivers hand it to the app, which maps the few keys it uses
// (Space, Escape, F11). Key names are SDL's ("Space", "Escape", "F11", "Return", "A").
#pragma once

#include <functional>
#include <string>

namespace platform {

struct KeyEvent {
    std::string key;
    bool down = true;
    bool repeat = false;  // sent again while the key is held
};

using KeyHandler = std::function<void(const KeyEvent&)>;

}  // namespace platform
