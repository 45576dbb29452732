#include "tools/assetgen/icon.h"

#include <cmath>
#include <string>

#include "tools/assetgen/color.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {
namespace {

// The icon's design square, in which the pictures below are drawn.
constexpr double kDesign = 256;

// The purple of the menu's slot card.
void SetTileGradient(cairo_t* cr, double top, double bottom) {
    SetGradient(cr, Linear(0, top, 0, bottom,
                           {{0, Hex(0xC2309E)}, {0.55, Hex(0x6A1478)}, {1, Hex(0x3A0850)}}));
}

// The tile and its rim; the margin keeps it the size of other icons in a menu grid.
void DrawTile(cairo_t* cr) {
    constexpr double kMargin = 12, kTile = kDesign - 2 * kMargin, kRim = 8;
    RoundedRect(cr, kMargin, kMargin, kTile, kTile, 44);
    SetGold(cr, kMargin, kMargin + kTile);
    cairo_fill(cr);
    RoundedRect(cr, kMargin + kRim, kMargin + kRim, kTile - 2 * kRim, kTile - 2 * kRim, 37);
    SetTileGradient(cr, kMargin, kMargin + kTile);
    cairo_fill(cr);
}

void DrawSparkles(cairo_t* cr) {
    Sparkle(cr, 62, 64, 30, 0.95);
    Sparkle(cr, 196, 190, 22, 0.8);
}

// The tile and seven as paths only, for the scalable icon.
void DrawVectorIcon(cairo_t* cr, const Fonts& fonts, int size) {
    cairo_scale(cr, size / kDesign, size / kDesign);
    DrawTile(cr);
    {
        SavedState keep(cr);
        // The seven's art is drawn in a 220-unit square; here it is 200 units wide, centred.
        cairo_translate(cr, kDesign / 2 - 100, kDesign / 2 + 4 - 100);
        cairo_scale(cr, 200 / 220.0, 200 / 220.0);
        DrawSevenArt(cr, fonts);
    }
    DrawSparkles(cr);
}

}  // namespace

Image AppIcon(const Fonts& fonts, int size) {
    Image icon(size, size);
    Canvas cr(icon);
    const double scale = size / kDesign;
    // The seven is drawn at the icon's own size, shadow and outline included.
    const Image seven = SymbolPicture(fonts, "seven", static_cast<int>(std::lround(200 * scale)));
    cairo_scale(cr, scale, scale);
    DrawTile(cr);
    PaintCentred(cr, seven, kDesign / 2, kDesign / 2 + 4, 1 / scale);
    DrawSparkles(cr);
    return icon;
}

// Phones crop a maskable icon to a circle or a rounded square of their own: the picture fills
// the square and the seven stays within the middle 80 %.
Image MaskableIcon(const Fonts& fonts, int size) {
    Image icon(size, size);
    Canvas cr(icon);
    cairo_rectangle(cr, 0, 0, size, size);
    SetTileGradient(cr, 0, size);
    cairo_fill(cr);
    const Image seven = SymbolPicture(fonts, "seven", static_cast<int>(size * 0.62));
    PaintCentred(cr, seven, size / 2.0, size / 2.0 + size * 0.015, 1.0);
    const double unit = size / kDesign;
    Sparkle(cr, 78 * unit, 80 * unit, 22 * unit, 0.95);
    Sparkle(cr, 180 * unit, 176 * unit, 16 * unit, 0.8);
    return icon;
}

void AddIconJobs(JobList& jobs) {
    for (const int size : kIconSizes) {
        const std::string name = "Icons/casino-" + std::to_string(size);
        jobs.push_back({name, [name, size](const Fonts& fonts, AssetWriter& out) {
                            out.Picture(name, AppIcon(fonts, size));
                        }});
    }
    jobs.push_back({"Icons/casino-maskable", [](const Fonts& fonts, AssetWriter& out) {
                        out.Picture("Icons/casino-maskable-" + std::to_string(kMaskableIconSize),
                                    MaskableIcon(fonts, kMaskableIconSize));
                    }});
    jobs.push_back({"Icons/casino.svg", [](const Fonts& fonts, AssetWriter& out) {
                        out.Svg("Icons/casino", static_cast<int>(kDesign), [&fonts](cairo_t* cr) {
                            DrawVectorIcon(cr, fonts, static_cast<int>(kDesign));
                        });
                    }});
}

}  // namespace assetgen
