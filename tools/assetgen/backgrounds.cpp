/*
 * Paints four full-screen pictures and queues one job for each. A painter lays an opaque radial
 * gradient first, then translucent lights, patterns or lines, and darkens the corners last, so the
 * order of calls is the order of the layers. The helpers work on the cairo context they are given
 * and leave their result in its pixels. No painting happens while jobs are being added; it waits
 * until a job is run.
 */
#include "tools/assetgen/backgrounds.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/random.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

constexpr double W = kScreenWidth, H = kScreenHeight;
constexpr double kPi = std::numbers::pi;

// The radius of 1440 reaches past the screen corners. From (960, 453.6) the farthest corner is
// about 1146 away, offset 0.8, so the edge colour is approached but not quite reached.
void Base(cairo_t* cr, double cx, double cy, Rgba centre, Rgba middle, Rgba edge) {
    SetGradient(cr, Radial(cx, cy, 0, cx, cy, W * 0.75, {{0, centre}, {0.5, middle}, {1, edge}}));
    cairo_paint(cr);
}

// Clear within 486 of the centre, because a cairo gradient extends its first stop inwards. A
// corner lies about 1101 out, (1101 - 486) / 704 = 0.87 of the way, and so gets 87 percent of the
// strength.
void Vignette(cairo_t* cr, double strength) {
    SetGradient(cr, Radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.62,
                           {{0, Hex(0x000000, 0)}, {1, Hex(0x000000, strength)}}));
    cairo_paint(cr);
}

void Rays(cairo_t* cr, double cx, double cy, int rays, double alpha) {
    for (int i = 0; i < rays; ++i) {
        // A wedge takes half of its share of the circle and leaves an equal gap: 28 rays give
        // wedges of about 6.4 degrees every 12.9.
        const double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, W * 1.2, a0, a1);
        cairo_close_path(cr);
    }
    // The wedges form one path and are filled together. The gradient fades out at 1344, well
    // inside the arcs' radius of 2304, so their outer ends never show.
    SetGradient(
        cr, Radial(cx, cy, 0, cx, cy, W * 0.7, {{0, Hex(0xFFFFFF, alpha)}, {1, Hex(0xFFFFFF, 0)}}));
    cairo_fill(cr);
}

// Soft out-of-focus lights.
void Bokeh(cairo_t* cr, std::uint64_t seed, int count, Rgba a, Rgba b) {
    platform::Random random(seed);
    for (int i = 0; i < count; ++i) {
        // Five numbers are drawn per light in a set order, so adding or moving a draw changes
        // every later light for the same seed.
        const double x = random.NextDouble() * W, y = random.NextDouble() * H;
        const double r = 20 + random.NextDouble() * 90;
        const Rgba c = Mix(a, b, random.NextDouble());
        const double alpha = 0.04 + random.NextDouble() * 0.1;
        // Alpha sinks gently to 70 percent at 0.7 of the radius, then drops to zero, which keeps a
        // disc visible without a hard rim.
        SetGradient(cr, Radial(x, y, 0, x, y, r,
                               {{0, WithAlpha(c, alpha)},
                                {0.7, WithAlpha(c, alpha * 0.7)},
                                {1, WithAlpha(c, 0)}}));
        Circle(cr, x, y, r);
        cairo_fill(cr);
    }
}

void Sparkles(cairo_t* cr, std::uint64_t seed, int count) {
    platform::Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double x = random.NextDouble() * W, y = random.NextDouble() * H;
        Sparkle(cr, x, y, 4 + random.NextDouble() * 9, 0.25 + random.NextDouble() * 0.45);
    }
}

void Argyle(cairo_t* cr, double step, Rgba color) {
    for (double y = 0; y < H + step; y += step) {
        // y / step is the row number, so odd rows start half a step to the right. With a step of
        // 90 the rows start at 0, 45, 0 and so on, and both loops run one step over so that the
        // far edges are covered.
        for (double x = std::fmod(y / step, 2.0) * step / 2; x < W + step; x += step) {
            cairo_move_to(cr, x, y - step * 0.5);
            cairo_line_to(cr, x + step * 0.3, y);
            cairo_line_to(cr, x, y + step * 0.5);
            cairo_line_to(cr, x - step * 0.3, y);
            cairo_close_path(cr);
        }
    }
    SetColor(cr, color);
    cairo_fill(cr);
}

Image Menu() {
    Image bg(kScreenWidth, kScreenHeight);
    Canvas cr(bg);
    Base(cr, W / 2, H * 0.42, Hex(0x7A2AA8), Hex(0x2E0C55), Hex(0x0A0220));
    Rays(cr, W / 2, H * 0.42, 28, 0.07);
    Bokeh(cr, 11, 60, Hex(0xFFC940), Hex(0xFF4FB0));
    Sparkles(cr, 12, 70);
    Vignette(cr, 0.65);
    return bg;
}

Image Slot() {
    Image bg(kScreenWidth, kScreenHeight);
    Canvas cr(bg);
    Base(cr, W / 2, H * 0.55, Hex(0x8A1238), Hex(0x3A0722), Hex(0x12020C));
    Argyle(cr, 90, Hex(0xFFFFFF, 0.03));
    SetGradient(cr, Radial(W / 2, H * 0.55, 0, W / 2, H * 0.55, 900,
                           {{0, Hex(0xFFB347, 0.18)}, {1, Hex(0xFFB347, 0)}}));
    cairo_paint(cr);
    Bokeh(cr, 21, 40, Hex(0xFFD36B), Hex(0xFF4060));
    // Gold art-deco rules across the lower edge.
    for (int i = 0; i < 3; ++i) {
        // The three rules sit at y = 1034, 1046 and 1058, and become thinner (2.5, 2, 1.5) and
        // fainter (0.55, 0.40, 0.25) downwards.
        const double y = H - 46 + i * 12;
        cairo_rectangle(cr, 0, y, W, 2.5 - i * 0.5);
        SetGradient(cr, Linear(0, 0, W, 0,
                               {{0, Hex(0xFFD36B, 0)},
                                {0.5, Hex(0xFFD36B, 0.55 - i * 0.15)},
                                {1, Hex(0xFFD36B, 0)}}));
        cairo_fill(cr);
    }
    Vignette(cr, 0.7);
    return bg;
}

Image Poker() {
    Image bg(kScreenWidth, kScreenHeight);
    {
        // This canvas ends before AddNoise works on the image itself. The grain must come before
        // the rail is painted, or the leather would be speckled too.
        Canvas cr(bg);
        Base(cr, W / 2, H * 0.48, Hex(0x2FA35A), Hex(0x146B35), Hex(0x05301A));
    }
    AddNoise(bg, 0.025, 31);  // the grain of the cloth
    Canvas cr(bg);
    // The table: felt inside a padded leather rail, the room dark beyond it.
    const double rx = 80, ry = 150, rw = W - 160, rh = H - 190;
    // Adds an outline to the current path without painting it. A positive inset shrinks it and a
    // negative one grows it; the corner radius is half the height, so the ends are full half
    // circles.
    auto table = [&](double inset) {
        RoundedRect(cr, rx + inset, ry + inset, rw - 2 * inset, rh - 2 * inset,
                    (rh - 2 * inset) / 2);
    };
    // With the even-odd rule the table lies inside two outlines and stays unpainted, while the
    // room around it is filled. The winding rule is put back before the later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, W, H);
    table(-30);
    SetGradient(cr, Linear(0, 0, 0, H, {{0, Hex(0x1A0E08)}, {1, Hex(0x0A0503)}}));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    table(0);
    SetGradient(cr, Linear(0, ry - 30, 0, ry + rh + 30,
                           {{0, Hex(0x7A4522)},
                            {0.08, Hex(0x4A2510)},
                            {0.92, Hex(0x3A1C0C)},
                            {1, Hex(0x1E0E06)}}));
    // A stroke is centred on its path, so a width of 60 on inset 0 covers insets -30 to 30. The
    // other insets here are chosen against those two edges.
    cairo_set_line_width(cr, 60);
    cairo_stroke(cr);
    table(-28);
    SetColor(cr, Hex(0x000000, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    table(-18);
    SetColor(cr, Hex(0xC08050, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    {  // shadow the rail casts on the cloth
        SavedState clip(cr);
        table(30);
        cairo_clip(cr);
        // cairo_clip consumes the path, so the outline has to be traced again. The clip hides the
        // outer half of the stroke, leaving 12 units of shadow; the next stroke overlaps it and
        // ends at inset 46, softening the edge.
        table(30);
        SetColor(cr, Hex(0x000000, 0.35));
        cairo_set_line_width(cr, 24);
        cairo_stroke(cr);
        table(38);
        SetColor(cr, Hex(0x000000, 0.2));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
    }
    table(29);
    SetColor(cr, Hex(0xD9A066, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    table(90);
    SetColor(cr, Hex(0xFFE08A, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A faint suit emblem printed on the cloth.
    const Suit suits[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // The emblems are centred at x = 795, 905, 1015 and 1125, gathered in one path and filled once
    // below.
    for (int i = 0; i < 4; ++i) {
        SuitPath(cr, suits[i], W / 2 + (i - 1.5) * 110, H * 0.52, 90);
    }
    SetColor(cr, Hex(0xFFFFFF, 0.06));
    cairo_fill(cr);
    Vignette(cr, 0.7);
    return bg;
}

Image Lotto() {
    Image bg(kScreenWidth, kScreenHeight);
    Canvas cr(bg);
    Base(cr, W / 2, H * 0.4, Hex(0x2A6FD8), Hex(0x0E2E78), Hex(0x030A28));
    // The centre is 200 above the screen, so the rays fan downwards.
    Rays(cr, W / 2, -200, 36, 0.06);
    for (int i = 1; i <= 9; ++i) {  // concentric rings like a draw drum
        Circle(cr, W / 2, H * 0.5, i * 120.0);
        SetColor(cr, Hex(0xFFFFFF, 0.025));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    Bokeh(cr, 41, 60, Hex(0x6FE0FF), Hex(0xFFE066));
    Sparkles(cr, 42, 50);
    Vignette(cr, 0.65);
    return bg;
}

}  // namespace

void AddBackgroundJobs(JobList& jobs) {
    struct Entry {
        const char* name;
        Image (*draw)();
    };
    constexpr Entry kEntries[] = {
        {"menu", Menu}, {"slot", Slot}, {"poker", Poker}, {"lotto", Lotto}};
    for (const Entry& entry : kEntries) {
        const std::string path = std::string("Images/Backgrounds/") + entry.name;
        // The job runs after this loop has ended, so it holds copies of the function pointer and
        // the path.
        auto draw = entry.draw;
        jobs.push_back(
            {path, [draw, path](const Fonts&, AssetWriter& out) { out.Picture(path, draw()); }});
    }
}

}  // namespace assetgen
