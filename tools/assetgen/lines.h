// The 20 payline highlights, drawn over the reel window, and the 20 number badges beside it.
// Each line has its colour, its dash pattern and its number on its path (line_style.h).
#pragma once

#include "tools/assetgen/line_style.h"
#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kLineWidth = 1400;
inline constexpr int kLineHeight = 800;
inline constexpr double kReelPitchX = 270;  // between reel centres
inline constexpr double kReelPitchY = 250;  // between row centres
inline constexpr int kBadgeSize = 64;

// Picture coordinates (y down, origin top-left) of the centre of a cell; row 0 is the top.
double CellX(int column);
double CellY(int row);

void AddLineJobs(JobList& jobs);

}  // namespace assetgen
