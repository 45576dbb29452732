/*
 * Does the colour arithmetic and sets solid or gradient sources on a cairo context. Linear and
 * Radial return a new pattern that the caller owns, and SetGradient takes that ownership over, so
 * the two are normally nested in one expression. SetGold does just that with fixed stops.
 */
#include "tools/assetgen/color.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// t is not clamped, so values outside 0 to 1 go beyond the two colours.
Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Lighter(Rgba c, double amount) {
    // The white carries the alpha of c, so mixing leaves the opacity unchanged.
    return Mix(c, {1, 1, 1, c.a}, amount);
}
Rgba Darker(Rgba c, double amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}
Rgba WithAlpha(Rgba c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

Rgba FromHsv(double hue, double sat, double val) {
    // Hue wraps round: -0.25 becomes 0.75, so h = 4.5, sector 4 and f = 0.5.
    const double h = (hue - std::floor(hue)) * 6.0;
    // The remainder matters when rounding brings h to exactly 6, as for a tiny negative hue.
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (sector) {
        case 0:
            return {val, t, p, 1};
        case 1:
            return {q, val, p, 1};
        case 2:
            return {p, val, t, 1};
        case 3:
            return {p, q, val, 1};
        case 4:
            return {t, p, val, 1};
        default:
            return {val, p, q, 1};
    }
}

void SetColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {
cairo_pattern_t* WithStops(cairo_pattern_t* pattern, Stops stops) {
    for (const auto& [offset, c] : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    }
    return pattern;
}
}  // namespace

cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, Stops stops) {
    return WithStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

cairo_pattern_t* Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        Stops stops) {
    return WithStops(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

void SetGradient(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    // The context holds its own reference, so this drops only the caller's; do not use the pattern
    // afterwards.
    cairo_pattern_destroy(pattern);
}

void SetGold(cairo_t* cr, double y0, double y1) {
    SetGradient(cr, Linear(0, y0, 0, y1,
                           {{0.0, Hex(0xFFF3B0)},
                            {0.22, Hex(0xF7C942)},
                            {0.5, Hex(0xB8860B)},
                            {0.62, Hex(0xE9B83A)},
                            {0.85, Hex(0xFFE27A)},
                            {1.0, Hex(0x8A5A00)}}));
}

}  // namespace assetgen
