/*
 * Paints the three game cards of the menu and queues a job for each. AddCarouselJobs pairs a name,
 * a title and two colours with an art function. Carousel draws what the cards share, from the
 * shadow and gold rim up to the title ribbon, and calls the art function in between, clipped to
 * the card's body. The art functions use fixed coordinates on the same canvas, so they depend on
 * its size and on where the ribbon lies.
 */
#include "tools/assetgen/ui_carousel.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/assetgen/lotto.h"
#include "tools/assetgen/poker_art.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {
namespace {

// The size of a card picture in pixels. Much of the layout below is in plain numbers that fit this
// size, so changing it means going through them too.
constexpr int kW = 560, kH = 420;
constexpr double kPi = std::numbers::pi;

// Each ray fills the first half of its share of the circle and leaves the other half open: 18 rays
// give wedges of 10 degrees every 20. The colour fades to nothing at the radius, so the rays have
// no visible outer end.
void Sunburst(cairo_t* cr, double cx, double cy, double radius, int rays, Rgba color) {
    for (int i = 0; i < rays; ++i) {
        const double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, radius, a0, a1);
        cairo_close_path(cr);
    }
    SetGradient(cr, Radial(cx, cy, 0, cx, cy, radius, {{0, color}, {1, WithAlpha(color, 0)}}));
    cairo_fill(cr);
}

void SlotArt(cairo_t* cr, const Fonts& fonts) {
    // The window is centred: 72 + 416 + 72 is the card's 560.
    const double x = 72, y = 58, w = 416, h = 176;
    RoundedRect(cr, x - 6, y - 6, w + 12, h + 12, 22);
    SetGold(cr, y - 6, y + h + 6);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, 16);
    SetGradient(
        cr,
        Linear(
            0, y, 0, y + h,
            {{0, Hex(0xB9B2C8)}, {0.2, Hex(0xFFFFFF)}, {0.8, Hex(0xFFFFFF)}, {1, Hex(0xB9B2C8)}}));
    cairo_fill(cr);
    for (int i = 1; i < 3; ++i) {
        cairo_rectangle(cr, x + w * i / 3 - 1.5, y, 3, h);
        SetColor(cr, Hex(0x3A2A50, 0.35));
        cairo_fill(cr);
    }
    // Rendered once and painted three times, at the middle of each third: x is about 141, 280 and
    // 419.
    const Image seven = SymbolPicture(fonts, "seven", 150);
    for (int i = 0; i < 3; ++i)
        PaintCentred(cr, seven, x + w * (i + 0.5) / 3, y + h / 2, 1.0);
}

void PokerArt(cairo_t* cr, const Fonts& fonts) {
    PokerCarouselArt(cr, fonts, kW);
}

void LottoArt(cairo_t* cr, const Fonts& fonts) {
    constexpr int kNumbers[6] = {1, 10, 19, 28, 37, 46};
    for (int i = 0; i < 6; ++i) {
        // The angles run from about 202 to 338 degrees. The sine is negative there and y grows
        // downwards, so the balls form an arch: the first lands near (94, 230), the middle pair
        // near y 115.
        const double angle = kPi * (1.12 + 0.76 * i / 5.0);
        const double cx = kW / 2.0 + 200 * std::cos(angle), cy = 300 + 190 * std::sin(angle);
        DrawBall(cr, fonts, kNumbers[i], cx, cy, 46);
    }
    // Drawn last, so the big ball lies in front wherever it meets the arch.
    DrawBall(cr, fonts, 8, kW / 2.0, 190, 62);
}

struct GameCard {
    const char* name;
    const char* title;
    Rgba top, bottom;
    std::function<void(cairo_t*, const Fonts&)> art;
};

Image Carousel(const Fonts& fonts, const GameCard& card) {
    Image image(kW, kH);
    Canvas cr(image);
    // Leaves 6 px free above the card and 14 below, where the shadow falls.
    const double x = 10, y = 6, w = kW - 20, h = kH - 20;
    {
        Image silhouette(kW, kH);
        Canvas sc(silhouette);
        RoundedRect(sc, x, y, w, h, 34);
        cairo_set_source_rgb(sc, 0, 0, 0);
        cairo_fill(sc);
        PaintShadow(cr, silhouette, 0, 6, 5, 0.6);
    }
    RoundedRect(cr, x, y, w, h, 34);
    SetGold(cr, y, y + h);
    cairo_fill(cr);
    RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 28);
    SetGradient(cr,
                Radial(kW / 2.0, 150, 20, kW / 2.0, 200, 360, {{0, card.top}, {1, card.bottom}}));
    cairo_fill(cr);
    {
        // The rays reach 420 px from their centre, far past the card. The clip holds them and the
        // art inside the body, off the gold rim.
        SavedState clip(cr);
        RoundedRect(cr, x + 7, y + 7, w - 14, h - 14, 28);
        cairo_clip(cr);
        Sunburst(cr, kW / 2.0, 160, 420, 18, Hex(0xFFFFFF, 0.12));
        card.art(cr, fonts);
    }
    // Title ribbon.
    const double ry = 300, rh = 84;
    // The ribbon covers y 300 to 384 and is painted after the art, so whatever the art puts there
    // is hidden.
    RoundedRect(cr, 36, ry, kW - 72, rh, 18);
    SetGradient(cr, Linear(0, ry, 0, ry + rh,
                           {{0, Hex(0xFF5560)}, {0.5, Hex(0xC81424)}, {1, Hex(0x7A0612)}}));
    cairo_fill_preserve(cr);
    SetGold(cr, ry, ry + rh);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle title;
    title.size = 58;
    title.goldFill = true;
    title.outline = Hex(0x3A0008);
    title.outlineWidth = 3.5;
    title.shadow = 3;
    DrawText(cr, fonts, title, card.title, kW / 2.0, ry + rh / 2);
    // The title is not fitted to the ribbon, so a new one has to be short enough to stay between
    // these stars.
    for (double sx : {70.0, kW - 70.0}) {
        StarPath(cr, sx, ry + rh / 2, 14, 6, 5);
        SetGold(cr, ry + rh / 2 - 14, ry + rh / 2 + 14);
        cairo_fill(cr);
    }
    return image;
}

}  // namespace

void AddCarouselJobs(JobList& jobs) {
    const GameCard cards[] = {
        {"game_slot", "SLOTS", Hex(0xC2309E), Hex(0x3A0850), SlotArt},
        {"game_poker", "POKER", Hex(0x2FA558), Hex(0x0A3D1E), PokerArt},
        {"game_lotto", "LOTTO", Hex(0x3A86E8), Hex(0x0A1E5E), LottoArt},
    };
    // The jobs outlive this local array, so each takes its own copy of the card.
    for (const GameCard& card : cards) {
        const std::string path = std::string("Images/UI/") + card.name;
        jobs.push_back({path, [card, path](const Fonts& fonts, AssetWriter& out) {
                            out.Picture(path, Carousel(fonts, card));
                        }});
    }
}

}  // namespace assetgen
