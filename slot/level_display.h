// The level display every game screen shows: the level number and the 50-frame experience
// bar, refreshed from the profile.
#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/ui.h"

// The bar frame for an experience progress in percent: "experience_bar_anim_0000" to
// "experience_bar_anim_0009" below 20 %, then "experience_bar_anim_00010" to "..._00049".
std::string ExperienceBarFrameName(double percent);

// Writes the profile's level into `currentLevel` and the matching bar frame into `levelBar`
// (either may be missing; the other is still updated).
void UpdateLevelInfo(platform::Text* currentLevel, platform::Image* levelBar,
                     platform::Resources& resources);
