// The 52 card faces and the card back.
#pragma once

#include <cairo.h>

#include "tools/assetgen/output.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

inline constexpr int kCardWidth = 200;
inline constexpr int kCardHeight = 290;

// Draw in a 200 x 290 box at the current transform; value 0..12 = 2..ace.
void DrawCardFace(cairo_t* cr, const Fonts& fonts, int valueIndex, Suit suit);
void DrawCardBack(cairo_t* cr);

void AddCardJobs(JobList& jobs);

}  // namespace assetgen
