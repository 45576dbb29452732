#include "tools/assetgen/poker_art.h"

#include "tools/assetgen/cards.h"
#include "tools/assetgen/color.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

// The table draws a card at 230 x 334 and its highlight 28 px larger on each side.
constexpr int kCardW = 230, kCardH = 334, kMargin = 28;

Image CardHighlight() {
    const int w = kCardW + 2 * kMargin, h = kCardH + 2 * kMargin;
    Image ring(w, h);
    {
        Canvas cr(ring);
        RoundedRect(cr, kMargin - 5, kMargin - 5, kCardW + 10, kCardH + 10, 20);
        cairo_set_line_width(cr, 9);
        SetGold(cr, kMargin, kMargin + kCardH);
        cairo_stroke(cr);
    }
    Image result(w, h);
    Canvas cr(result);
    // A warm glow outside the rim, and a faint one falling inwards over the card's edge.
    Paint(cr, SoftShape(ring, Hex(0xFFC640, 0.95), 7, 9), 0, 0);
    Paint(cr, ring, 0, 0);
    for (const auto& [x, y] : {std::pair{kMargin - 4.0, kMargin + 18.0},
                               std::pair{kMargin + kCardW + 4.0, kMargin + kCardH - 18.0}}) {
        Sparkle(cr, x, y, 22, 0.95);
    }
    return result;
}

}  // namespace

void PokerCarouselArt(cairo_t* cr, const Fonts& fonts, double width) {
    const double pivotX = width / 2.0, pivotY = 330;
    for (int i = 0; i < 5; ++i) {
        SavedState keep(cr);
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

void AddPokerArtJobs(JobList& jobs) {
    jobs.push_back({"Images/UI/card_highlight", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/card_highlight", CardHighlight());
                    }});
}

}  // namespace assetgen
