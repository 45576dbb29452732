/*
 * Draws the slot symbols and queues one job for each distinct symbol of the cell table. SymbolArt
 * draws the bare symbol in 220-unit coordinates scaled to the wanted size, from paths, text or an
 * emoji glyph, and Finish puts a shadow and an outline beneath it. A job makes that picture once
 * and derives the rest from it: the glow, the win frames and the blur frames, 15 pictures in
 * total. The frame functions work in pixels of kSymbolSize, so they expect a picture of that size.
 */
#include "tools/assetgen/symbols.h"

#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>

#include "model/cell.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
// Centred, this leaves 31 units on each side, room for the outline, the shadow and the win
// animation's growth.
constexpr double kContent = 158;  // the drawing's extent inside the 220 px design box

// Name, glyph and glow colour of a symbol. A zero `emoji` is not tested anywhere here: SymbolArt
// branches on the name, so a new row with 0 needs a branch of its own there.
struct SymbolLook {
    std::string_view name;
    char32_t emoji;  // 0: drawn with paths
    Rgba glow;
};

constexpr SymbolLook kLooks[] = {
    {"orange", 0x1F34A, Hex(0xFFA21F)},
    {"lemon", 0x1F34B, Hex(0xFFEA4A)},
    {"plum", 0, Hex(0xD48CFF)},
    {"banana", 0x1F34C, Hex(0xFFE15C)},
    {"cherry", 0x1F352, Hex(0xFF4D5E)},
    {"grapes", 0x1F347, Hex(0xC17BFF)},
    {"watermelon", 0x1F349, Hex(0x6BFF8A)},
    {"bar", 0, Hex(0xFFD34A)},
    {"seven", 0, Hex(0xFF3B30)},
    {"strawberry", 0x1F353, Hex(0xFF5C7A)},
    {"bell", 0x1F514, Hex(0xFFD84A)},
};

// Returns a reference into the constant table, so it stays valid for the whole run. An unknown
// name throws when the job runs, not when jobs are added.
const SymbolLook& LookOf(std::string_view name) {
    for (const SymbolLook& look : kLooks) {
        if (look.name == name) return look;
    }
    throw std::invalid_argument("no drawing for symbol " + std::string(name));
}

// All drawings below work in a 220 x 220 design box.

void DrawPlum(cairo_t* cr) {
    // Stem and leaf behind the fruit.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 106, 62);
    cairo_curve_to(cr, 106, 46, 112, 36, 124, 28);
    SetColor(cr, Hex(0x6B4226));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 118, 40);
    cairo_curve_to(cr, 130, 18, 160, 14, 178, 22);
    cairo_curve_to(cr, 166, 44, 138, 52, 118, 40);
    SetGradient(cr, Linear(118, 20, 170, 44, {{0, Hex(0x9BD34B)}, {1, Hex(0x3E8E2A)}}));
    cairo_fill(cr);
    cairo_move_to(cr, 122, 39);
    cairo_curve_to(cr, 138, 32, 154, 27, 172, 24);
    SetColor(cr, Hex(0x2F6E1F, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // The fruit: a tilted egg with a dimple at the stem.
    {
        SavedState keep(cr);
        cairo_translate(cr, 110, 128);
        // From here the origin is the fruit's centre, and the axes lean about 10 degrees
        // anticlockwise, since y points down.
        cairo_rotate(cr, -0.18);
        cairo_move_to(cr, 0, -70);
        cairo_curve_to(cr, 34, -86, 76, -60, 74, -6);
        cairo_curve_to(cr, 72, 48, 38, 80, -2, 80);
        cairo_curve_to(cr, -44, 80, -74, 46, -74, -4);
        cairo_curve_to(cr, -74, -58, -34, -86, 0, -70);
        cairo_close_path(cr);
        // cairo_fill clears the current path, so a copy is kept for the bloom below. Its
        // coordinates are in user space: it must be appended under this same transform, and then
        // destroyed.
        cairo_path_t* body = cairo_copy_path(cr);
        SetGradient(cr, Radial(-28, -36, 6, 0, 0, 95,
                               {{0, Hex(0xC98CF0)},
                                {0.35, Hex(0x8E3FC0)},
                                {0.8, Hex(0x5B1A86)},
                                {1, Hex(0x3A0D5A)}}));
        cairo_fill(cr);

        // Crease from the dimple down the right side.
        cairo_move_to(cr, 2, -66);
        cairo_curve_to(cr, 26, -40, 34, 8, 18, 70);
        SetColor(cr, Hex(0x3A0D5A, 0.55));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // A pale line just right of the dark one makes the crease look like a fold catching light.
        cairo_move_to(cr, 9, -62);
        cairo_curve_to(cr, 33, -36, 41, 8, 26, 66);
        SetColor(cr, Hex(0xD9A8F5, 0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);

        // Bloom on the skin and a glossy highlight.
        cairo_append_path(cr, body);
        SetGradient(cr, Radial(-20, -30, 0, -20, -30, 70,
                               {{0, Hex(0xFFFFFF, 0.22)}, {1, Hex(0xFFFFFF, 0)}}));
        cairo_fill(cr);
        cairo_path_destroy(body);
        cairo_save(cr);
        cairo_translate(cr, -38, -30);
        cairo_rotate(cr, -0.7);
        // The unit circle becomes a 22 x 11 ellipse. cairo_restore brings back the old axes but
        // keeps the path, which is not part of the saved state, so the fill still finds it.
        cairo_scale(cr, 22, 11);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        SetColor(cr, Hex(0xFFFFFF, 0.55));
        cairo_fill(cr);
        Circle(cr, -52, -2, 5);
        SetColor(cr, Hex(0xFFFFFF, 0.4));
        cairo_fill(cr);
    }
}

void DrawBar(cairo_t* cr, const Fonts& fonts) {
    // Margins of 18 at the sides and 58 above and below put the plate's centre at (110, 110),
    // where the lettering goes. Gold, red and black rounded boxes are stacked from the largest
    // inwards, each leaving a rim of the one before.
    const double x = 18, y = 58, w = 184, h = 104;
    RoundedRect(cr, x, y, w, h, 22);
    SetGold(cr, y, y + h);
    cairo_fill(cr);
    RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, 17);
    SetGradient(
        cr, Linear(0, y, 0, y + h, {{0, Hex(0xE8313C)}, {0.5, Hex(0xB3101C)}, {1, Hex(0x6E0610)}}));
    cairo_fill(cr);
    RoundedRect(cr, x + 14, y + 20, w - 28, h - 40, 10);
    SetGradient(cr, Linear(0, y + 20, 0, y + h - 20,
                           {{0, Hex(0x3A3A42)}, {0.5, Hex(0x111116)}, {1, Hex(0x000000)}}));
    // The path is kept so that the thin gold line can follow the same edge.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xFFD76A, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle letters;
    letters.face = Face::Bold;
    letters.size = 60;
    letters.goldFill = true;
    letters.outline = Hex(0x3A1A00);
    letters.outlineWidth = 3;
    DrawText(cr, fonts, letters, "BAR", 110, 110);
    // A shine across the top of the plate.
    RoundedRect(cr, x + 8, y + 8, w - 16, (h - 16) * 0.42, 14);
    // The gradient ends where the shape does, 37 units down, so the shine fades out without a hard
    // lower edge.
    SetGradient(cr, Linear(0, y + 8, 0, y + 8 + (h - 16) * 0.42,
                           {{0, Hex(0xFFFFFF, 0.4)}, {1, Hex(0xFFFFFF, 0.02)}}));
    cairo_fill(cr);
    // Little stars on the gold rim.
    for (double sx : {x + 12.0, x + w - 12.0}) {
        StarPath(cr, sx, y + h / 2, 7, 3, 5);
        SetColor(cr, Hex(0xFFF8D0));
        cairo_fill(cr);
    }
}

void DrawSeven(cairo_t* cr, const Fonts& fonts) {
    SavedState keep(cr);
    // A slanted, heavy seven.
    cairo_matrix_t slant;
    // Shifts x by -0.16y. With y pointing down, a point 65 above the origin moves about 10 to the
    // right, which leans the figure forward.
    cairo_matrix_init(&slant, 1, 0, -0.16, 1, 0, 0);
    // Translating before the slant makes the origin, not the canvas corner, the point that stays
    // put.
    cairo_translate(cr, 122, 110);
    cairo_transform(cr, &slant);
    TextPath(cr, fonts, Face::Bold, 172, "7", 0, 0);
    // Needed again as a clip after the final fill has cleared the path.
    cairo_path_t* glyph = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x3D1400));
    cairo_set_line_width(cr, 22);
    // Strokes go from widest to narrowest, and half of a stroke's width lies outside the glyph.
    // Widths 22, 15 and 3.5 therefore reach out 11, 7.5 and 1.75 units and show as nested rims,
    // while the fill covers their inner halves. Another order would bury the thinner ones.
    cairo_stroke_preserve(cr);
    SetGold(cr, -70, 70);
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0x5C0008));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    SetGradient(
        cr,
        Linear(
            0, -65, 0, 65,
            {{0, Hex(0xFF7A6E)}, {0.3, Hex(0xF0202C)}, {0.7, Hex(0xB5000F)}, {1, Hex(0x6E0008)}}));
    cairo_fill(cr);
    // Glossy upper half.
    cairo_append_path(cr, glyph);
    // Holds the shine inside the figure. A clip stays in force until the graphics state is
    // restored, so this comes last.
    cairo_clip(cr);
    cairo_rectangle(cr, -110, -80, 220, 62);
    SetGradient(cr, Linear(0, -68, 0, -18, {{0, Hex(0xFFFFFF, 0.55)}, {1, Hex(0xFFFFFF, 0.0)}}));
    cairo_fill(cr);
    cairo_path_destroy(glyph);
}

void DrawWildRibbon(cairo_t* cr, const Fonts& fonts) {
    const double top = 150, bottom = 192, left = 16, right = 204;
    // Folded tails behind the band.
    for (int side : {-1, 1}) {
        // `side` mirrors one set of offsets: minus `side` leads under the band, plus `side`
        // outwards. The left tail runs from x = 34 to 8, the right one from 186 to 212.
        const double edge = side < 0 ? left : right;
        cairo_move_to(cr, edge - side * 18, top + 10);
        cairo_line_to(cr, edge + side * 8, top + 14);
        cairo_line_to(cr, edge + side * 0, top + 27);
        cairo_line_to(cr, edge + side * 8, bottom + 6);
        cairo_line_to(cr, edge - side * 18, bottom + 2);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x7A0A14));
        cairo_fill(cr);
    }
    cairo_move_to(cr, left, top + 6);
    // Both long edges bow upwards: at the middle the band spans roughly y = 147 to 183, not 150 to
    // 192. The lettering is raised by 3 for that reason.
    cairo_curve_to(cr, 70, top - 6, 150, top - 6, right, top + 6);
    cairo_line_to(cr, right, bottom);
    cairo_curve_to(cr, 150, bottom - 12, 70, bottom - 12, left, bottom);
    cairo_close_path(cr);
    SetGradient(cr, Linear(0, top - 6, 0, bottom,
                           {{0, Hex(0xFF5A5F)}, {0.45, Hex(0xD81B2B)}, {1, Hex(0x8E0A17)}}));
    cairo_fill_preserve(cr);
    SetGold(cr, top - 6, bottom);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    TextStyle wild;
    wild.size = 33;
    wild.fill = Hex(0xFFFFFF);
    wild.outline = Hex(0x5A0010);
    wild.outlineWidth = 2.5;
    DrawText(cr, fonts, wild, "WILD", 110, (top + bottom) / 2 - 3);
}

// Stacks shadow, outline and drawing from back to front in a new picture.
Image Finish(const Image& art, Rgba outline) {
    Image picture(art.Width(), art.Height());
    Canvas cr(picture);
    // Effect sizes are given in design units, so they grow with the picture: at 440 pixels a unit
    // is 2 and the shadow drops 10 pixels. Only the width is measured, so the art has to be
    // square.
    const double unit = art.Width() / 220.0;
    Paint(cr,
          SoftShape(art, Hex(0x000000, 0.55), 2 * unit, static_cast<int>(std::lround(4 * unit))), 0,
          5 * unit);
    Paint(cr, Dilated(art, 4 * unit, outline), 0, 0);
    Paint(cr, art, 0, 0);
    return picture;
}

// A glow pulse with a small hop: frame 0 is the still picture.
Image LineFrame(const Image& picture, const Image& glow, int frame) {
    // Runs from 0 to 0.9 and stops short of 1, which would repeat frame 0 when looping. At frame 5
    // the pulse is 1, the scale 1.07 and the hop 9 pixels up; by frame 9 the scale is back to
    // about 1.007.
    const double t = static_cast<double>(frame) / kLineFrames;
    const double pulse = std::pow(std::sin(kPi * t), 2);
    const double scale = 1 + 0.07 * pulse;
    const double hop = -9 * std::sin(kPi * t);
    const double c = kSymbolSize / 2.0;
    // The glow gets a picture of its own so that FadeEdges softens just the glow where it nears
    // the border, and not the symbol. The inner scope ends its canvas before the pixels are
    // changed.
    Image halo(kSymbolSize, kSymbolSize);
    {
        Canvas hc(halo);
        PaintCentred(hc, glow, c, c + hop, scale, 0.95 * pulse);
    }
    FadeEdges(halo, 26);
    Image out(kSymbolSize, kSymbolSize);
    Canvas cr(out);
    Paint(cr, halo, 0, 0);
    PaintCentred(cr, picture, c, c + hop, scale);
    // Twinkles that come and go at different moments of the pulse.
    struct Twinkle {
        double x, y, size, phase;
    };
    constexpr Twinkle kTwinkles[] = {
        {46, 50, 16, 0.0}, {178, 70, 13, 0.33}, {160, 178, 15, 0.66}, {58, 168, 11, 0.5}};
    for (const Twinkle& tw : kTwinkles) {
        // The phase shifts a twinkle's own half sine, wrapping at 1. The one with phase 0.5 is at
        // zero in frame 5, when the symbol glows most. Multiplying by `pulse` hides them all at
        // frame 0.
        const double local = std::sin(kPi * std::fmod(t + tw.phase, 1.0));
        Sparkle(cr, tw.x, tw.y + hop, tw.size * (0.6 + 0.4 * local), pulse * local);
    }
    return out;
}

// The symbol smeared along the reel's travel; successive frames creep downwards.
Image BlurFrame(const Image& picture, int frame) {
    // Indexed by frame, which must be below kBlurFrames. Raising that constant without adding
    // values here would leave zeros for the new frames.
    constexpr int kRadius[kBlurFrames] = {13, 16, 13, 10};
    constexpr double kShift[kBlurFrames] = {-6, -2, 2, 6};
    Image out(kSymbolSize, kSymbolSize);
    {
        Canvas cr(out);
        SavedState keep(cr);
        cairo_translate(cr, kSymbolSize / 2.0, kSymbolSize / 2.0 + kShift[frame]);
        cairo_scale(cr, 0.97, 1.08);
        // Together with the translation this places the picture's centre at the origin, so the
        // slight narrowing and stretching happen about the middle.
        cairo_set_source_surface(cr, picture.Surface(), -kSymbolSize / 2.0, -kSymbolSize / 2.0);
        cairo_paint_with_alpha(cr, 0.95);
    }
    BlurVertical(out, kRadius[frame], 2);
    return out;
}

}  // namespace

Image SymbolArt(const Fonts& fonts, std::string_view name, int size) {
    // Looked up first, so an unknown name throws before anything is drawn.
    const SymbolLook& look = LookOf(name);
    Image art(size, size);
    Canvas cr(art);
    cairo_scale(cr, size / 220.0, size / 220.0);
    if (name == "plum") {
        // Move, scale, move back: shrinks the drawing about (110, 112). The stem's tip at y = 28
        // lands near 40.
        cairo_translate(cr, 110, 112);
        cairo_scale(cr, 0.86, 0.86);
        cairo_translate(cr, -110, -112);
        DrawPlum(cr);
    } else if (name == "bar") {
        DrawBar(cr, fonts);
    } else if (name == "seven") {
        DrawSeven(cr, fonts);
    } else if (name == "bell") {
        // Ribbon tails reach from 8 to 212; shrinking by 0.9 about the centre brings them to about
        // 18 and 202, leaving space for the outline. The ribbon is drawn after the bell so that it
        // lies across it.
        cairo_translate(cr, 110, 110);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -110, -110);
        DrawEmoji(cr, fonts, look.emoji, 110, 96, kContent * 0.92);
        DrawWildRibbon(cr, fonts);
    } else {
        DrawEmoji(cr, fonts, look.emoji, 110, 112, kContent);
    }
    return art;
}

// DrawSeven is local to this source file; this gives other files a way to call it.
void DrawSevenArt(cairo_t* cr, const Fonts& fonts) {
    DrawSeven(cr, fonts);
}

Image SymbolPicture(const Fonts& fonts, std::string_view name, int size) {
    return Finish(SymbolArt(fonts, name, size), Hex(0x1B0B26, 0.92));
}

void AddSymbolJobs(JobList& jobs) {
    std::set<std::string> seen;
    for (const DataModel::Cell& cell : DataModel::CellDatabase::cellList) {
        const std::string id = std::to_string(cell.CellId) + "_" + cell.CollectionID;
        // The table may list a symbol more than once; a repeated id is skipped so that its
        // pictures are made and written a single time.
        if (!seen.insert(id).second) continue;
        const std::string name = cell.CollectionID;
        // The job copies `id` and `name`, since the loop's strings are gone by the time it may
        // run.
        jobs.push_back({"Images/Symbols/" + id, [id, name](const Fonts& fonts, AssetWriter& out) {
                            const Image picture = SymbolPicture(fonts, name);
                            out.Picture("Images/Symbols/" + id, picture);
                            const Image glow = SoftShape(picture, LookOf(name).glow, 5, 7);
                            // Frame 0 is the still picture itself, as the pulse is zero there, so
                            // the loop starts at 1.
                            out.Picture("Animations/" + id + "/0", picture);
                            for (int f = 1; f < kLineFrames; ++f) {
                                out.Picture("Animations/" + id + "/" + std::to_string(f),
                                            LineFrame(picture, glow, f));
                            }
                            for (int f = 0; f < kBlurFrames; ++f) {
                                out.Picture("Animations/" + id + "_blur/" + std::to_string(f),
                                            BlurFrame(picture, f));
                            }
                        }});
    }
}

}  // namespace assetgen
