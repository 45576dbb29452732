// Checks over a screen description (platform/render/screen_description.h) that read the
// scene it was taken from: which panel a text sits on, and whether its lines stay inside it.
//
// A text's panel is the nearest of its object and that object's ancestors that is drawn as a
// backing (an enabled, not fully transparent Image: a picture, or a plain fill) and whose
// rectangle holds the rectangle the screen gave the text's object. A caption placed beside its
// button is so measured against what backs that spot, not against the button. Without such an
// object the panel is the window.
//
// Inside means inside the panel's inner area. For a framed panel (a picture smaller than the
// canvas area) that is the panel inset by 5 % of its width at either side and 5 % of its
// height at the top and the bottom, which keeps the lines clear of the frame and the inner rim
// of the panel pictures (3 to 4 % of their size); a plain fill and a screen's background have
// no frame, and their inner area is all of them that the window shows.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/render/screen_description.h"
#include "platform/scene.h"
#include "platform/screen_rect.h"
#include "platform/ui.h"

namespace screen_checks {

inline constexpr float kSideInset = 0.05f;
inline constexpr float kTopInset = 0.03f;

struct Panel {
    std::string name;           // the backing object's name, or "window"
    platform::PixelRect rect;   // where it is drawn
    platform::PixelRect inner;  // what its texts must keep to
};

inline bool Backs(const platform::GameObject& object) {
    const auto* image = object.GetComponent<platform::Image>();
    if (image == nullptr || !image->enabled() || image->color.a <= 0) return false;
    return image->sprite.valid() || image->sprite.path().empty();
}

inline bool Holds(const platform::PixelBox& outer, const platform::PixelBox& inner) {
    constexpr float kSlack = 0.5f;  // pixels lost to rounding in the transforms
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.top >= outer.top - kSlack && inner.bottom <= outer.bottom + kSlack;
}

// A picture smaller than the screen is a framed panel; a plain fill and a screen's
// background have no frame to keep clear of.
inline Panel PanelWith(std::string name, const platform::PixelBox& box, bool framed,
                       const platform::Scene& scene) {
    const platform::PixelRect rect =
        platform::PixelRect::Of(framed ? box : box.Intersect(platform::WindowArea(scene)));
    const float dx = framed ? rect.w * kSideInset : 0, dy = framed ? rect.h * kTopInset : 0;
    return {std::move(name), rect, {rect.x + dx, rect.y + dy, rect.w - 2 * dx, rect.h - 2 * dy}};
}

inline Panel PanelOf(const platform::TextOnScreen& text) {
    const platform::GameObject& object = *text.object;
    platform::PixelBox placed = platform::PixelBox::Around(platform::ScreenRectOf(object));
    if (placed.Empty()) {
        placed = {text.rect.x, text.rect.y, text.rect.right(), text.rect.bottom()};
    }
    for (const platform::GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (!Backs(*at)) continue;
        const platform::PixelBox box = platform::PixelBox::Around(platform::ScreenRectOf(*at));
        if (!Holds(box, placed)) continue;
        const bool framed = at->GetComponent<platform::Image>()->sprite.valid() &&
                            !Holds(box, platform::CanvasArea(object.scene()));
        return PanelWith(at->name(), box, framed, object.scene());
    }
    return PanelWith("window", platform::WindowArea(object.scene()), false, object.scene());
}

// One line for each text whose lines leave the inner area of its panel: what, where, by how
// much. Empty when every text fits.
inline std::vector<std::string> TextsOutsidePanels(const platform::ScreenDescription& screen) {
    std::vector<std::string> outside;
    for (const platform::TextOnScreen& text : screen.texts) {
        const Panel panel = PanelOf(text);
        const platform::PixelRect& in = panel.inner;
        const float left = in.x - text.rect.x, right = text.rect.right() - in.right();
        const float top = in.y - text.rect.y, bottom = text.rect.bottom() - in.bottom();
        const float worst = std::max(std::max(left, right), std::max(top, bottom));
        if (worst <= 0.5f) continue;
        const char* side = worst == left    ? "left"
                           : worst == right ? "right"
                           : worst == top   ? "top"
                                            : "bottom";
        outside.push_back(text.name + " \"" + text.text + "\" runs " +
                          std::to_string(static_cast<int>(worst + 0.5f)) + " px past the " + side +
                          " of the inner area of " + panel.name);
    }
    return outside;
}

// One line for each text drawn with a font under `textPx` and each interactable button that
// takes presses over less than `touchPx` on its shorter side. Empty when all are large enough.
inline std::vector<std::string> TooSmall(const platform::ScreenDescription& screen, float textPx,
                                         float touchPx) {
    constexpr float kRounding = 0.01f;
    std::vector<std::string> small;
    for (const platform::TextOnScreen& text : screen.texts) {
        if (text.fontPx + kRounding >= textPx) continue;
        small.push_back(text.name + " \"" + text.text + "\" is drawn at " +
                        std::to_string(text.fontPx) + " px");
    }
    for (const platform::ButtonOnScreen& button : screen.buttons) {
        const float shorter = std::min(button.rect.w, button.rect.h);
        if (!button.interactable || shorter + kRounding >= touchPx) continue;
        small.push_back(button.name + " takes presses over " + std::to_string(button.rect.w) +
                        " x " + std::to_string(button.rect.h) + " px");
    }
    return small;
}

}  // namespace screen_checks
