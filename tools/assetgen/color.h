// Colours and the gradient helpers every picture uses.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB
constexpr Rgba Hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Mix(Rgba a, Rgba b, double t);   // t = 0 gives a
Rgba Lighter(Rgba c, double amount);  // towards white
Rgba Darker(Rgba c, double amount);   // towards black
Rgba WithAlpha(Rgba c, double alpha);
Rgba FromHsv(double hue, double sat, double val);  // hue in [0, 1)

void SetColor(cairo_t* cr, Rgba c);

// A pattern with stops given as (offset, colour); the caller owns the result
// (use SetGradient to hand it to the context at once).
using Stops = std::initializer_list<std::pair<double, Rgba>>;
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, Stops stops);
cairo_pattern_t* Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        Stops stops);
// Makes the pattern the source of cr and releases the caller's reference.
void SetGradient(cairo_t* cr, cairo_pattern_t* pattern);

// The metallic gold used on rims, frames and lettering, running from y0 to y1.
void SetGold(cairo_t* cr, double y0, double y1);

}  // namespace assetgen
