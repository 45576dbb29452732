// The notification template: a shade over the screen, and as its first child the window whose
// "TextShow" label carries the message. The window's close button, and the button under the
// message (COLLECT, OK), remove that popup alone, so two popups shown together are closed one
// by one.
#pragma once

#include "platform/scene.h"

namespace shell {

inline constexpr const char* kNotificationTemplate = "Notification";
inline constexpr const char* kNotificationButtonName = "NotificationButton";

void RegisterNotificationTemplate(platform::Scene& scene);

}  // namespace shell
