// The poker game's own art: the picture on its card in the menu's carousel.
#pragma once

#include <cairo.h>

#include "tools/assetgen/fonts.h"

namespace assetgen {

// A fan of five hearts, ten to ace, for the carousel card.
void PokerCarouselArt(cairo_t* cr, const Fonts& fonts, double width);

}  // namespace assetgen
