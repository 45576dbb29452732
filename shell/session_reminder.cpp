/*
 * Builds a panel that interrupts play with the time played and the session's net result, and
 * handles its two answers. The session clock calls Show through onReminder, which fills in the
 * message and makes the panel visible. Continue only hides it again, while Leave also takes the
 * player out of an open game.
 */
#include "shell/session_reminder.h"

#include <string>

#include "i18n/texts.h"
#include "platform/log.h"
#include "profile/user.h"
#include "shell/main_menu_manager.h"
#include "table/session_clock.h"
#include "table/ui_parts.h"

void SessionReminder::Show() {
    const double played = clock ? clock->played : 0.0;
    const std::int64_t net = User::GetInstance().Session().Net();
    const std::string result = NetText(net);
    if (message) {
        // The label gets a function, not finished text. It holds copies of both figures, so the
        // message keeps the values from the moment the reminder opened even if it is worded again
        // later.
        message->Say([played, net] {
            return i18n::Fill(
                i18n::Tr("YOU HAVE PLAYED FOR {0}\nNET RESULT THIS SESSION: {1} CREDITS"),
                {PlayedText(played), NetText(net)});
        });
    }
    platform::Log("session: ", PlayedText(played), " played, net ", result);
    gameObject().SetActive(true);
}

void SessionReminder::Continue() {
    gameObject().SetActive(false);
}

void SessionReminder::Leave() {
    gameObject().SetActive(false);
    // As the home button does: a double-up stake in play is left only after its confirm.
    if (menu && menu->currentGameID != -1) menu->LeaveGame();
}

namespace shell {

SessionClock& BuildSessionReminder(platform::Scene& scene, platform::GameObject& root,
                                   MainMenuManager& menu) {
    using table_ui::Label;
    using table_ui::Picture;
    using table_ui::PictureButton;
    // The clock has an object of its own beside the panel, so hiding the panel does not deactivate
    // it.
    auto& clock =
        scene.CreateObject(std::string(kSessionClockName), &root).AddComponent<SessionClock>();

    platform::Image& shade = Picture(scene, root, std::string(kSessionReminderName), "", {0, 0},
                                     {1920, 1080}, table_ui::kShade);
    platform::GameObject& panel = shade.gameObject();
    panel.anchor = platform::Anchor::Cover();
    shade.gameObject().AddComponent<platform::Button>();  // keeps presses off the screen beneath
    auto& reminder = panel.AddComponent<SessionReminder>();
    // The button and clock callbacks can outlive the panel, so each tests this reference before
    // using it.
    platform::Ref<SessionReminder> ref(&reminder);
    reminder.menu = &menu;
    reminder.clock = &clock;
    platform::GameObject& window =
        Picture(scene, panel, "Window", "Images/UI/popup", {0, 0}, {1000, 600}).gameObject();
    Label(scene, window, "Title", i18n::Live("TIME CHECK"), {0, 220}, {800, 80}, 56,
          table_ui::kGold);
    reminder.message = &Label(scene, window, "Message", "", {0, 40}, {900, 160}, 40);
    // A large net result makes the second line longer than the window is wide.
    reminder.message->shrinkToFit = true;
    platform::Button& keepOn =
        PictureButton(scene, window, std::string(kContinueButtonName),
                      "Images/UI/button_wide_green", {-180, -180}, {300, 110}, [ref] {
                          if (ref) ref->Continue();
                      });
    Label(scene, keepOn.gameObject(), "Label", i18n::Live("CONTINUE"), {0, 2}, {280, 60}, 42);
    platform::Button& leave = PictureButton(
        scene, window, "LeaveButton", "Images/UI/button_wide_blue", {180, -180}, {300, 110}, [ref] {
            if (ref) ref->Leave();
        });
    Label(scene, leave.gameObject(), "Label", i18n::Live("LEAVE"), {0, 2}, {280, 60}, 42);
    // Hidden once all parts are in place; from here on Show makes it visible.
    panel.SetActive(false);
    clock.onReminder = [ref] {
        if (ref) ref->Show();
    };
    return clock;
}

}  // namespace shell
