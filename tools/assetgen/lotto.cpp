/*
 * Draws the lotto pictures with cairo and queues the jobs that save them. AddLottoJobs only
 * appends closures, so nothing is drawn until a worker runs one with the shared fonts and writer.
 * DrawBall paints both the numbered and the plain balls and scales every layer from the radius,
 * while the helpers above it each return one finished picture. Buttons with words are made once
 * per picture language, each under that language's own path.
 */
#include "tools/assetgen/lotto.h"

#include <cmath>
#include <numbers>
#include <string>

#include "i18n/texts.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/picture_words.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {
// Indexed by number % 8: ball 1 takes the second entry, and balls 8, 16 and so on up to 48 take
// the first. The plain balls 0 to 7 show each entry once.
constexpr std::uint32_t kBallColors[8] = {0x8E3FD6, 0xE5262F, 0xF47B16, 0xF2C318,
                                          0x2DB84C, 0x13A6C9, 0x2D5BE0, 0xE33A9C};

// Where a ball rests: a dark, shallow hollow with a faint rim.
Image Socket() {
    constexpr int kSize = 100;
    Image socket(kSize, kSize);
    Canvas cr(socket);
    const double c = kSize / 2.0;
    Circle(cr, c, c, 45);
    // The inner circle sits 12 pixels above the centre, so at equal distances from the centre the
    // lower half is darker than the upper.
    SetGradient(
        cr,
        Radial(c, c - 12, 4, c, c, 46,
               {{0, Hex(0x000000, 0.15)}, {0.75, Hex(0x02081E, 0.45)}, {1, Hex(0x000000, 0.6)}}));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x9FC4FF, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return socket;
}

// Round a pick slot whose number was drawn: a green glow ring with a tick badge.
Image HitMarker() {
    constexpr int kSize = 120;
    Image marker(kSize, kSize);
    {
        Canvas cr(marker);
        const double c = kSize / 2.0;
        Circle(cr, c, c, 50);
        SetColor(cr, Hex(0x38F07A, 0.9));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    // The block above ends the canvas before the ring is read here. The ring reaches 50 + 3.5
    // pixels from the centre of a 60-pixel half, which leaves 6.5 pixels for the glow.
    Image glow = SoftShape(marker, Hex(0x38F07A, 0.8), 2, 6);
    Image out(kSize, kSize);
    {
        Canvas cr(out);
        cairo_set_source_surface(cr, glow.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, marker.Surface(), 0, 0);
        cairo_paint(cr);
        // The badge at the lower right.
        const double bx = kSize - 24, by = kSize - 24, br = 19;
        // Centred on (96, 96), the badge reaches 96 + 19 + 1.5 = 116.5 with half its edge, so it
        // just fits the 120-pixel picture.
        Circle(cr, bx, by, br);
        SetColor(cr, Hex(0x16A34A));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, bx - 9, by + 1);
        cairo_line_to(cr, bx - 2, by + 8);
        cairo_line_to(cr, bx + 10, by - 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return out;
}

Image WordButton(const Fonts& fonts, int width, int height, Rgba face, std::string_view word) {
    Box box;
    Image button = ButtonBase(width, height, Shape::Pill, ButtonLook{face}, &box);
    Canvas cr(button);
    TextStyle style;
    // The word is fitted to and centred on the face box that ButtonBase filled in, not the whole
    // picture, which also holds the shadow. The outline grows with the size (3.22 at 46) but is at
    // least 2.
    style.size = FitSize(fonts, Face::Bold, 46, word, box.w * 0.8);
    style.outline = Hex(0x000000, 0.55);
    style.outlineWidth = std::max(2.0, style.size * 0.07);
    style.shadow = 2;
    DrawText(cr, fonts, style, word, box.CentreX(), box.CentreY());
    return button;
}

}  // namespace

void DrawBall(cairo_t* cr, const Fonts& fonts, int number, double cx, double cy, double r,
              bool lettered) {
    SavedState keep(cr);
    // The number must not be negative: % keeps the sign, and the index would fall before the
    // table.
    const Rgba base = Hex(kBallColors[number % 8]);
    // Contact shadow under the sphere.
    cairo_save(cr);
    // Only the path is built under the scale. cairo_restore keeps the path but drops the
    // transform, so the gradient set afterwards is in picture coordinates. With r = 44 the ellipse
    // is 33 by 6.16 pixels in half-axes.
    cairo_translate(cr, cx, cy + r * 0.9);
    cairo_scale(cr, r * 0.75, r * 0.14);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetGradient(cr, Radial(cx, cy + r * 0.9, 0, cx, cy + r * 0.9, r * 0.75,
                           {{0, Hex(0x000000, 0.35)}, {1, Hex(0x000000, 0)}}));
    cairo_fill(cr);
    // The sphere, lit from the upper left.
    Circle(cr, cx, cy, r);
    // The small inner circle lies wholly inside the sphere's circle, so the gradient covers the
    // full disc, from the bright spot at the upper left to the dark rim.
    SetGradient(cr, Radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r,
                           {{0, Lighter(base, 0.55)},
                            {0.45, base},
                            {0.85, Darker(base, 0.45)},
                            {1, Darker(base, 0.65)}}));
    cairo_fill(cr);
    // Light bounced back from the table along the lower rim.
    Circle(cr, cx, cy, r);
    // Filling the sphere's circle again keeps this light inside the ball. The last stop has zero
    // alpha, so beyond 0.7 r from the lower rim nothing is tinted.
    SetGradient(cr, Radial(cx + r * 0.2, cy + r * 0.95, 0, cx + r * 0.2, cy + r * 0.95, r * 0.7,
                           {{0, WithAlpha(Lighter(base, 0.4), 0.5)}, {1, WithAlpha(base, 0)}}));
    cairo_fill(cr);
    // The white label disc with the number.
    const double label = r * 0.56;
    Circle(cr, cx, cy, label);
    SetGradient(cr, Radial(cx - label * 0.3, cy - label * 0.35, 0, cx, cy, label,
                           {{0, Hex(0xFFFFFF)}, {0.8, Hex(0xF2F0EA)}, {1, Hex(0xCFCBC2)}}));
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(base, 0.5));
    cairo_set_line_width(cr, r * 0.035);
    cairo_stroke(cr);
    if (lettered) {
        TextStyle digits;
        digits.face = Face::Bold;
        // The digits may take 68 percent of the disc's diameter: with r = 44 the disc's radius is
        // 24.64 and the width limit about 33.5.
        digits.size = FitSize(fonts, Face::Bold, r * 0.6, std::to_string(number), label * 1.36);
        digits.fill = Hex(0x1A1A22);
        DrawText(cr, fonts, digits, std::to_string(number), cx, cy);
    }
    // Specular highlights on top of everything.
    cairo_save(cr);
    // The calls apply to the unit circle in reverse: it is squashed, then tilted about 34 degrees
    // with its right end up, then moved into place.
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.5);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, r * 0.34, r * 0.18);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetGradient(cr, Radial(cx - r * 0.38, cy - r * 0.5, 0, cx - r * 0.38, cy - r * 0.5, r * 0.34,
                           {{0, Hex(0xFFFFFF, 0.9)}, {1, Hex(0xFFFFFF, 0)}}));
    cairo_fill(cr);
    Circle(cr, cx + r * 0.52, cy + r * 0.5, r * 0.07);
    SetColor(cr, Hex(0xFFFFFF, 0.35));
    cairo_fill(cr);
}

void AddLottoJobs(JobList& jobs) {
    jobs.push_back({"Images/Lotto", [](const Fonts& fonts, AssetWriter& out) {
                        for (int n = 1; n <= kBallCount; ++n) {
                            Image ball(kBallSize, kBallSize);
                            {
                                Canvas cr(ball);
                                // Radius 44 centred on (50, 48): the contact shadow reaches below
                                // the sphere, to about y = 93.8, hence the shift up by 2.
                                DrawBall(cr, fonts, n, kBallSize / 2.0, kBallSize / 2.0 - 2, 44);
                            }
                            out.Picture("Images/Lotto/ball_" + std::to_string(n), ball);
                        }
                    }});
    jobs.push_back({"Images/Lotto/plain_ball", [](const Fonts& fonts, AssetWriter& out) {
                        constexpr double kHalf = kPlainBallSize / 2.0;
                        for (int k = 0; k < kBallColours; ++k) {
                            Image ball(kPlainBallSize, kPlainBallSize);
                            {
                                Canvas cr(ball);
                                // The index k stands in for the number and so picks the colour;
                                // plain_ball_0 matches ball 8. The values work out at centre y
                                // 184.32 and radius 168.96.
                                DrawBall(cr, fonts, k, kHalf, kHalf - kHalf * 0.04, kHalf * 0.88,
                                         false);
                            }
                            out.Picture("Images/Lotto/plain_ball_" + std::to_string(k), ball);
                        }
                    }});
    jobs.push_back({"Images/Lotto/table", [](const Fonts&, AssetWriter& out) {
                        out.Picture("Images/Lotto/transparent", Image(4, 4));
                        out.Picture("Images/Lotto/socket", Socket());
                        out.Picture("Images/Lotto/hit_marker", HitMarker());
                    }});
    // The jobs keep a reference to the language. That holds because PictureLanguages returns a
    // static vector which outlives them; a loop over a copy would leave them dangling.
    for (const PictureLanguage& language : PictureLanguages()) {
        jobs.push_back(
            {language.Path("Images/Lotto/button_play"),
             [&language](const Fonts& fonts, AssetWriter& out) {
                 // The words are looked up when the job runs, on a worker thread, and not while
                 // the list is built.
                 const auto& say = language.words;
                 out.Picture(language.Path("Images/Lotto/button_play"),
                             WordButton(fonts, 300, 110, Hex(0x1FA84A), say(i18n::Mark("PLAY"))));
                 out.Picture(
                     language.Path("Images/Lotto/button_new_game"),
                     WordButton(fonts, 280, 104, Hex(0x2F7FE0), say(i18n::Mark("NEW GAME"))));
                 out.Picture(language.Path("Images/Lotto/button_replay"),
                             WordButton(fonts, 280, 104, Hex(0xF2661C), say(i18n::Mark("REPLAY"))));
             }});
    }
}

}  // namespace assetgen
