// The lotto table's pictures: the 48 numbered balls, the eight plain balls the table letters
// itself, the pick slot and its hit marker, the result banners and the table's buttons.
#pragma once

#include <cairo.h>

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kBallSize = 100;
inline constexpr int kBallCount = 48;
// The plain balls are drawn large: a drawn ball shows at eight times its size mid-flight.
inline constexpr int kPlainBallSize = 384;
inline constexpr int kBallColours = 8;

// A glossy ball with its number, radius r, centred on (cx, cy). Colour follows number mod 8,
// as the lotto table's eight ball sprites do. Without `lettered` the white disc stays empty.
void DrawBall(cairo_t* cr, const Fonts& fonts, int number, double cx, double cy, double r,
              bool lettered = true);

void AddLottoJobs(JobList& jobs);

}  // namespace assetgen
