/*
 * Translates controller events into key events, and finds buttons and stick pushes by name. One
 * table serves both the button names and their keys. Buttons translate without any memory, while
 * the stick's last direction on each axis is kept in PadKeys, so a pad's events must pass in order
 * through the same object.
 */
#include "platform/pad.h"

#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr float kTake = 0.5f;
constexpr float kLetGo = 0.3f;

struct Named {
    std::string_view name;
    PadButton button;
    const char* key;  // null: no key
    bool shift;
};

constexpr Named kButtons[] = {
    {"a", PadButton::A, "Return", false},         {"b", PadButton::B, "Escape", false},
    {"x", PadButton::X, nullptr, false},          {"y", PadButton::Y, nullptr, false},
    {"back", PadButton::Back, nullptr, false},    {"start", PadButton::Start, nullptr, false},
    {"up", PadButton::Up, "Up", false},           {"down", PadButton::Down, "Down", false},
    {"left", PadButton::Left, "Left", false},     {"right", PadButton::Right, "Right", false},
    {"lb", PadButton::LeftShoulder, "Tab", true}, {"rb", PadButton::RightShoulder, "Tab", false},
};

// `key` must not be null, as it becomes a std::string; Translate skips such buttons first.
KeyEvent PadKey(const char* key, bool down, bool shift = false) {
    KeyEvent event;
    event.key = key;
    event.down = down;
    event.shift = shift;
    event.fromPad = true;
    return event;
}

// From rest, 0.4 gives 0; after 0.6 has given 1, 0.4 still gives 1 and 0.2 gives 0.
int Direction(int held, float value) {
    if (value >= kTake) return 1;
    if (value <= -kTake) return -1;
    if (std::fabs(value) < kLetGo) return 0;
    return held;  // between the two: as it was
}

}  // namespace

std::optional<PadButton> PadButtonNamed(std::string_view name) {
    for (const Named& named : kButtons) {
        if (named.name == name) return named.button;
    }
    return std::nullopt;
}

std::optional<PadPush> PadStickNamed(std::string_view direction) {
    if (direction == "up") return PadPush{PadAxis::LeftY, -1};
    if (direction == "down") return PadPush{PadAxis::LeftY, 1};
    if (direction == "left") return PadPush{PadAxis::LeftX, -1};
    if (direction == "right") return PadPush{PadAxis::LeftX, 1};
    return std::nullopt;
}

std::vector<KeyEvent> PadKeys::Translate(const PadEvent& event) {
    std::vector<KeyEvent> keys;
    if (event.type != PadEvent::Type::Axis) {
        for (const Named& named : kButtons) {
            if (named.button != event.button || named.key == nullptr) continue;
            keys.push_back(
                PadKey(named.key, event.type == PadEvent::Type::ButtonDown, named.shift));
        }
        return keys;
    }
    const bool across = event.axis == PadAxis::LeftX;
    int& held = across ? stickX_ : stickY_;
    const int now = Direction(held, event.value);
    // A stick held in one direction sends its press once, with no repeats.
    if (now == held) return keys;
    const auto name = [across](int direction) {
        return across ? (direction < 0 ? "Left" : "Right") : (direction < 0 ? "Up" : "Down");
    };
    // The old key is released before the new one is pressed: a jump from 1 to -1 across gives
    // Right up, then Left down. The checks against 0 matter, since name(0) would read as Right or
    // Down.
    if (held != 0) keys.push_back(PadKey(name(held), false));
    if (now != 0) keys.push_back(PadKey(name(now), true));
    held = now;
    return keys;
}

}  // namespace platform
