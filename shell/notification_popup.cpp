#include "shell/notification_popup.h"

#include "i18n/texts.h"
#include "platform/ui.h"
#include "table/table_parts.h"
#include "table/table_texts.h"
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
            Label(s, window, "Title", i18n::Live("GOOD NEWS!"), {0, 188}, {700, 80}, 56, kGold);
            auto& text = Label(s, window, "TextShow", "", {0, 10}, {700, 220}, 40);
            text.bold = false;
            text.wrap = true;  // a message longer than the window goes on in a second line
            platform::Ref<platform::GameObject> self(&popup);
            const auto close = [self, &s] {
                if (self) s.Destroy(*self);
            };
            PictureButton(s, window, "NotificationClose", "Images/UI/button_close", {355, 205},
                          {90, 90}, close);
            // What the popup asks of the player (COLLECT a reward, OK): it closes the popup too.
            platform::Button& answer =
                PictureButton(s, window, kNotificationButtonName, "Images/UI/button_wide_green",
                              {0, -172}, {300, 100}, close);
            Label(
                s, answer.gameObject(), "Label", [] { return table_texts::Ok(); }, {0, 2},
                {270, 60}, 40);
            return popup;
        });
}

}  // namespace shell
