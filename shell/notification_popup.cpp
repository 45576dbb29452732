#include "shell/notification_popup.h"

#include "platform/ui.h"
#include "table/table_parts.h"
#include "table/ui_parts.h"

namespace shell {

namespace {
constexpr platform::Vec3 kSmall{0.1f, 0.1f, 0.1f};
constexpr float kGrowth = 1.5f;
}  // namespace

void RegisterNotificationTemplate(platform::Scene& scene) {
    scene.RegisterPrefab(
        kNotificationTemplate, [](platform::Scene & s, platform::GameObject * parent) -> auto& {
            using namespace table_ui;
            platform::GameObject& popup = s.CreateObject("Notification", parent);
            popup.size = {1920, 1080};
            popup.anchor = platform::Anchor::Cover();
            // The root is the shade: drawn under the window, it keeps presses off the screen.
            popup.AddComponent<platform::Image>().color = kShade;
            platform::GameObject& window =
                Picture(s, popup, "Window", "Images/UI/popup", {0, 0}, {800, 500}).gameObject();
            window.localScale = kSmall;
            AddShrink(window, kSmall, {1, 1, 1}, kGrowth, true);
            Label(s, window, "Title", "GOOD NEWS!", {0, 188}, {700, 80}, 56, kGold);
            auto& text = Label(s, window, "TextShow", "", {0, 10}, {700, 220}, 40);
            text.bold = false;
            text.wrap = true;  // a message longer than the window goes on in a second line
            platform::Ref<platform::GameObject> self(&popup);
            PictureButton(s, window, "NotificationClose", "Images/UI/button_close", {355, 205},
                          {90, 90}, [self, &s] {
                              if (self) s.Destroy(*self);
                          });
            return popup;
        });
}

}  // namespace shell
