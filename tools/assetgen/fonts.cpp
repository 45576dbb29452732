/*
 * Opens four font files with FreeType, wraps them as cairo faces and draws text and emoji through
 * them. Placement goes by measured ink, not by advance or baseline: TextPath turns the extents
 * into a starting point, and DrawText builds the shadow and then the lettering on that path.
 * DrawEmoji does the same for a single glyph, and FitSize measures without drawing. The FreeType
 * objects stay owned by Fonts and must outlive the cairo faces made from them.
 */
#include "tools/assetgen/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tools/assetgen/image.h"

namespace assetgen {

namespace {
// The order must match the Face enumerators, because Get and EmojiGlyph use a Face as the index.
constexpr std::array<const char*, 4> kFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};
}  // namespace

// Everything starts as null, so the destructor can also clear up a set that is only partly loaded.
struct Fonts::Impl {
    FT_Library library = nullptr;
    std::array<FT_Face, 4> faces{};
    std::array<cairo_font_face_t*, 4> cairoFaces{};
};

Fonts::Fonts() : impl_(new Impl) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        delete impl_;
        throw std::runtime_error("FreeType did not start");
    }
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        if (FT_New_Face(impl_->library, kFiles[i], 0, &impl_->faces[i]) != 0) {
            const std::string file = kFiles[i];
            // A destructor does not run for an object whose constructor throws, so it is called by
            // hand to release the faces opened so far and the library.
            this->~Fonts();
            throw std::runtime_error("cannot open font " + file +
                                     " (packages fonts-dejavu-core, fonts-noto-color-emoji)");
        }
        const bool emoji = i == static_cast<std::size_t>(Face::Emoji);
        // The emoji font holds one bitmap size; cairo scales it from there.
        if (emoji && impl_->faces[i]->num_fixed_sizes > 0) FT_Select_Size(impl_->faces[i], 0);
        // Without FT_LOAD_COLOR the emoji would lose their colour bitmaps; without hinting, letter
        // outlines keep their proportions at any size.
        impl_->cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(
            impl_->faces[i], emoji ? FT_LOAD_COLOR : FT_LOAD_NO_HINTING);
    }
}

Fonts::~Fonts() {
    if (impl_ == nullptr) return;
    for (cairo_font_face_t* face : impl_->cairoFaces) {
        if (face != nullptr) cairo_font_face_destroy(face);
    }
    // cairo may still hold the faces in its caches; empty them before FreeType goes.
    cairo_debug_reset_static_data();
    for (FT_Face face : impl_->faces) {
        if (face != nullptr) FT_Done_Face(face);
    }
    FT_Done_FreeType(impl_->library);
    delete impl_;
    impl_ = nullptr;
}

cairo_font_face_t* Fonts::Get(Face face) const {
    return impl_->cairoFaces[static_cast<std::size_t>(face)];
}

unsigned long Fonts::EmojiGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(Face::Emoji)], codePoint);
}

void TextPath(cairo_t* cr, const Fonts& fonts, Face face, double size, std::string_view text,
              double x, double y, Align align) {
    // A string_view need not end in a null character, which cairo's text calls rely on.
    const std::string owned(text);
    cairo_set_font_face(cr, fonts.Get(face));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, owned.c_str(), &ink);
    // The bearing runs from the pen to the ink's left edge: for x = 100, bearing 2 and width 40
    // the pen starts at 78 and the ink spans 80 to 120.
    double left = x - ink.x_bearing - ink.width / 2;
    if (align == Align::Left) left = x - ink.x_bearing;
    if (align == Align::Right) left = x - ink.x_bearing - ink.width;
    cairo_move_to(cr, left, y - ink.y_bearing - ink.height / 2);
    cairo_text_path(cr, owned.c_str());
}

void DrawText(cairo_t* cr, const Fonts& fonts, const TextStyle& style, std::string_view text,
              double x, double y, Align align) {
    SavedState keep(cr);
    // cairo_save does not cover the path, so a path left by the caller would otherwise be painted
    // along with the text.
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow > 0) {
        TextPath(cr, fonts, style.face, style.size, text, x, y + style.shadow, align);
        SetColor(cr, Hex(0x000000, 0.45));
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    TextPath(cr, fonts, style.face, style.size, text, x, y, align);
    if (style.outlineWidth > 0) {
        SetColor(cr, style.outline);
        // A stroke lies half inside the letter, where the fill then covers it, so twice the width
        // leaves outlineWidth visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    if (style.goldFill) {
        double x0, y0, x1, y1;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        SetGold(cr, y0, y1);
    } else {
        SetColor(cr, style.fill);
    }
    cairo_fill(cr);
}

double FitSize(const Fonts& fonts, Face face, double size, std::string_view text, double maxWidth) {
    Image scratch(1, 1);
    Canvas cr(scratch);
    const std::string owned(text);
    cairo_set_font_face(cr, fonts.Get(face));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, owned.c_str(), &ink);
    // Ink width is taken to grow in step with size: 300 wide at size 40 with a limit of 150 gives
    // size 20.
    return ink.width <= maxWidth ? size : size * maxWidth / ink.width;
}

void DrawEmoji(cairo_t* cr, const Fonts& fonts, char32_t codePoint, double cx, double cy,
               double box) {
    SavedState keep(cr);
    cairo_set_font_face(cr, fonts.Get(Face::Emoji));
    // The size only serves for measuring, since the scale is derived from the result: ink 120 by
    // 110 in a box of 60 is scaled by 0.5.
    cairo_set_font_size(cr, 100);
    cairo_glyph_t glyph{fonts.EmojiGlyph(codePoint), 0, 0};
    cairo_text_extents_t ink;
    cairo_glyph_extents(cr, &glyph, 1, &ink);
    const double scale = box / std::max(ink.width, ink.height);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    glyph.x = -ink.x_bearing - ink.width / 2;
    glyph.y = -ink.y_bearing - ink.height / 2;
    cairo_show_glyphs(cr, &glyph, 1);
}

}  // namespace assetgen
