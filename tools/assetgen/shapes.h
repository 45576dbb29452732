// Paths and small ornaments shared by many pictures.
#pragma once

#include <cairo.h>

#include "tools/assetgen/color.h"
#include "tools/assetgen/image.h"

namespace assetgen {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
// A star with `points` tips; rotation 0 puts a tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0);
// A four-pointed twinkle with a soft halo.
void Sparkle(cairo_t* cr, double cx, double cy, double size, double opacity);

enum class Suit { Clubs = 0, Diamonds = 1, Spades = 2, Hearts = 3 };
bool IsRed(Suit suit);
Rgba SuitColor(Suit suit);
// Adds a suit pip of the given height centred on (cx, cy) to the current path.
void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double height);
// A filled pip with a soft top highlight, as on the cards.
void DrawPip(cairo_t* cr, Suit suit, double cx, double cy, double height, bool upsideDown = false);

// Shapes that a button face can take within its box.
enum class Shape { Circle, Pill, Rounded };
enum class Rim { Gold, Silver };
struct ButtonLook {
    Rgba face;
    Rim rim = Rim::Gold;
    double rimWidth = 7;
    double cornerRadius = 24;  // for Shape::Rounded
};
// Adds the shape inset by `inset` pixels from the box (x, y, w, h).
void ShapePath(cairo_t* cr, Shape shape, double x, double y, double w, double h, double inset,
               double cornerRadius);
// A glossy bevelled button face with a soft shadow, filling a w x h picture.
// Returns the face box (x, y, w, h) through `face` so callers can place labels.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double CentreX() const { return x + w / 2; }
    double CentreY() const { return y + h / 2; }
};
Image ButtonBase(int width, int height, Shape shape, const ButtonLook& look, Box* face = nullptr);

// Paints a blurred copy of `shape`'s silhouette under the current drawing: a drop shadow.
void PaintShadow(cairo_t* cr, const Image& shape, double dx, double dy, int blur, double opacity);

}  // namespace assetgen
