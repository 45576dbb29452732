// Counts the time of this session (from the start of the program) and, when reminders are on,
// calls `onReminder` after each full period of it (an hour unless the player chose another). The
// shell owns the one clock, on the object named "SessionClock"; the history page reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene.h"

inline constexpr std::string_view kSessionClockName = "SessionClock";

class SessionClock : public platform::Component {
public:
    static constexpr double kReminderEvery = 3600.0;  // seconds

    void Update() override;

    // The clock of `scene`, or null when there is none.
    static SessionClock* Of(const platform::Scene& scene);

    // Reminds every `seconds` from now on (0: never): the next one a period after the last (or
    // the start), or a whole period from now when that time has passed.
    void Rearm(double seconds);
    double Period() const { return every_; }

    double played = 0;  // seconds
    bool reminders = true;
    std::function<void()> onReminder;

private:
    double every_ = kReminderEvery;
    double nextReminder_ = kReminderEvery;
    double lastReminder_ = 0;
};

// "0:07" (hours:minutes) for a time played.
std::string PlayedText(double seconds);
// A net result with its sign: "+150", "0", "-50".
std::string NetText(std::int64_t net);
