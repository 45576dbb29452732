// Panels, bars and frames of the user interface, and the experience bar frames.
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kExperienceFrames = 50;

// The resource path of experience-bar frame f (0..49), named as the level display builds it:
// "experience_bar_anim_000", a "0" below frame 10, then f; so always five digits after the
// last underscore ("..._00000" to "..._00009", then "..._00010" to "..._00049").
std::string ExperienceFramePath(int frame);

void AddPanelJobs(JobList& jobs);

}  // namespace assetgen
