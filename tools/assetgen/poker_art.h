// The poker table's own pictures: the win highlight around a card, and the art of the poker
// card in the menu's carousel.
#pragma once

#include <cairo.h>

#include "tools/assetgen/fonts.h"
#include "tools/assetgen/output.h"

namespace assetgen {

// A fan of five hearts, ten to ace, for the carousel card.
void PokerCarouselArt(cairo_t* cr, const Fonts& fonts, double width);

void AddPokerArtJobs(JobList& jobs);

}  // namespace assetgen
