// The 48 numbered lotto balls.
#pragma once

#include <cairo.h>

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kBallSize = 100;
inline constexpr int kBallCount = 48;

// A glossy ball with its number, radius r, centred on (cx, cy). Colour follows number mod 8,
// as the lotto table's eight ball sprites do.
void DrawBall(cairo_t* cr, const Fonts& fonts, int number, double cx, double cy, double r);

void AddLottoJobs(JobList& jobs);

}  // namespace assetgen
