/*
 * Lays out a service window under a full-screen shade and returns its root, window and message
 * text. The caller may then move the message or add widgets to the window, and takes the whole
 * panel down by destroying the root.
 */
#include "services/local/service_panel.h"

#include "table/ui_parts.h"

namespace local_services {

Panel BuildPanel(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                 platform::Words title, platform::Words message,
                 const std::vector<PanelButton>& buttons, platform::Vec2 size) {
    using namespace table_ui;
    Panel panel;
    platform::GameObject& root = Node(scene, parent, name, {0, 0}, {1920, 1080});
    root.AddComponent<platform::Image>().color = kShade;
    root.anchor = platform::Anchor::Cover();
    panel.root = &root;
    platform::GameObject& window =
        Picture(scene, root, "Window", "Images/UI/popup", {0, 0}, size).gameObject();
    panel.window = &window;
    Label(scene, window, "Title", std::move(title), {0, size.y / 2 - 62}, {size.x - 100, 80}, 52,
          kGold);
    panel.message = &Label(scene, window, "Message", std::move(message), {0, 20},
                           {size.x - 100, 200}, 38, kWhite, false);
    const float spacing = 280.0f;
    // Centres the row on the window: three buttons land on -280, 0 and 280, two on -140 and 140.
    // With no buttons the loop places nothing.
    float x = -spacing * (static_cast<float>(buttons.size()) - 1.0f) / 2.0f;
    for (const PanelButton& button : buttons) {
        PictureButton(scene, window, button.name, button.sprite, {x, -size.y / 2 + 90}, {240, 110},
                      button.onClick);
        x += spacing;
    }
    return panel;
}

}  // namespace local_services
