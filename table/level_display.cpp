/*
 * Turns the profile's level and progress into a number and a bar picture, logging both at each
 * update.
 */
#include "table/level_display.h"

#include <algorithm>

#include "platform/log.h"
#include "profile/user.h"

std::string ExperienceBarFrameName(double percent) {
    // A damaged profile may report progress outside 0..100; the bar has no frame for it.
    const int a = percent >= 0.0 ? std::min(static_cast<int>(percent), 99) : 0;
    std::string name = "experience_bar_anim_000";
    // Two percent share a frame: 57.9 becomes 57 and then frame 28, "experience_bar_anim_00028".
    // Below 20 the half has one digit, so another zero keeps the name at five: 7 gives "00003".
    if (a < 20) name += "0";
    name += std::to_string(a / 2);
    return name;
}

void UpdateLevelInfo(platform::Text* currentLevel, platform::Image* levelBar,
                     platform::Resources& resources) {
    User& user = User::GetInstance();
    const std::int32_t level = user.Level();
    const double progress = user.GetProcentExp();
    const std::string name = ExperienceBarFrameName(progress);
    platform::Log("level ", level, ", experience ", user.TotalExperience(), " (bar frame ", name,
                  ")");
    if (levelBar != nullptr) {
        levelBar->sprite =
            resources.LoadSprite("Images\\interface\\experience_bar\\experience_bar_anim\\" + name);
    }
    if (currentLevel != nullptr) currentLevel->text = std::to_string(level);
}
