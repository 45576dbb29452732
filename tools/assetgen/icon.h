// The application icon: a gold-rimmed tile with a lucky seven. Desktops take it in the usual
// hicolor sizes, "Icons/casino-<N>" (16 to 512 pixels) and "Icons/casino.svg"; an installed
// page takes 192 and 512, and "Icons/casino-maskable-512", which fills its square and keeps
// the seven inside the circle that phones crop it to.
#pragma once

#include <array>

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 192, 256, 512};
inline constexpr int kMaskableIconSize = 512;

Image AppIcon(const Fonts& fonts, int size);
Image MaskableIcon(const Fonts& fonts, int size);
void AddIconJobs(JobList& jobs);

}  // namespace assetgen
