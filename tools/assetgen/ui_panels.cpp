/*
 * Paints the panels, bars, boxes and frames of the interface and queues their jobs. AddPanelJobs
 * ties each picture's path to a drawing function that needs no fonts. These functions share a way
 * of working: a gold shape goes down first, a smaller body covers its middle, and what remains is
 * the rim. Glowing pieces draw a thick stroke, blur the image and then add the sharp parts on a
 * second canvas. The experience bar is the one job that writes a series of pictures, one for each
 * fill level.
 */
#include "tools/assetgen/ui_panels.h"

#include <string>

#include "tools/assetgen/effects.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

// Pads the frame to two digits after three fixed zeros: 7 ends in 00007 and 12 in 00012. The
// five-digit pattern holds for frames 0 to 99. It stands outside the unnamed namespace, so other
// files can ask for the same paths.
std::string ExperienceFramePath(int frame) {
    return "Images/interface/experience_bar/experience_bar_anim/experience_bar_anim_000" +
           std::string(frame < 10 ? "0" : "") + std::to_string(frame);
}

namespace {

// Draws two sets of 45-degree lines, since each runs h across while it falls or climbs h. The
// lines overshoot the box at both sides, so the caller must clip first. The step must be above
// zero or the loop would not end.
void Lattice(cairo_t* cr, double x, double y, double w, double h, double step, Rgba color) {
    SetColor(cr, color);
    cairo_set_line_width(cr, 1.2);
    // Starting at -h brings in the lines that begin left of the box and cross its first corner.
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    cairo_stroke(cr);
}

// Draws one frame of the bar: the gold-edged channel, then the green fill with its stripes, gloss
// and bright tip. Frames differ in the fill's width alone.
Image ExperienceBar(int frame) {
    constexpr double W = 400, H = 40;
    Image bar(static_cast<int>(W), static_cast<int>(H));
    Canvas cr(bar);
    RoundedRect(cr, 1.5, 1.5, W - 3, H - 3, (H - 3) / 2);
    SetGradient(cr, Linear(0, 0, 0, H, {{0, Hex(0x0B0516)}, {1, Hex(0x2C1846)}}));
    cairo_fill_preserve(cr);
    SetGold(cr, 0, H);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    const double x = 6, y = 6, w = W - 12, h = H - 12;
    // Counts from one, so frame 0 already shows a sliver and the last frame fills the full 388 px.
    // As w is a double, the division keeps its fraction.
    const double filled = w * (frame + 1) / kExperienceFrames;
    // Stays in force to the end of the function, so the fill and its effects cannot spill over the
    // channel's rounded ends.
    SavedState keep(cr);
    RoundedRect(cr, x, y, w, h, h / 2);
    cairo_clip(cr);
    // Inner shadow of the empty channel.
    cairo_rectangle(cr, x, y, w, h);
    SetGradient(cr, Linear(0, y, 0, y + h, {{0, Hex(0x000000, 0.6)}, {0.5, Hex(0x000000, 0)}}));
    cairo_fill(cr);
    RoundedRect(cr, x, y, filled, h, h / 2);
    SetGradient(cr, Linear(0, y, 0, y + h,
                           {{0, Hex(0xC8FF7A)}, {0.45, Hex(0x3FD24F)}, {1, Hex(0x16772A)}}));
    cairo_fill(cr);
    {  // moving-stripe texture and gloss, only over the filled part
        SavedState inner(cr);
        RoundedRect(cr, x, y, filled, h, h / 2);
        cairo_clip(cr);
        // Stripes are 9 px wide, repeat every 18 and lean right by h on their way up. The first
        // starts h to the left, so that slanted stripes also cover the fill's left end. Their
        // places do not depend on the frame.
        for (double sx = x - h; sx < x + filled + h; sx += 18) {
            cairo_move_to(cr, sx, y + h);
            cairo_line_to(cr, sx + 9, y + h);
            cairo_line_to(cr, sx + 9 + h, y);
            cairo_line_to(cr, sx + h, y);
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0xFFFFFF, 0.12));
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, filled, h * 0.45);
        SetGradient(cr, Linear(0, y, 0, y + h * 0.45,
                               {{0, Hex(0xFFFFFF, 0.55)}, {1, Hex(0xFFFFFF, 0.08)}}));
        cairo_fill(cr);
    }
    // A bright leading edge.
    RoundedRect(cr, x, y, filled, h, h / 2);
    // Narrows the clip to the fill, which rounds off the 14 px highlight at its tip. Nothing is
    // drawn afterwards that would need the wider clip.
    cairo_clip(cr);
    cairo_rectangle(cr, x + filled - 14, y, 14, h);
    SetGradient(cr, Linear(x + filled - 14, 0, x + filled, 0,
                           {{0, Hex(0xFFFFFF, 0)}, {1, Hex(0xF4FFD0, 0.7)}}));
    cairo_fill(cr);
    return bar;
}

// The colours and outer corner radius of a Board. Board takes 8 and then 16 off the radius for its
// inner outlines, so it should be larger than 16; the two boards here use 40 and 36.
struct PanelLook {
    Rgba top, bottom;
    double radius = 0;
};

// A framed board: gold rim, dark gradient body, faint lattice, a top sheen.
Image Board(int width, int height, const PanelLook& look, bool header) {
    constexpr double m = 16;
    // The board sits 4 px above the middle of its margin: a height of 700 leaves 12 px above it
    // and 20 below, where the shadow needs the room.
    const double x = m, y = m - 4, w = width - 2 * m, h = height - 2 * m;
    Image panel(width, height);
    Canvas cr(panel);
    {
        Image silhouette(width, height);
        Canvas sc(silhouette);
        RoundedRect(sc, x, y, w, h, look.radius);
        cairo_set_source_rgb(sc, 0, 0, 0);
        cairo_fill(sc);
        PaintShadow(cr, silhouette, 0, 7, 6, 0.6);
    }
    RoundedRect(cr, x, y, w, h, look.radius);
    SetGold(cr, y, y + h);
    cairo_fill(cr);
    const double b = 8;
    // An inset of 8 with a radius smaller by 8 keeps the corners concentric, so the gold rim has
    // the same width all round.
    RoundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, look.radius - b);
    SetGradient(cr, Linear(0, y, 0, y + h, {{0, look.top}, {1, look.bottom}}));
    cairo_fill(cr);
    {
        SavedState clip(cr);
        // The lattice, the sheen and the header strip are laid out on the full board; this clip
        // cuts them back to the body and keeps the rim clear.
        RoundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, look.radius - b);
        cairo_clip(cr);
        Lattice(cr, x, y, w, h, 28, Hex(0xFFFFFF, 0.035));
        // The light is centred above the board by a fifth of its height and reaches 0.9 of it, so
        // it fades out 0.7 of the way down. For a height of 668 that is about 468 px below the top
        // edge.
        SetGradient(cr, Radial(x + w / 2, y - h * 0.2, 0, x + w / 2, y - h * 0.2, h * 0.9,
                               {{0, Hex(0xFFFFFF, 0.16)}, {1, Hex(0xFFFFFF, 0)}}));
        cairo_paint(cr);
        if (header) {
            // The strip starts at the board's edge, so the rim takes its first 8 px. The gold rule
            // closes it off at 94 to 97.
            cairo_rectangle(cr, x, y, w, 96);
            SetGradient(
                cr, Linear(0, y, 0, y + 96, {{0, Hex(0xFFFFFF, 0.16)}, {1, Hex(0xFFFFFF, 0.03)}}));
            cairo_fill(cr);
            cairo_rectangle(cr, x + 40, y + 94, w - 80, 3);
            SetGold(cr, y + 94, y + 97);
            cairo_fill(cr);
        }
    }
    RoundedRect(cr, x + b + 8, y + b + 8, w - 2 * b - 16, h - 2 * b - 16, look.radius - b - 8);
    SetColor(cr, Hex(0xFFD36B, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The stars lie 30 px in from the board's edges, which puts them inside the thin line drawn at
    // 16.
    for (double cx : {x + b + 22, x + w - b - 22}) {  // small stars in the corners
        for (double cy : {y + b + 22, y + h - b - 22}) {
            StarPath(cr, cx, cy, 8, 3.2, 4);
            SetColor(cr, Hex(0xFFE28A, 0.8));
            cairo_fill(cr);
        }
    }
    return panel;
}

// The body takes the upper 100 of the 110 rows. A gold line straddles its lower edge from 97 to
// 103, and the last 7 rows are a shadow that fades to nothing over whatever lies below the bar.
Image TopBar() {
    constexpr int W = 1920, H = 110;
    constexpr double body = 100;
    Image bar(W, H);
    Canvas cr(bar);
    cairo_rectangle(cr, 0, 0, W, body);
    SetGradient(
        cr, Linear(0, 0, 0, body, {{0, Hex(0x3A1868)}, {0.55, Hex(0x24104A)}, {1, Hex(0x14072B)}}));
    cairo_fill(cr);
    {
        SavedState clip(cr);
        cairo_rectangle(cr, 0, 0, W, body);
        cairo_clip(cr);
        Lattice(cr, 0, 0, W, body, 26, Hex(0xFFFFFF, 0.03));
        cairo_rectangle(cr, 0, 0, W, body * 0.45);
        SetGradient(
            cr, Linear(0, 0, 0, body * 0.45, {{0, Hex(0xFFFFFF, 0.14)}, {1, Hex(0xFFFFFF, 0.02)}}));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, body - 3, W, 6);
    SetGold(cr, body - 3, body + 3);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, body + 3, W, H - body - 3);
    SetGradient(cr, Linear(0, body + 3, 0, H, {{0, Hex(0x000000, 0.5)}, {1, Hex(0x000000, 0)}}));
    cairo_fill(cr);
    return bar;
}

// The gold shape is inset by 3 and the dark one by 7, which leaves a 4 px rim.
Image LabelBox() {
    constexpr double W = 300, H = 90;
    Image box(static_cast<int>(W), static_cast<int>(H));
    Canvas cr(box);
    RoundedRect(cr, 3, 3, W - 6, H - 6, 24);
    SetGold(cr, 0, H);
    cairo_fill(cr);
    RoundedRect(cr, 7, 7, W - 14, H - 14, 20);
    SetGradient(cr, Linear(0, 7, 0, H - 7, {{0, Hex(0x07030F)}, {1, Hex(0x23123C)}}));
    cairo_fill(cr);
    SavedState clip(cr);
    RoundedRect(cr, 7, 7, W - 14, H - 14, 20);
    cairo_clip(cr);
    // Dark at the top and a faint light line near the bottom make the box look sunken.
    cairo_rectangle(cr, 0, 7, W, 22);
    SetGradient(cr, Linear(0, 7, 0, 29, {{0, Hex(0x000000, 0.55)}, {1, Hex(0x000000, 0)}}));
    cairo_fill(cr);
    cairo_rectangle(cr, 20, H - 12, W - 40, 2);
    SetColor(cr, Hex(0xFFFFFF, 0.12));
    cairo_fill(cr);
    return box;
}

// The pay strip's box of the hand just dealt: the same box, lit from within.
Image LitLabelBox() {
    constexpr double W = 300, H = 90;
    Image box(static_cast<int>(W), static_cast<int>(H));
    {
        Canvas cr(box);
        RoundedRect(cr, 3, 3, W - 6, H - 6, 24);
        SetColor(cr, Hex(0xFFD54A, 0.9));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // The first canvas is closed by now, so the blur works on the finished stroke. It has to come
    // before the box is drawn, or the box would be softened as well.
    Blur(box, 3);
    Canvas cr(box);
    // Has the same size and outline as in LabelBox, so one picture can replace the other without a
    // shift.
    RoundedRect(cr, 3, 3, W - 6, H - 6, 24);
    SetGradient(cr,
                Linear(0, 0, 0, H, {{0, Hex(0xFFF3B0)}, {0.5, Hex(0xFFC93C)}, {1, Hex(0xE08A00)}}));
    cairo_fill(cr);
    RoundedRect(cr, 8, 8, W - 16, H - 16, 19);
    SetGradient(cr, Linear(0, 8, 0, H - 8, {{0, Hex(0xB0400A)}, {1, Hex(0x5E1606)}}));
    cairo_fill(cr);
    cairo_rectangle(cr, 24, 12, W - 48, 3);
    SetColor(cr, Hex(0xFFFFFF, 0.3));
    cairo_fill(cr);
    return box;
}

// The banner a table tells a win in: a gold rim around a deep, slightly see-through field.
Image OutcomeBanner() {
    // The outlines are inset by 3, 9 and 14 with radii 34, 28 and 24, so the corners run nearly
    // parallel.
    constexpr double W = 900, H = 130, kRadius = 34;
    Image banner(static_cast<int>(W), static_cast<int>(H));
    Canvas cr(banner);
    RoundedRect(cr, 3, 3, W - 6, H - 6, kRadius);
    SetGold(cr, 0, H);
    cairo_fill(cr);
    RoundedRect(cr, 9, 9, W - 18, H - 18, kRadius - 6);
    SetGradient(
        cr,
        Linear(0, 9, 0, H - 9,
               {{0, Hex(0x2A0E4A, 0.94)}, {0.5, Hex(0x12052A, 0.94)}, {1, Hex(0x2A0E4A, 0.94)}}));
    cairo_fill(cr);
    RoundedRect(cr, 14, 14, W - 28, H - 28, kRadius - 10);
    SetColor(cr, Hex(0xFFE58A, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return banner;
}

// The frame around each symbol of the slot line on show: a glowing gold square, open inside.
Image SymbolFrame() {
    // Nothing is painted in the middle, so the symbol behind stays visible. The glow stroke covers
    // 5 to 19 px from the picture's edge, which leaves 5 px for the blur to spread outwards.
    constexpr double kSize = 240, kInset = 12;
    Image frame(static_cast<int>(kSize), static_cast<int>(kSize));
    {
        Canvas cr(frame);
        RoundedRect(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, 26);
        SetColor(cr, Hex(0xFFC93C, 0.95));
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    Blur(frame, 5);
    Canvas cr(frame);
    // Follows the centre line of the glow, so the light spreads evenly to both sides of the sharp
    // rim.
    RoundedRect(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, 26);
    SetColor(cr, Hex(0xFFF3B0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return frame;
}

// A lamp in two layers: a halo of 2.2 times the radius that fades to nothing, then the glass with
// its bright spot up and to the left. Radius 8.5 gives a halo of 18.7, which fits the 40 px side
// rails of ReelFrame.
void Bulb(cairo_t* cr, double cx, double cy, double r) {
    SetGradient(
        cr, Radial(cx, cy, 0, cx, cy, r * 2.2, {{0, Hex(0xFFF6C0, 0.55)}, {1, Hex(0xFFB000, 0)}}));
    Circle(cr, cx, cy, r * 2.2);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    SetGradient(cr, Radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r,
                           {{0, Hex(0xFFFFFF)}, {0.5, Hex(0xFFE58A)}, {1, Hex(0xE08A00)}}));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x6B3A00, 0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

Image ReelFrame() {
    // The window starts 40 px in from the sides and 30 from top and bottom, so it measures 1380 x
    // 760. The shading goes in first, then the metal over its borders, then the lamps on the
    // metal.
    constexpr double W = 1460, H = 820, ox = 40, oy = 30, ow = W - 2 * ox, oh = H - 2 * oy;
    Image frame(static_cast<int>(W), static_cast<int>(H));
    Canvas cr(frame);
    // Shading inside the window: the reels curve away at top and bottom.
    {
        SavedState clip(cr);
        RoundedRect(cr, ox, oy, ow, oh, 20);
        cairo_clip(cr);
        cairo_rectangle(cr, ox, oy, ow, 80);
        SetGradient(cr,
                    Linear(0, oy, 0, oy + 80, {{0, Hex(0x000000, 0.6)}, {1, Hex(0x000000, 0)}}));
        cairo_fill(cr);
        cairo_rectangle(cr, ox, oy + oh - 80, ow, 80);
        SetGradient(cr, Linear(0, oy + oh - 80, 0, oy + oh,
                               {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.6)}}));
        cairo_fill(cr);
        // Thin dividers in the gaps between the reels.
        for (int gap = 0; gap < 4; ++gap) {
            // Four dividers, 270 px apart and centred on the frame: 325, 595, 865 and 1135. They
            // separate five reels, so this spacing has to match that of the reels shown behind the
            // frame.
            const double gx = W / 2 + (gap - 1.5) * 270;
            cairo_rectangle(cr, gx - 4, oy, 8, oh);
            SetGradient(
                cr,
                Linear(gx - 4, 0, gx + 4, 0,
                       {{0, Hex(0x000000, 0)}, {0.5, Hex(0x000000, 0.45)}, {1, Hex(0x000000, 0)}}));
            cairo_fill(cr);
            cairo_rectangle(cr, gx - 1, oy, 2, oh);
            SetGradient(
                cr,
                Linear(0, oy, 0, oy + oh,
                       {{0, Hex(0xFFD36B, 0)}, {0.5, Hex(0xFFD36B, 0.55)}, {1, Hex(0xFFD36B, 0)}}));
            cairo_fill(cr);
        }
    }
    // The metal frame with the window cut out.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Both outlines go into one path. Under the even-odd rule a point in the window lies inside
    // two of them and stays unpainted, which cuts the opening out of the metal.
    RoundedRect(cr, 1, 1, W - 2, H - 2, 44);
    RoundedRect(cr, ox, oy, ow, oh, 20);
    SetGradient(cr, Linear(0, 0, 0, H,
                           {{0, Hex(0xFFF0A8)},
                            {0.04, Hex(0xE0A92E)},
                            {0.5, Hex(0x9C6A0A)},
                            {0.96, Hex(0xE0A92E)},
                            {1, Hex(0x6E4600)}}));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3A2200));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The fill rule stays set on the context, so it is put back before the later shapes are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, ox - 3, oy - 3, ow + 6, oh + 6, 22);
    SetColor(cr, Hex(0xFFF3C0, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, ox, oy, ow, oh, 20);
    SetColor(cr, Hex(0x2A1600));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Marquee lights around the frame.
    for (double by = 70; by <= H - 70; by += 56) {
        Bulb(cr, ox / 2, by, 8.5);
        Bulb(cr, W - ox / 2, by, 8.5);
    }
    for (double bx = 80; bx <= W - 80; bx += 60) {
        Bulb(cr, bx, oy / 2, 7.5);
        Bulb(cr, bx, H - oy / 2, 7.5);
    }
    return frame;
}

// The mark around a picked card: a gold rim with a soft glow, for a 200 x 290 card drawn in its
// middle.
Image CardGlow() {
    // The picture is 260 x 350 with the card's corner at (30, 30), so whoever places it must allow
    // for that margin.
    constexpr double kCardW = 200, kCardH = 290, kMargin = 30;
    Image glow(static_cast<int>(kCardW + 2 * kMargin), static_cast<int>(kCardH + 2 * kMargin));
    {
        Canvas cr(glow);
        // The stroke is centred 6 px outside the card and is 16 wide, so it reaches from 2 px
        // inside the card's edge to 14 px outside. That leaves 16 px of margin for the blur.
        RoundedRect(cr, kMargin - 6, kMargin - 6, kCardW + 12, kCardH + 12, 20);
        SetColor(cr, Hex(0xFFD54A, 0.95));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    Blur(glow, 7);
    Canvas cr(glow);
    // The sharp rim runs from 2.5 to 7.5 px outside the card and does not cover its face.
    RoundedRect(cr, kMargin - 5, kMargin - 5, kCardW + 10, kCardH + 10, 18);
    SetColor(cr, Hex(0xFFF3B0));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return glow;
}

// The outline of a phone held upright, in white: the "turn your device" hint turns it. Drawn at
// twice the 60 x 96 points it is shown at, with a rim of 4 points and corners of 12.
Image TurnDevice() {
    constexpr double kW = 120, kH = 192, kRim = 8;
    Image phone(static_cast<int>(kW), static_cast<int>(kH));
    Canvas cr(phone);
    // A stroke lies half on each side of its path, so the path is inset by half the rim and the
    // line just touches the picture's edge. The radius is reduced likewise: 20 on the path gives
    // 24 at the outer corner.
    RoundedRect(cr, kRim / 2, kRim / 2, kW - kRim, kH - kRim, 24 - kRim / 2);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, kRim);
    cairo_stroke(cr);
    return phone;
}

}  // namespace

// Queues the jobs. Each path is written twice, as the job's name and for the writer, so change
// both together.
void AddPanelJobs(JobList& jobs) {
    jobs.push_back({"Images/UI/turn_device", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/turn_device", TurnDevice());
                    }});
    jobs.push_back({"Images/UI/card_glow", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/card_glow", CardGlow());
                    }});
    // The name here stands for the whole series; the pictures get their paths from
    // ExperienceFramePath.
    jobs.push_back({"Images/interface/experience_bar", [](const Fonts&, AssetWriter& out) {
                        for (int f = 0; f < kExperienceFrames; ++f) {
                            out.Picture(ExperienceFramePath(f), ExperienceBar(f));
                        }
                    }});
    jobs.push_back({"Images/UI/panel", [](const Fonts&, AssetWriter& out) {
                        out.Picture(
                            "Images/UI/panel",
                            Board(900, 700, {Hex(0x3C1D72, 0.97), Hex(0x190935, 0.97), 40}, false));
                    }});
    // The popup is the board with a header strip; the plain panel passes false.
    jobs.push_back({"Images/UI/popup", [](const Fonts&, AssetWriter& out) {
                        out.Picture(
                            "Images/UI/popup",
                            Board(800, 500, {Hex(0x1D4A9A, 0.97), Hex(0x0A1A45, 0.97), 36}, true));
                    }});
    jobs.push_back({"Images/UI/top_bar", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/top_bar", TopBar());
                    }});
    jobs.push_back({"Images/UI/label_box", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/label_box", LabelBox());
                    }});
    jobs.push_back({"Images/UI/label_box_lit", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/label_box_lit", LitLabelBox());
                    }});
    jobs.push_back({"Images/UI/outcome_banner", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/outcome_banner", OutcomeBanner());
                    }});
    jobs.push_back({"Images/UI/symbol_frame", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/symbol_frame", SymbolFrame());
                    }});
    jobs.push_back({"Images/UI/reel_frame", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/UI/reel_frame", ReelFrame());
                    }});
}

}  // namespace assetgen
