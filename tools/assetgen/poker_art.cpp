/*
 * Places five card faces around a pivot below them, each under its own transform, then adds two
 * sparkles.
 */
#include "tools/assetgen/poker_art.h"

#include "tools/assetgen/cards.h"
#include "tools/assetgen/color.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

void PokerCarouselArt(cairo_t* cr, const Fonts& fonts, double width) {
    const double pivotX = width / 2.0, pivotY = 330;
    for (int i = 0; i < 5; ++i) {
        SavedState keep(cr);
        // Read from the last call up: the card is centred on the origin, shrunk to 60%, lifted 175
        // above the pivot and swung round it. Angles run from -0.48 to 0.48 radians, with the
        // middle card upright, and later cards overlap earlier ones.
        cairo_translate(cr, pivotX, pivotY);
        cairo_rotate(cr, (i - 2) * 0.24);
        cairo_translate(cr, 0, -175);
        cairo_scale(cr, 0.6, 0.6);
        cairo_translate(cr, -kCardWidth / 2.0, -kCardHeight / 2.0);
        RoundedRect(cr, 4, 8, kCardWidth, kCardHeight, 16);
        SetColor(cr, Hex(0x000000, 0.35));
        cairo_fill(cr);
        DrawCardFace(cr, fonts, 8 + i, Suit::Hearts);
    }
    // The winning hand glows: a gold sparkle over the fan's top corners.
    Sparkle(cr, pivotX - 150, 92, 26, 0.9);
    Sparkle(cr, pivotX + 165, 78, 32, 0.95);
}

}  // namespace assetgen
