// The window as screens lay themselves out in it: its layout class (a phone, or anything
// larger), the device's safe area, anchors that tie an object to the window's edges instead of
// its parent's centre, and the phone look of an object. Design units and the canvas scale rule
// stay as they are: an anchored object is placed in the same units, only counted from an edge.
#pragma once

#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace platform {

class GameObject;

// Pixels along each edge of the window that the device may hide (a notch, rounded corners).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

// Phone: the window's short side is under 600 points (CSS pixels on a page). There every
// button takes presses over at least 44 x 44 points, and screens lay out their texts at least
// 11 points high.
enum class LayoutClass { Regular, Phone };

inline constexpr float kPhoneShortSidePoints = 600;
inline constexpr float kMinTouchPoints = 44;
inline constexpr float kMinTextPoints = 11;

LayoutClass LayoutClassFor(Vec2 screenPixels, float pixelsPerPoint);

// Ties an object to the window as a UI toolkit's anchors do. `min` and `max` are points of the
// window as fractions of its width and height from the bottom-left corner (y up, as design
// units are). Along an axis where they are equal, the object's localPosition counts from that
// point; where they differ the object spans them, its size along that axis (in its own units)
// added to the span (0: exactly the span; -20: 10 short at either end). `cover` instead grows
// the object's size, keeping its shape, until it covers the window: a background, cropped by
// the window's edges. With `safeArea` the window is the part inside the device's insets, where
// buttons belong; a bar's picture spans the whole. An axis that is not `horizontal` or
// `vertical` stays as the parent places it.
struct Anchor {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    bool cover = false;
    bool safeArea = false;
    bool horizontal = true;
    bool vertical = true;

    // At a point of the window, inside the safe area (see the points below).
    static constexpr Anchor At(Vec2 point) { return {point, point, false, true}; }
    // Across the whole window's width, at a height (0 bottom, 0.5 middle, 1 top).
    static constexpr Anchor Across(float height) { return {{0, height}, {1, height}}; }
    // Across the whole window's width, at the height the parent gives it.
    static constexpr Anchor Wide() { return {{0, 0.5f}, {1, 0.5f}, false, false, true, false}; }
    // Over the whole window.
    static constexpr Anchor Fill() { return {{0, 0}, {1, 1}}; }
    static constexpr Anchor Cover() { return {{0.5f, 0.5f}, {0.5f, 0.5f}, true}; }
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

// Points of the window for Anchor::At.
namespace window {
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace window

// The object as the phone layout shows it. Each field set in the look replaces the object's
// own while the scene's layout class is Phone; the object's own values, as they stood when this
// was added, come back when the class is Regular again. The scene applies it when the class
// changes (a window resized), and Awake applies the class of the moment: add it last, after the
// object's own values are set.
class PhoneLayout : public Component {
public:
    // Set only what differs: OnPhone(label, {.fontSize = 32}).
    struct Look {
        std::optional<Vec2> position = {};
        std::optional<Vec2> size = {};
        std::optional<Vec3> scale = {};
        std::optional<int> fontSize = {};  // of the object's Text
        std::optional<std::string> text = {};
        Words words = {};  // what the Text says on a phone, in the spoken language
        std::optional<Anchor> anchor = {};
    };

    explicit PhoneLayout(Look phone) : phone_(std::move(phone)) {}

    void Awake() override;
    void Apply(LayoutClass layout);

private:
    struct Own {
        Look look;
        std::optional<Anchor> anchor;  // the object's anchor, none included
    };

    Look phone_;
    Own own_;
    std::optional<LayoutClass> applied_;
};

// Gives `object` its phone look (see PhoneLayout); add it after the object's own values.
PhoneLayout& OnPhone(GameObject& object, PhoneLayout::Look phone);

}  // namespace platform
