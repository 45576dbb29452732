// The keyboard's and the game controller's place on the screen: one focused button, moved in
// reading order (Tab) or towards a side (the arrows, a pad), and pressed as a tap would press
// it. Only buttons a tap can reach now take the focus: shown, interactable, with something to
// do, and not covered, so a panel or popup drawn over the screen holds the focus until it
// closes. The ring shows from the first move until the next touch or click.
#pragma once

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/screen_rect.h"

namespace platform {

class GameObject;
class Scene;

enum class FocusStep { Next, Previous, Up, Down, Left, Right };

// A button that a tap can reach now and the point a tap reaches it at.
struct Focusable {
    GameObject* button = nullptr;
    PixelBox box;  // where a press hits it
    Vec2 tapAt;
};

// Every button a tap reaches now, in reading order: rows from the top down, each row from
// left to right (a button belongs to the row whose first button its middle lies beside).
std::vector<Focusable> FocusOrder(const Scene& scene);

class Focus {
public:
    // The pointer id of the taps a focused press makes; a real touch or click hides the ring.
    static constexpr int kPointerId = -7;

    // Moves the ring (showing it first, on the first button, when it was hidden).
    void Step(Scene& scene, FocusStep step);
    // A tap on the focused button; false when nothing is focused or it cannot be reached.
    bool Press(Scene& scene);
    // Once a frame: a focused button that was covered or taken away gives the ring to the
    // panel in front (the first of its buttons), and gets it back once that closes.
    void Update(const Scene& scene);
    void Hide() { shown_ = false; }

    bool shown() const { return shown_; }
    // The focused button while the ring shows, else null.
    GameObject* focused() const;
    // Where the ring is drawn: the focused button's press area, while a tap reaches it.
    std::optional<PixelBox> Ring(const Scene& scene) const;

private:
    void Take(GameObject* button);

    Ref<GameObject> current_;
    Ref<GameObject> beneath_;  // the focus before a panel covered it
    bool shown_ = false;
};

}  // namespace platform
