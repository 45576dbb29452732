#include "tools/assetgen/lotto.h"

#include <string>

#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {
constexpr std::uint32_t kBallColors[8] = {0x8E3FD6, 0xE5262F, 0xF47B16, 0xF2C318,
                                          0x2DB84C, 0x13A6C9, 0x2D5BE0, 0xE33A9C};
}  // namespace

void DrawBall(cairo_t* cr, const Fonts& fonts, int number, double cx, double cy, double r) {
    SavedState keep(cr);
    const Rgba base = Hex(kBallColors[number % 8]);
    // Contact shadow under the sphere.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.9);
    cairo_scale(cr, r * 0.75, r * 0.14);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetGradient(cr, Radial(cx, cy + r * 0.9, 0, cx, cy + r * 0.9, r * 0.75,
                           {{0, Hex(0x000000, 0.35)}, {1, Hex(0x000000, 0)}}));
    cairo_fill(cr);
    // The sphere, lit from the upper left.
    Circle(cr, cx, cy, r);
    SetGradient(cr, Radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r,
                           {{0, Lighter(base, 0.55)},
                            {0.45, base},
                            {0.85, Darker(base, 0.45)},
                            {1, Darker(base, 0.65)}}));
    cairo_fill(cr);
    // Light bounced back from the table along the lower rim.
    Circle(cr, cx, cy, r);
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
    TextStyle digits;
    digits.face = Face::Bold;
    digits.size = FitSize(fonts, Face::Bold, r * 0.6, std::to_string(number), label * 1.36);
    digits.fill = Hex(0x1A1A22);
    DrawText(cr, fonts, digits, std::to_string(number), cx, cy);
    // Specular highlights on top of everything.
    cairo_save(cr);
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
                                DrawBall(cr, fonts, n, kBallSize / 2.0, kBallSize / 2.0 - 2, 44);
                            }
                            out.Picture("Images/Lotto/ball_" + std::to_string(n), ball);
                        }
                    }});
}

}  // namespace assetgen
