/*
 * Shared drawing kit for the pictures. The path functions only append a closed outline and leave
 * it to the caller to fill, stroke or clip it, while the others paint at once. Outlines are added
 * to the current path, not put in its place, so a leftover path would be painted along with the
 * new one. ButtonBase builds on both kinds: it stacks ever smaller outlines in a new Image and
 * reports where a label can go.
 */
#include "tools/assetgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/effects.h"

namespace assetgen {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limited to half the shorter side so that the corner arcs can't overlap: a 100 x 40 box with
    // radius 50 gets 20 and ends in half circles.
    const double r = std::min({radius, w / 2, h / 2});
    constexpr double kPi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the previous one with a straight line, which draws the sides.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Without the new sub-path, cairo_arc would draw a line from any current point to the start of the
// circle.
void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// Corners alternate between the outer and inner radius, pi / points apart: four points make eight
// corners, 45 degrees from each other. The quarter turn taken off puts the first tip straight up
// when `rotation` is zero.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double angle = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double size, double opacity) {
    if (opacity <= 0) return;
    SavedState keep(cr);
    SetGradient(cr, Radial(cx, cy, 0, cx, cy, size,
                           {{0, Hex(0xFFFFFF, 0.8 * opacity)},
                            {0.25, Hex(0xFFF2B0, 0.35 * opacity)},
                            {1, Hex(0xFFE070, 0)}}));
    Circle(cr, cx, cy, size);
    cairo_fill(cr);
    SetColor(cr, Hex(0xFFFFFF, opacity));
    // The small inner radius makes thin spikes: size 32 gives tips at 28.8 and notches at 3.84.
    // They go over the glow, so they stay sharp.
    StarPath(cr, cx, cy, size * 0.9, size * 0.12, 4);
    cairo_fill(cr);
}

bool IsRed(Suit suit) {
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}
Rgba SuitColor(Suit suit) {
    return IsRed(suit) ? Hex(0xD0182B) : Hex(0x1C1C26);
}

// The outlines are drawn in a box from -0.5 to 0.5 and scaled by `height`. Only the finished path
// outlasts the scaling, so a caller's stroke or gradient afterwards works in its own units.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height) {
    SavedState keep(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    cairo_new_sub_path(cr);
    switch (suit) {
        case Suit::Hearts:
            cairo_move_to(cr, 0, 0.5);
            cairo_curve_to(cr, -0.08, 0.36, -0.5, 0.12, -0.5, -0.16);
            cairo_curve_to(cr, -0.5, -0.38, -0.36, -0.5, -0.24, -0.5);
            cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.43, 0, -0.3);
            cairo_curve_to(cr, 0.03, -0.43, 0.12, -0.5, 0.24, -0.5);
            cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.38, 0.5, -0.16);
            cairo_curve_to(cr, 0.5, 0.12, 0.08, 0.36, 0, 0.5);
            break;
        case Suit::Diamonds:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.1, -0.32, 0.24, -0.14, 0.39, 0);
            cairo_curve_to(cr, 0.24, 0.14, 0.1, 0.32, 0, 0.5);
            cairo_curve_to(cr, -0.1, 0.32, -0.24, 0.14, -0.39, 0);
            cairo_curve_to(cr, -0.24, -0.14, -0.1, -0.32, 0, -0.5);
            break;
        case Suit::Spades:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.08, -0.36, 0.48, -0.14, 0.48, 0.12);
            cairo_curve_to(cr, 0.48, 0.3, 0.35, 0.38, 0.23, 0.38);
            cairo_curve_to(cr, 0.13, 0.38, 0.06, 0.33, 0.03, 0.26);
            cairo_curve_to(cr, 0.05, 0.38, 0.1, 0.45, 0.2, 0.5);
            cairo_line_to(cr, -0.2, 0.5);
            cairo_curve_to(cr, -0.1, 0.45, -0.05, 0.38, -0.03, 0.26);
            cairo_curve_to(cr, -0.06, 0.33, -0.13, 0.38, -0.23, 0.38);
            cairo_curve_to(cr, -0.35, 0.38, -0.48, 0.3, -0.48, 0.12);
            cairo_curve_to(cr, -0.48, -0.14, -0.08, -0.36, 0, -0.5);
            break;
        case Suit::Clubs:
            cairo_arc(cr, 0, -0.25, 0.23, 0, 2 * std::numbers::pi);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.25, 0.1, 0.23, 0, 2 * std::numbers::pi);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.25, 0.1, 0.23, 0, 2 * std::numbers::pi);
            cairo_close_path(cr);
            // This disc covers the gap the three lobes leave between them: the middle is at least
            // 0.25 from their centres, but their radius is 0.23.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0.0, 0.14, 0, 2 * std::numbers::pi);
            cairo_close_path(cr);
            // The stem runs the same way round as the arcs so that the union fills.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.045, 0.1);
            cairo_curve_to(cr, 0.05, 0.32, 0.11, 0.44, 0.2, 0.5);
            cairo_line_to(cr, -0.2, 0.5);
            cairo_curve_to(cr, -0.11, 0.44, -0.05, 0.32, -0.045, 0.1);
            break;
    }
    cairo_close_path(cr);
}

// The gradient is set after the half turn and turns with the pip, so an upside-down pip has its
// light end at the bottom.
void DrawPip(cairo_t* cr, Suit suit, double cx, double cy, double height, bool upsideDown) {
    SavedState keep(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown) cairo_rotate(cr, std::numbers::pi);
    const Rgba base = SuitColor(suit);
    SuitPath(cr, suit, 0, 0, height);
    SetGradient(cr, Linear(0, -height / 2, 0, height / 2,
                           {{0, Lighter(base, 0.25)}, {0.55, base}, {1, Darker(base, 0.3)}}));
    cairo_fill(cr);
}

// `inset` moves all four sides inwards, so repeated calls give nested outlines; keep it below half
// the shorter side, or the size turns negative. On a box that isn't square, Circle gives an
// ellipse.
void ShapePath(cairo_t* cr, Shape shape, double x, double y, double w, double h, double inset,
               double cornerRadius) {
    x += inset;
    y += inset;
    w -= 2 * inset;
    h -= 2 * inset;
    switch (shape) {
        case Shape::Circle: {
            SavedState keep(cr);
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            Circle(cr, 0, 0, 1);
            break;
        }
        case Shape::Pill:
            RoundedRect(cr, x, y, w, h, h / 2);
            break;
        case Shape::Rounded:
            // Taking the inset off the radius keeps nested corners evenly spaced: radius 12 at
            // inset 4 becomes 8. It never drops below 2.
            RoundedRect(cr, x, y, w, h, std::max(2.0, cornerRadius - inset));
            break;
    }
}

// Paints the shadow alone, so the shape itself has to be painted afterwards, on top.
void PaintShadow(cairo_t* cr, const Image& shape, double dx, double dy, int blur, double opacity) {
    Image shadow = SoftShape(shape, Hex(0x000000, opacity), 0, blur);
    Paint(cr, shadow, dx, dy);
}

// Each layer covers the middle of the one before, so the rim and the groove show only as bands
// round the face. Changing the order would hide them.
Image ButtonBase(int width, int height, Shape shape, const ButtonLook& look, Box* face) {
    // The margin is 6% of the shorter side, held between 4 and 10. For 300 x 110 it is 6.6: the
    // body starts at y = 3.96 and ends at 100.76, leaving 9.24 below it for the shadow.
    const double margin = std::clamp(std::min(width, height) * 0.06, 4.0, 10.0);
    const Box outer{margin, margin * 0.6, width - 2 * margin, height - 2 * margin};
    Image image(width, height);
    Canvas cr(image);
    auto path = [&](double inset) {
        ShapePath(cr, shape, outer.x, outer.y, outer.w, outer.h, inset, look.cornerRadius);
    };

    {  // drop shadow
        Image silhouette(width, height);
        Canvas sc(silhouette);
        ShapePath(sc, shape, outer.x, outer.y, outer.w, outer.h, 0, look.cornerRadius);
        cairo_set_source_rgb(sc, 0, 0, 0);
        cairo_fill(sc);
        PaintShadow(cr, silhouette, 0, margin * 0.55, static_cast<int>(margin * 0.5), 0.55);
    }

    // Rim: a metal band, lit from above.
    path(0);
    if (look.rim == Rim::Gold) {
        SetGold(cr, outer.y, outer.y + outer.h);
    } else {
        SetGradient(cr, Linear(0, outer.y, 0, outer.y + outer.h,
                               {{0, Hex(0xF4F4F8)}, {0.5, Hex(0x8C8C98)}, {1, Hex(0x4A4A55)}}));
    }
    cairo_fill(cr);
    path(1);
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // Dark groove between rim and face.
    const double groove = look.rimWidth - 1.5;
    // Starts 1.5 outside the face, so once the face is painted a dark line of that width remains.
    path(groove);
    SetColor(cr, Darker(look.face, 0.65));
    cairo_fill(cr);

    // Face: a vertical gradient with reflected light at the bottom.
    const double faceInset = look.rimWidth;
    // The same inset as the face's outline, so a label centred in this box is centred on the face.
    const Box faceBox{outer.x + faceInset, outer.y + faceInset, outer.w - 2 * faceInset,
                      outer.h - 2 * faceInset};
    path(faceInset);
    SetGradient(
        cr, Linear(0, faceBox.y, 0, faceBox.y + faceBox.h,
                   {{0, Lighter(look.face, 0.3)}, {0.5, look.face}, {1, Darker(look.face, 0.4)}}));
    cairo_fill_preserve(cr);
    // Centred below the face's bottom edge, the light reaches up to 0.4 of the face's height from
    // the top. It reuses the path the first fill preserved.
    SetGradient(
        cr, Radial(faceBox.CentreX(), faceBox.y + faceBox.h * 1.15, 0, faceBox.CentreX(),
                   faceBox.y + faceBox.h * 1.15, faceBox.h * 0.75,
                   {{0, WithAlpha(Lighter(look.face, 0.5), 0.55)}, {1, WithAlpha(look.face, 0)}}));
    cairo_fill(cr);

    // Gloss: a soft white lens over the upper half.
    {
        SavedState keep(cr);
        // The lens is wider than the face and starts above it, so it has to be clipped. Clipping
        // also uses up the path, which leaves the lens to be filled alone.
        path(faceInset);
        cairo_clip(cr);
        cairo_save(cr);
        cairo_translate(cr, faceBox.CentreX(), faceBox.y - faceBox.h * 0.05);
        cairo_scale(cr, faceBox.w * 0.62, faceBox.h * 0.5);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        // The gradient ends at 0.45 of the face's height, exactly where the lens does: its centre
        // is 0.05 above the top edge and its half-height is 0.5.
        SetGradient(cr, Linear(0, faceBox.y, 0, faceBox.y + faceBox.h * 0.45,
                               {{0, Hex(0xFFFFFF, 0.55)}, {1, Hex(0xFFFFFF, 0.06)}}));
        cairo_fill(cr);
    }
    // Callers that place no label may pass null.
    if (face != nullptr) *face = faceBox;
    return image;
}

}  // namespace assetgen
