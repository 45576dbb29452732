// Small builders for the slot screen's scene objects: a positioned node, a picture, a label,
// a button. Positions are design-canvas units (1920 x 1080, y up) relative to the parent.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/layout.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace table_ui {

inline constexpr platform::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kCaption{0.80f, 0.86f, 1.0f, 1.0f};
inline constexpr platform::Color kShade{0.0f, 0.0f, 0.0f, 0.65f};
inline constexpr platform::Color kWarning{1.0f, 0.62f, 0.45f, 1.0f};

// The font size of captions and small labels in the phone layout: 11.5 pixels on a phone 390
// points high, where the canvas shows the 1080 design units at 0.36.
inline constexpr int kPhoneCaption = 32;

platform::GameObject& Node(platform::Scene& scene, platform::GameObject& parent, std::string name,
                           platform::Vec2 position, platform::Vec2 size = {});

// A node showing the picture at `sprite` (empty path: the node's colour alone).
platform::Image& Picture(platform::Scene& scene, platform::GameObject& parent, std::string name,
                         std::string_view sprite, platform::Vec2 position, platform::Vec2 size,
                         platform::Color color = kWhite);

platform::Text& Label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                      std::string text, platform::Vec2 position, platform::Vec2 size, int fontSize,
                      platform::Color color = kWhite, bool bold = true,
                      platform::Text::Align alignment = platform::Text::Align::Center);

// A label whose words follow the spoken language: Label(..., i18n::Live("SPIN"), ...).
platform::Text& Label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                      platform::Words words, platform::Vec2 position, platform::Vec2 size,
                      int fontSize, platform::Color color = kWhite, bool bold = true,
                      platform::Text::Align alignment = platform::Text::Align::Center);

// A dim over the whole window, whatever its shape: the backdrop of a modal page or popup.
platform::Image& Shade(platform::Scene& scene, platform::GameObject& parent,
                       std::string name = "Shade");

// A picture that can be pressed; `onClick` (if given) runs on a click.
platform::Button& PictureButton(platform::Scene& scene, platform::GameObject& parent,
                                std::string name, std::string_view sprite, platform::Vec2 position,
                                platform::Vec2 size, std::function<void()> onClick = {});

}  // namespace table_ui
