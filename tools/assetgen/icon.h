// The application icon that desktops show in their menus: 256 x 256, "Icons/casino".
#pragma once

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kIconSize = 256;

Image AppIcon(const Fonts& fonts);
void AddIconJobs(JobList& jobs);

}  // namespace assetgen
