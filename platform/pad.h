// A game controller as the keys it stands for, the same on every driver: the pad's arrows and
// the left stick are the arrow keys, A is Return (press), B is Escape (back), the shoulder
// buttons are Tab and Shift+Tab. The SDL driver reads SDL's game controller events into
// PadEvents; the headless driver takes them injected.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_event.h"

namespace platform {

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    Up,
    Down,
    Left,
    Right,
    LeftShoulder,
    RightShoulder
};
enum class PadAxis { LeftX, LeftY };  // -1 (left, up) to 1 (right, down)

struct PadEvent {
    enum class Type { ButtonDown, ButtonUp, Axis };
    Type type = Type::ButtonDown;
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
};

// A button by its name in scripts and logs: "a", "b", "x", "y", "back", "start", "up", "down",
// "left", "right", "lb", "rb".
std::optional<PadButton> PadButtonNamed(std::string_view name);
// The left stick pushed all the way towards "up", "down", "left" or "right": its axis and value.
struct PadPush {
    PadAxis axis;
    float value;
};
std::optional<PadPush> PadStickNamed(std::string_view direction);

class PadKeys {
public:
    // The key presses and releases one pad event stands for (none for a button without a
    // key, or a stick that has not crossed into or out of a direction).
    std::vector<KeyEvent> Translate(const PadEvent& event);

private:
    // The stick's direction on each axis: -1, 0 or 1. A direction is taken past 0.5 and let
    // go below 0.3, so that a stick resting near the edge does not flicker.
    int stickX_ = 0;
    int stickY_ = 0;
};

}  // namespace platform
