// The fonts the pictures are lettered with: DejaVu for text, Noto Color Emoji for fruit.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "tools/assetgen/color.h"

namespace assetgen {

enum class Face { Sans, Bold, SerifBold, Emoji };

// Loads the font files once; cairo serialises use of each face, so one set serves all threads.
class Fonts {
public:
    Fonts();  // throws std::runtime_error naming a missing font file
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* Get(Face face) const;
    // Glyph index of a code point in the emoji font (0 when it has none).
    unsigned long EmojiGlyph(char32_t codePoint) const;

private:
    struct Impl;
    Impl* impl_;
};

// Where a text's ink box is placed relative to the given point.
enum class Align { Centre, Left, Right };

// Adds the outline of `text` to the current path, its ink box centred vertically on y.
void TextPath(cairo_t* cr, const Fonts& fonts, Face face, double size, std::string_view text,
              double x, double y, Align align = Align::Centre);

struct TextStyle {
    Face face = Face::Bold;
    double size = 40;
    Rgba fill = Hex(0xFFFFFF);
    Rgba outline = Hex(0x000000, 0.85);
    double outlineWidth = 0;  // 0: no outline
    bool goldFill = false;    // metallic gold instead of `fill`
    double shadow = 0;        // drop-shadow offset in pixels, 0: none
};

// Lettering with an optional outline and shadow, ink box centred on (x, y) for Align::Centre.
void DrawText(cairo_t* cr, const Fonts& fonts, const TextStyle& style, std::string_view text,
              double x, double y, Align align = Align::Centre);

// The largest size up to `size` at which `text` is at most `maxWidth` wide.
double FitSize(const Fonts& fonts, Face face, double size, std::string_view text, double maxWidth);

// Draws a colour emoji scaled so that its ink fits a box of `box` pixels centred on (cx, cy).
void DrawEmoji(cairo_t* cr, const Fonts& fonts, char32_t codePoint, double cx, double cy,
               double box);

}  // namespace assetgen
