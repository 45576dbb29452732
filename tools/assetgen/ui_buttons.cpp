/*
 * Draws the game's button pictures from one table of designs and queues a job for each. Designs
 * pairs every name, size and face look with a decorator that paints the icon or word;
 * AddButtonJobs calls it once per language and keeps the entries that language needs. When a job
 * runs, ButtonBase paints the empty face and reports its box, and the decorator then draws inside
 * that box. Icon sizes are mostly fractions of the box, and the icons share StrokeIcon and
 * FillIcon, which consume the current path.
 */
#include "tools/assetgen/ui_buttons.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "i18n/texts.h"
#include "tools/assetgen/picture_words.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// White strokes with a dark edge: the style of every icon on a button face.
void StrokeIcon(cairo_t* cr, double width, Rgba edge = Hex(0x000000, 0.45)) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, edge);
    // The dark stroke is 5 wider and goes first, so 2.5 pixels of it show on each side of the
    // white one. The path has to be preserved for the second stroke.
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void FillIcon(cairo_t* cr, Rgba edge = Hex(0x000000, 0.45)) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, edge);
    cairo_set_line_width(cr, 5);
    // Half of the 5-pixel stroke falls inside the shape and is covered by the white fill, which
    // leaves an edge of 2.5 pixels outside.
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

// Writes a word centred on the face, with FitSize given 84 percent of the face's width as the
// limit. The outline follows the resulting size, 4.34 at 62 for instance, but does not go below 2,
// so small words keep a visible edge.
void Label(cairo_t* cr, const Fonts& fonts, const Box& face, std::string_view text, double size,
           Rgba edge, Rgba fill = Hex(0xFFFFFF)) {
    TextStyle style;
    style.size = FitSize(fonts, Face::Bold, size, text, face.w * 0.84);
    style.fill = fill;
    style.outline = edge;
    style.outlineWidth = std::max(2.0, style.size * 0.07);
    style.shadow = 2;
    DrawText(cr, fonts, style, text, face.CentreX(), face.CentreY());
}

using Decorate = std::function<void(cairo_t*, const Fonts&, const Box&)>;

// One row of the table. `decorate` must hold a callable, since the job calls it without a test,
// and `name` must point to text that outlives the jobs, as the string literals in Designs do.
struct ButtonDesign {
    const char* name;
    int width, height;
    Shape shape;
    ButtonLook look;
    Decorate decorate;
    bool worded = false;  // words on its face: drawn again in each language
};

// The decorator owns its text: it runs long after the strings in Designs are gone.
Decorate Text(std::string text, double size) {
    return [text = std::move(text), size](cairo_t* cr, const Fonts& fonts, const Box& face) {
        Label(cr, fonts, face, text, size, Hex(0x000000, 0.55));
    };
}

// Both bars go into one path before the stroke. Stroked one by one, the dark edge of the second
// would cut across the white of the first.
void PlusMinus(cairo_t* cr, const Box& face, bool plus) {
    const double cx = face.CentreX(), cy = face.CentreY(), arm = face.w * 0.24;
    cairo_move_to(cr, cx - arm, cy);
    cairo_line_to(cr, cx + arm, cy);
    if (plus) {
        cairo_move_to(cr, cx, cy - arm);
        cairo_line_to(cr, cx, cy + arm);
    }
    StrokeIcon(cr, face.w * 0.13);
}

void Cross(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), cy = face.CentreY(), arm = face.w * 0.22;
    cairo_move_to(cr, cx - arm, cy - arm);
    cairo_line_to(cr, cx + arm, cy + arm);
    cairo_move_to(cr, cx + arm, cy - arm);
    cairo_line_to(cr, cx - arm, cy + arm);
    // One stroke for both diagonals, so that their dark edges do not cross the white centre.
    StrokeIcon(cr, face.w * 0.12);
}

void Home(cairo_t* cr, const Box& face) {
    // The roof rises 1.1 s above cy and the walls drop only 0.95 s below it; the shift of 2 pixels
    // down roughly evens this out. The doorway is a notch in the single outline, so the face shows
    // through it.
    const double cx = face.CentreX(), cy = face.CentreY() + 2, s = face.w * 0.3;
    cairo_move_to(cr, cx - s * 1.15, cy - s * 0.05);
    cairo_line_to(cr, cx, cy - s * 1.1);
    cairo_line_to(cr, cx + s * 1.15, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.8, cy + s * 0.95);
    cairo_line_to(cr, cx + s * 0.25, cy + s * 0.95);
    cairo_line_to(cr, cx + s * 0.25, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.95);
    cairo_line_to(cr, cx - s * 0.8, cy + s * 0.95);
    cairo_line_to(cr, cx - s * 0.8, cy - s * 0.05);
    cairo_close_path(cr);
    FillIcon(cr);
}

void Speaker(cairo_t* cr, const Box& face, bool on) {
    // The horn is moved left to make room for what follows it, and the whole icon stays nearly
    // centred. Off, with s = 0.2 w, the strokes' centre lines run from 1.5 s left of the face's
    // centre to 1.5 s right of it.
    const double cx = face.CentreX() - face.w * (on ? 0.12 : 0.1), cy = face.CentreY(),
                 s = face.w * 0.2;
    cairo_move_to(cr, cx - s * 1.0, cy - s * 0.45);
    cairo_line_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 1.15);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 1.15);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 1.0, cy + s * 0.45);
    cairo_close_path(cr);
    FillIcon(cr);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Without a new sub-path cairo would join the end of the first arc to the start of the
            // second with a line. The radii are 1.05 s and 1.55 s, and the arcs span about 46
            // degrees above and below the axis.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.5, cy, s * (0.55 + 0.5 * i), -0.8, 0.8);
        }
        StrokeIcon(cr, face.w * 0.06);
    } else {
        const double x = cx + s * 1.45, arm = s * 0.55;
        cairo_move_to(cr, x - arm, cy - arm);
        cairo_line_to(cr, x + arm, cy + arm);
        cairo_move_to(cr, x + arm, cy - arm);
        cairo_line_to(cr, x - arm, cy + arm);
        // A red edge in place of the usual dark one sets the cross apart from the horn.
        StrokeIcon(cr, face.w * 0.075, Hex(0x8A0010, 0.8));
    }
}

void Chevron(cairo_t* cr, const Box& face, bool right) {
    // The 4 pixels move the arrow towards the side it points to. `dir` mirrors the horizontal
    // offsets, so both directions share one path.
    const double cx = face.CentreX() + (right ? 4 : -4), cy = face.CentreY(), s = face.w * 0.26;
    const double dir = right ? 1 : -1;
    cairo_move_to(cr, cx - dir * s * 0.6, cy - s * 1.2);
    cairo_line_to(cr, cx + dir * s * 0.6, cy);
    cairo_line_to(cr, cx - dir * s * 0.6, cy + s * 1.2);
    StrokeIcon(cr, face.w * 0.16);
}

void Coins(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), cy = face.CentreY(), r = face.w * 0.27;
    for (int i = 2; i >= 0; --i) {  // a small stack, then the front coin
        const double y = cy + r * 0.55 - i * r * 0.28;
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.15, y);
        // The circle is flattened into a coin seen at a slant. The transform is undone before the
        // stroke, so the rim is equally wide all round, and the gradient's span of 0.42 r each way
        // matches the flattened height.
        cairo_scale(cr, 1, 0.42);
        Circle(cr, 0, 0, r);
        cairo_restore(cr);
        SetGold(cr, y - r * 0.42, y + r * 0.42);
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x6B4500));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // This coin faces the viewer and is painted after the stack, so it covers part of it.
    const double fx = cx + r * 0.25, fy = cy - r * 0.25;
    Circle(cr, fx, fy, r * 0.8);
    SetGold(cr, fy - r * 0.8, fy + r * 0.8);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x6B4500));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    StarPath(cr, fx, fy + 1, r * 0.48, r * 0.2, 5);
    SetColor(cr, Hex(0xFFF6C8));
    cairo_fill(cr);
    // The "buy more" plus badge.
    const double bx = cx - r * 0.9, by = cy - r * 0.75, br = r * 0.42;
    Circle(cr, bx, by, br);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    // The arms end at 0.55 br and their round caps add 0.19 br, so the plus stays inside the white
    // disc.
    cairo_move_to(cr, bx - br * 0.55, by);
    cairo_line_to(cr, bx + br * 0.55, by);
    cairo_move_to(cr, bx, by - br * 0.55);
    cairo_line_to(cr, bx, by + br * 0.55);
    SetColor(cr, Hex(0x1E9E3E));
    cairo_set_line_width(cr, br * 0.38);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Play(cairo_t* cr, const Box& face) {
    // The triangle's centroid lies about 0.22 s, or 0.05 of the face's width, left of cx. Moving
    // cx right by that much puts its visual weight on the centre of the face.
    const double cx = face.CentreX() + face.w * 0.05, cy = face.CentreY(), s = face.w * 0.24;
    cairo_move_to(cr, cx - s * 0.8, cy - s);
    cairo_line_to(cr, cx + s * 0.95, cy);
    cairo_line_to(cr, cx - s * 0.8, cy + s);
    cairo_close_path(cr);
    FillIcon(cr);
}

// Three podium steps, the middle one highest, with a star over it.
void Podium(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), base = face.CentreY() + face.h * 0.26, w = face.w * 0.17;
    const double heights[] = {0.22, 0.36, 0.14};
    for (int i = 0; i < 3; ++i) {
        // The columns touch: with i = 0, 1, 2 they start at cx - 1.5 w, cx - 0.5 w and cx + 0.5 w.
        // All three are in the path before FillIcon strokes and fills, so the white covers the
        // dark lines between them and they read as one block.
        const double x = cx + (i - 1) * w - w / 2;
        const double h = face.h * heights[i];
        cairo_rectangle(cr, x, base - h, w, h);
    }
    FillIcon(cr);
    // The star's centre is 0.13 of the face's height above the middle step, whose 0.36 is repeated
    // here; a change to that step's height must be made in both places. It is filled apart from
    // the steps because FillIcon would turn it white.
    StarPath(cr, cx, base - face.h * 0.36 - face.h * 0.13, face.w * 0.1, face.w * 0.045, 5);
    SetColor(cr, Hex(0xFFE36B));
    cairo_fill(cr);
}

// Builds the decorator for a colour button: the word on the left, two suit pips on the right. The
// text and suits are captured by value, because the decorator runs after Designs has returned.
Decorate ColourCall(std::string text, Suit first, Suit second) {
    return
        [text = std::move(text), first, second](cairo_t* cr, const Fonts& fonts, const Box& face) {
            Box left = face;
            // The word gets the part of the face from 0.04 to 0.76 of its width, which keeps it
            // clear of the pips centred about 0.84.
            left.w *= 0.72;
            left.x += face.w * 0.04;
            Label(cr, fonts, left, text, 34, Hex(0x000000, 0.6));
            const double px = face.x + face.w * 0.84, py = face.CentreY();
            for (int i = 0; i < 2; ++i) {
                const Suit suit = i == 0 ? first : second;
                // The pips are 26 high and their centres 26 apart, so one sits right above the
                // other, and the 6 pixels each way set them on a slant.
                const double y = py + (i == 0 ? -13 : 13), x = px + (i == 0 ? -6 : 6);
                SuitPath(cr, suit, x, y, 26);
                SetColor(cr, Hex(0x000000, 0.5));
                cairo_set_line_width(cr, 3);
                cairo_stroke_preserve(cr);
                SetColor(cr, Hex(0xFFFFFF));
                cairo_fill(cr);
            }
        };
}

// A clock face: the history of rounds.
void Clock(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), cy = face.CentreY(), r = face.w * 0.26;
    Circle(cr, cx, cy, r);
    // The rim is stroked before the hands are added, as the two use different widths.
    StrokeIcon(cr, face.w * 0.07);
    // One path up to the centre and out again gives the hands a rounded joint. They point to
    // twelve and to about four o'clock.
    cairo_move_to(cr, cx, cy - r * 0.62);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.28);
    StrokeIcon(cr, face.w * 0.06);
}

// A five-pointed star stamped on a coin.
void Star(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), cy = face.CentreY(), outer = face.w * 0.3,
                 inner = outer * 0.45;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? outer : inner;
        // The angle starts straight up, since y runs down, and steps by 36 degrees. Even k gives a
        // tip and odd k a notch, so ten points make five tips.
        const double a = -kPi / 2 + k * kPi / 5;
        if (k == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
    // Partly transparent, so the coin's gold shows through and the star looks stamped in.
    SetColor(cr, Hex(0x8A5A00, 0.55));
    cairo_fill(cr);
}

// A short list with a mark at each row: the paytable, not the help page's "i".
void PayList(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), cy = face.CentreY(), step = face.h * 0.17;
    for (int row = -1; row <= 1; ++row) {
        const double y = cy + row * step;
        cairo_move_to(cr, cx - face.w * 0.02, y);
        cairo_line_to(cr, cx + face.w * 0.22, y);
    }
    // The bars are stroked before the marks join the path, because the marks are filled yellow and
    // StrokeIcon would draw them in white.
    StrokeIcon(cr, face.w * 0.07);
    for (int row = -1; row <= 1; ++row) {
        Circle(cr, cx - face.w * 0.17, cy + row * step, face.w * 0.06);
    }
    SetColor(cr, Hex(0x000000, 0.45));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xFFE36B));
    cairo_fill(cr);
}

// A lightning bolt: quick spin.
void Bolt(cairo_t* cr, const Box& face) {
    // The two short level steps, at 0.12 s below the centre and 0.18 s above it, make the kink in
    // the bolt. The quick-spin buttons share this icon, so on and off differ by the face colour
    // alone.
    const double cx = face.CentreX(), cy = face.CentreY(), s = face.w * 0.3;
    cairo_move_to(cr, cx + s * 0.25, cy - s * 1.05);
    cairo_line_to(cr, cx - s * 0.6, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.12);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 1.05);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.18);
    cairo_close_path(cr);
    FillIcon(cr);
}

// A cog: eight teeth around a wheel with a hole, the settings sign.
void Gear(cairo_t* cr, const Box& face) {
    const double cx = face.CentreX(), cy = face.CentreY(), outer = face.w * 0.31,
                 inner = face.w * 0.23;
    constexpr int kTeeth = 8;
    for (int k = 0; k < kTeeth * 4; ++k) {
        // Each tooth: up the flank, across the top, down the flank, across the gap.
        const double a = k * kPi / (kTeeth * 2) - kPi / (kTeeth * 4);
        // There are 32 points, 11.25 degrees apart. For the first tooth, k = 0 is on the inner
        // radius at -5.6 degrees, k = 1 and 2 on the outer at 5.6 and 16.9, and k = 3 back on the
        // inner at 28.1. The tops are one step wide, and the flanks slope.
        const double r = (k % 4 == 1 || k % 4 == 2) ? outer : inner;
        if (k == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the teeth. Under cairo's default winding rule the two
    // cancel out there and the face shows through; an arc in the same direction would be filled
    // in.
    cairo_arc_negative(cr, cx, cy, face.w * 0.1, 2 * kPi, 0);
    cairo_close_path(cr);
    FillIcon(cr);
}

// Stands in where nothing is painted on the face, because an empty std::function would throw when
// the job calls it.
void Blank(cairo_t*, const Fonts&, const Box&) {}

// Builds the whole table for one language. Words are looked up here, while the job list is made,
// and copied into the decorators. A row that paints a word has to set `worded`, or it is made in
// English only.
std::vector<ButtonDesign> Designs(const PictureLanguage& language) {
    const auto& say = language.words;
    const ButtonLook green{Hex(0x1FA84A)}, blue{Hex(0x2F7FE0)}, purple{Hex(0x7440D8)},
        orange{Hex(0xF2661C)}, red{Hex(0xD9202E)};
    // The silver rim and grey face are shared by the switched-off states and the unselected choice
    // button.
    ButtonLook off{Hex(0x66626E), Rim::Silver};
    ButtonLook black{Hex(0x2A2A34)};
    ButtonLook rounded = purple;
    rounded.cornerRadius = 30;
    ButtonLook big = green;
    big.rimWidth = 12;
    const std::string spin = say(i18n::Mark("SPIN")), gamble = say(i18n::Mark("GAMBLE"));
    return {
        {"button_spin", 260, 260, Shape::Circle, big,
         [spin](cairo_t* cr, const Fonts& fonts, const Box& face) {
             // A ring of light inside the rim, then the word.
             Circle(cr, face.CentreX(), face.CentreY(), face.w * 0.42);
             SetColor(cr, Hex(0xFFFFFF, 0.25));
             cairo_set_line_width(cr, 3);
             cairo_stroke(cr);
             // The whole box is the limit here, not the ring, so a long word may run over the
             // ring, which is why the ring is painted first.
             Label(cr, fonts, face, spin, 62, Hex(0x0B4A1E));
         },
         true},
        {"button_bet_up", 120, 120, Shape::Circle, blue,
         [](cairo_t* cr, const Fonts&, const Box& face) { PlusMinus(cr, face, true); }},
        {"button_bet_down", 120, 120, Shape::Circle, blue,
         [](cairo_t* cr, const Fonts&, const Box& face) { PlusMinus(cr, face, false); }},
        {"gamble_on", 240, 110, Shape::Pill, orange, Text(gamble, 36), true},
        {"gamble_off", 240, 110, Shape::Pill, off,
         [gamble](cairo_t* cr, const Fonts& fonts, const Box& face) {
             // Grey letters instead of white make the switched-off state look dim beside
             // gamble_on, which has the same word and size.
             Label(cr, fonts, face, gamble, 36, Hex(0x2A2830, 0.7), Hex(0xB9B5C2));
         },
         true},
        {"button_collect", 240, 110, Shape::Pill, green, Text(say(i18n::Mark("COLLECT")), 34),
         true},
        {"button_double", 240, 110, Shape::Pill, purple, Text(say(i18n::Mark("DOUBLE")), 34), true},
        {"button_close", 90, 90, Shape::Circle, red,
         [](cairo_t* cr, const Fonts&, const Box& face) { Cross(cr, face); }},
        {"button_menu", 120, 120, Shape::Rounded, rounded,
         [](cairo_t* cr, const Fonts&, const Box& face) { Home(cr, face); }},
        {"button_info", 100, 100, Shape::Circle, blue,
         [](cairo_t* cr, const Fonts& fonts, const Box& face) {
             // Drawn directly because Label has no choice of typeface. The letter counts as an
             // icon, so the row is not worded and every language shares the picture.
             TextStyle i;
             i.face = Face::SerifBold;
             i.size = 54;
             i.outline = Hex(0x000000, 0.45);
             i.outlineWidth = 2.5;
             DrawText(cr, fonts, i, "i", face.CentreX(), face.CentreY());
         }},
        {"button_pays", 100, 100, Shape::Circle, orange,
         [](cairo_t* cr, const Fonts&, const Box& face) { PayList(cr, face); }},
        {"button_quick_on", 100, 100, Shape::Circle, orange,
         [](cairo_t* cr, const Fonts&, const Box& face) { Bolt(cr, face); }},
        {"button_quick_off", 100, 100, Shape::Circle, off,
         [](cairo_t* cr, const Fonts&, const Box& face) { Bolt(cr, face); }},
        {"sound_on", 100, 100, Shape::Circle, ButtonLook{Hex(0x17A39B)},
         [](cairo_t* cr, const Fonts&, const Box& face) { Speaker(cr, face, true); }},
        {"sound_off", 100, 100, Shape::Circle, off,
         [](cairo_t* cr, const Fonts&, const Box& face) { Speaker(cr, face, false); }},
        {"arrow_left", 120, 160, Shape::Rounded, rounded,
         [](cairo_t* cr, const Fonts&, const Box& face) { Chevron(cr, face, false); }},
        {"arrow_right", 120, 160, Shape::Rounded, rounded,
         [](cairo_t* cr, const Fonts&, const Box& face) { Chevron(cr, face, true); }},
        {"button_deal", 260, 120, Shape::Pill, green, Text(say(i18n::Mark("DEAL")), 48), true},
        {"button_draw", 260, 120, Shape::Pill, blue, Text(say(i18n::Mark("DRAW")), 48), true},
        {"button_red", 240, 110, Shape::Pill, red,
         ColourCall(say(i18n::Mark("RED")), Suit::Hearts, Suit::Diamonds), true},
        {"button_black", 240, 110, Shape::Pill, black,
         ColourCall(say(i18n::Mark("BLACK")), Suit::Spades, Suit::Clubs), true},
        {"button_store", 100, 100, Shape::Circle, ButtonLook{Hex(0x22A646)},
         [](cairo_t* cr, const Fonts&, const Box& face) { Coins(cr, face); }},
        {"button_video", 100, 100, Shape::Circle, orange,
         [](cairo_t* cr, const Fonts&, const Box& face) { Play(cr, face); }},
        {"button_leaderboard", 100, 100, Shape::Circle, purple,
         [](cairo_t* cr, const Fonts&, const Box& face) { Podium(cr, face); }},
        {"button_buy", 240, 110, Shape::Pill, green, Text(say(i18n::Mark("BUY")), 40), true},
        {"button_cancel", 240, 110, Shape::Pill, red, Text(say(i18n::Mark("CANCEL")), 34), true},
        // Faces without words: the game writes their changing labels on them.
        {"button_auto", 150, 110, Shape::Pill, purple, Blank},
        {"button_choice", 200, 90, Shape::Rounded, off, Blank},
        {"button_choice_on", 200, 90, Shape::Rounded, orange, Blank},
        {"button_wide_green", 300, 110, Shape::Pill, green, Blank},
        {"button_wide_blue", 300, 110, Shape::Pill, blue, Blank},
        {"button_history", 100, 100, Shape::Circle, purple,
         [](cairo_t* cr, const Fonts&, const Box& face) { Clock(cr, face); }},
        {"button_settings", 100, 100, Shape::Circle, ButtonLook{Hex(0x5A6478)},
         [](cairo_t* cr, const Fonts&, const Box& face) { Gear(cr, face); }},
        {"coin", 96, 96, Shape::Circle, ButtonLook{Hex(0xF2B20C)},
         [](cairo_t* cr, const Fonts&, const Box& face) { Star(cr, face); }},
    };
}

}  // namespace

void AddButtonJobs(JobList& jobs) {
    for (const PictureLanguage& language : PictureLanguages()) {
        for (ButtonDesign& design : Designs(language)) {
            // Other languages get the worded buttons alone. For those without words just the
            // English picture is written.
            if (!language.code.empty() && !design.worded) continue;
            const std::string path = language.Path(std::string("Images/UI/") + design.name);
            // The design is copied into the job, since the vector from Designs is destroyed when
            // the inner loop ends, before any job runs.
            jobs.push_back({path, [design, path](const Fonts& fonts, AssetWriter& out) {
                                Box face;
                                Image button = ButtonBase(design.width, design.height, design.shape,
                                                          design.look, &face);
                                {
                                    Canvas cr(button);
                                    // The decorator needs the box that ButtonBase has just filled
                                    // in. The block then ends the canvas before the picture is
                                    // written.
                                    design.decorate(cr, fonts, face);
                                }
                                out.Picture(path, button);
                            }});
        }
    }
}

}  // namespace assetgen
