// The reminder after each hour of play: a small panel with the time played and the net result
// of the session, CONTINUE and LEAVE (back to the menu). Built over every screen; the settings
// file can turn it off.
#pragma once

#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MainMenuManager;
class SessionClock;

inline constexpr std::string_view kSessionReminderName = "SessionReminder";
inline constexpr std::string_view kContinueButtonName = "ContinueButton";

class SessionReminder : public platform::Component {
public:
    void Show();
    void Continue();
    void Leave();

    // scene data
    platform::Ref<MainMenuManager> menu;
    platform::Ref<SessionClock> clock;
    platform::Ref<platform::Text> message;
};

namespace shell {

// The clock of the session (named "SessionClock", on its own object under `root`) and the
// inactive reminder panel it opens.
SessionClock& BuildSessionReminder(platform::Scene& scene, platform::GameObject& root,
                                   MainMenuManager& menu);

}  // namespace shell
