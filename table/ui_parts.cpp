/*
 * Makes the basic scene objects from which the tables' screens are put together. Each maker builds
 * on a simpler one: Node creates and places the object, Picture and Label add a component to it,
 * and Shade and PictureButton extend Picture. The returned references let callers adjust what the
 * parameters do not cover, such as anchors or shrinkToFit.
 */
#include "table/ui_parts.h"

#include <utility>

namespace table_ui {

platform::GameObject& Node(platform::Scene& scene, platform::GameObject& parent, std::string name,
                           platform::Vec2 position, platform::Vec2 size) {
    platform::GameObject& node = scene.CreateObject(std::move(name), &parent);
    // The position is relative to the parent, and z is 0 for every node made here.
    node.localPosition = {position.x, position.y, 0};
    node.size = size;
    return node;
}

platform::Image& Picture(platform::Scene& scene, platform::GameObject& parent, std::string name,
                         std::string_view sprite, platform::Vec2 position, platform::Vec2 size,
                         platform::Color color) {
    platform::GameObject& node = Node(scene, parent, std::move(name), position, size);
    auto& image = node.AddComponent<platform::Image>();
    // An empty name leaves the image without a sprite, as Shade does for its plain colour.
    if (!sprite.empty()) image.sprite = scene.resources().LoadSprite(sprite);
    image.color = color;
    return image;
}

platform::Image& Shade(platform::Scene& scene, platform::GameObject& parent, std::string name) {
    platform::Image& shade =
        Picture(scene, parent, std::move(name), "", {0, 0}, {1920, 1080}, kShade);
    // The anchor makes the shade cover windows of other shapes than the 1920 by 1080 given above.
    shade.gameObject().anchor = platform::Anchor::Cover();
    return shade;
}

platform::Text& Label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                      std::string text, platform::Vec2 position, platform::Vec2 size, int fontSize,
                      platform::Color color, bool bold, platform::Text::Align alignment) {
    platform::GameObject& node = Node(scene, parent, std::move(name), position, size);
    auto& label = node.AddComponent<platform::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = alignment;
    return label;
}

platform::Text& Label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                      platform::Words words, platform::Vec2 position, platform::Vec2 size,
                      int fontSize, platform::Color color, bool bold,
                      platform::Text::Align alignment) {
    // The explicit std::string selects the fixed-text overload; passing the words on would call
    // this function again. The text stays empty until Say supplies it.
    platform::Text& label = Label(scene, parent, std::move(name), std::string(), position, size,
                                  fontSize, color, bold, alignment);
    label.Say(std::move(words));
    return label;
}

platform::Button& PictureButton(platform::Scene& scene, platform::GameObject& parent,
                                std::string name, std::string_view sprite, platform::Vec2 position,
                                platform::Vec2 size, std::function<void()> onClick) {
    platform::Image& image = Picture(scene, parent, std::move(name), sprite, position, size);
    // The button sits on the picture's own node, so moving, sizing or hiding that object affects
    // both.
    auto& button = image.gameObject().AddComponent<platform::Button>();
    // An empty callback is not registered; listeners can still be added later, as AddClick does
    // for the click sound.
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

}  // namespace table_ui
