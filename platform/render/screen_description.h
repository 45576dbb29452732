// What is on the screen, as data a check can read instead of pixels: every visible text with
// its font size and where its lines are drawn, and every visible button, in window pixels from
// the top left, measured by the renderer that draws the frame.
//
// Visible means drawn this frame: the object is active up its whole chain and not being
// destroyed (it is on the draw list), the component is enabled, a text is not empty and not
// fully transparent, and what it covers is not entirely clipped away (by the window or a
// clipping ancestor). Something covered by a panel drawn over it still counts:
// occlusion is not worked out.
//
// A text's rectangle is the extent of its rendered lines (the widest line by the lines' height,
// ascent to descent), placed as the renderer places it: aligned inside its object's rectangle
// and centred on its height, after any shrink to fit. It is not clipped, so a text that runs out
// of its clip shows by how much. A button's rectangle is the area a press hits: its object's,
// grown to the least touch size of a phone layout (TouchRect).
// Both are upright boxes; a turned object gives the box around it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/screen_rect.h"

namespace platform {

class GameObject;
class Scene;
class SceneRenderer;

// x, y: the top-left corner; w, h: the size; window pixels, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    static PixelRect Of(const PixelBox& box) {
        return {box.left, box.top, box.right - box.left, box.bottom - box.top};
    }
};

struct TextOnScreen {
    std::string name;  // the object's name
    std::string text;
    float fontPx = 0;  // font size in window pixels, as drawn
    PixelRect rect;
    Color color;                         // the text's colour, alpha included
    const GameObject* object = nullptr;  // valid while the scene stands as it was described
};

struct ButtonOnScreen {
    std::string name;
    PixelRect rect;
    bool interactable = false;
    const GameObject* object = nullptr;
};

// In drawing order, back to front.
struct ScreenDescription {
    std::vector<TextOnScreen> texts;
    std::vector<ButtonOnScreen> buttons;

    // The first (back-most) one of that name or showing that text; null when none is visible.
    const TextOnScreen* FindText(std::string_view name) const {
        return First(texts, [name](const TextOnScreen& t) { return t.name == name; });
    }
    const TextOnScreen* FindTextShowing(std::string_view text) const {
        return First(texts, [text](const TextOnScreen& t) { return t.text == text; });
    }
    const ButtonOnScreen* FindButton(std::string_view name) const {
        return First(buttons, [name](const ButtonOnScreen& b) { return b.name == name; });
    }

private:
    template <typename T, typename Wanted>
    static const T* First(const std::vector<T>& all, Wanted wanted) {
        for (const T& one : all) {
            if (wanted(one)) return &one;
        }
        return nullptr;
    }
};

// The scene as `renderer` would draw it now.
ScreenDescription DescribeScreen(const Scene& scene, SceneRenderer& renderer);

// {"texts": [{"name", "text", "font_px", "rect": [x, y, w, h], "color"}],
//  "buttons": [{"name", "rect": [x, y, w, h], "interactable"}]}: numbers to two decimals,
// colours as "#rrggbbaa", texts as UTF-8 (a byte that is no UTF-8 becomes U+FFFD).
std::string ToJson(const ScreenDescription& description);

// The colour as "#rrggbbaa", each channel from 0 to 255.
std::string ColorHex(Color color);

}  // namespace platform
