/*
 * Adds up frame times and gives a reminder whenever the total passes the next due time.
 */
#include "table/session_clock.h"

#include "i18n/texts.h"

void SessionClock::Update() {
    played += time().deltaTime;
    // Without the check for a period of 0, the loop below would never end.
    if (every_ <= 0 || played < nextReminder_) return;
    // One reminder per period passed, however long a frame was.
    while (nextReminder_ <= played) {
        lastReminder_ = nextReminder_;
        nextReminder_ += every_;
    }
    // The due times above move on even with reminders off, so turning them on brings no backlog.
    if (reminders && onReminder) onReminder();
}

void SessionClock::Rearm(double seconds) {
    every_ = seconds > 0 ? seconds : 0;
    // With the last reminder at 3600 and 5000 played, a period of 1800 makes the next due at 5400;
    // a period of 900 gives 4500, already past, so it becomes 5900.
    nextReminder_ = lastReminder_ + every_;
    if (nextReminder_ <= played) nextReminder_ = played + every_;
}

SessionClock* SessionClock::Of(const platform::Scene& scene) {
    platform::GameObject* object = scene.Find(kSessionClockName);
    return object != nullptr ? object->GetComponent<SessionClock>() : nullptr;
}

std::string PlayedText(double seconds) {
    // Cuts off the seconds: 3959 gives 65 minutes, "1:05".
    const auto minutes = static_cast<long long>(seconds / 60.0);
    const long long hours = minutes / 60;
    const long long rest = minutes % 60;
    return std::to_string(hours) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string NetText(std::int64_t net) {
    std::string text;
    if (net > 0) text.push_back('+');
    text += i18n::Count(net);
    return text;
}
