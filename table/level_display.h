// The level display every game screen shows: the level number and the 50-frame experience
// bar, refreshed from the profile.
#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/ui.h"

// The bar frame for an experience progress in percent: five digits after the last underscore,
// "experience_bar_anim_00000" to "..._00009" below 20 %, then "..._00010" to "..._00049".
std::string ExperienceBarFrameName(double percent);

// Writes the profile's level into `currentLevel` and the matching bar frame into `levelBar`
// (either may be missing; the other is still updated).
void UpdateLevelInfo(platform::Text* currentLevel, platform::Image* levelBar,
                     platform::Resources& resources);
