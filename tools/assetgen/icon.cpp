#include "tools/assetgen/icon.h"

#include "tools/assetgen/color.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/symbols.h"

namespace assetgen {

// A gold-rimmed tile in the colours of the menu's slot card with a lucky seven on it; the
// margin keeps it the size of other icons in a menu grid.
Image AppIcon(const Fonts& fonts) {
    Image icon(kIconSize, kIconSize);
    Canvas cr(icon);
    constexpr double kMargin = 12, kTile = kIconSize - 2 * kMargin, kRim = 8;
    RoundedRect(cr, kMargin, kMargin, kTile, kTile, 44);
    SetGold(cr, kMargin, kMargin + kTile);
    cairo_fill(cr);
    RoundedRect(cr, kMargin + kRim, kMargin + kRim, kTile - 2 * kRim, kTile - 2 * kRim, 37);
    SetGradient(cr, Linear(0, kMargin, 0, kMargin + kTile,
                           {{0, Hex(0xC2309E)}, {0.55, Hex(0x6A1478)}, {1, Hex(0x3A0850)}}));
    cairo_fill(cr);
    const Image seven = SymbolPicture(fonts, "seven", 200);
    PaintCentred(cr, seven, kIconSize / 2.0, kIconSize / 2.0 + 4, 1.0);
    Sparkle(cr, 62, 64, 30, 0.95);
    Sparkle(cr, 196, 190, 22, 0.8);
    return icon;
}

void AddIconJobs(JobList& jobs) {
    jobs.push_back({"Icons/casino", [](const Fonts& fonts, AssetWriter& out) {
                        out.Picture("Icons/casino", AppIcon(fonts));
                    }});
}

}  // namespace assetgen
