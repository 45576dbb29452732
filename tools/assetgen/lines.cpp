#include "tools/assetgen/lines.h"

#include <string>
#include <vector>

#include "model/line_scorer.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

constexpr std::uint32_t kPalette[20] = {
    0xFF3B3B, 0x3BA7FF, 0x4CE35A, 0xFFD23B, 0xD65BFF, 0xFF8A2B, 0x2BE3D2, 0xFF4FA8, 0xA8FF3B,
    0x6B7BFF, 0xFFB3B3, 0x7FFFD4, 0xFFA6FF, 0xC9A0FF, 0xFFE9A0, 0x3BFF9B, 0xFF6B6B, 0x9BD7FF,
    0xF0FF6B, 0xFF9F6B,
};
constexpr double kBadgeRadius = 27;
constexpr double kBadgeX = kBadgeRadius + 5;

}  // namespace

double CellX(int column) { return kLineWidth / 2.0 + (column - 2) * kReelPitchX; }
double CellY(int row) { return kLineHeight / 2.0 + (row - 1) * kReelPitchY; }
Rgba LineColor(int line) { return Hex(kPalette[line % 20]); }

namespace {

Image LinePicture(const Fonts& fonts, int line) {
    const DataModel::PatternEntry& cells = DataModel::LineScorer::pattern[static_cast<std::size_t>(line)];
    std::vector<std::pair<double, double>> points;
    const int firstRow = cells.front().first, lastRow = cells.back().first;
    points.emplace_back(kBadgeX, CellY(firstRow));
    for (const auto& [row, column] : cells) points.emplace_back(CellX(column), CellY(row));
    points.emplace_back(kLineWidth - kBadgeX, CellY(lastRow));

    const Rgba color = LineColor(line);
    auto trace = [&](cairo_t* cr) {
        cairo_new_path(cr);
        for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    };
    Image picture(kLineWidth, kLineHeight);
    {  // the glow, blurred on its own layer
        Image glow(kLineWidth, kLineHeight);
        {
            Canvas cr(glow);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            trace(cr);
            SetColor(cr, WithAlpha(color, 0.85));
            cairo_set_line_width(cr, 26);
            cairo_stroke(cr);
        }
        Blur(glow, 7);
        Canvas cr(picture);
        Paint(cr, glow, 0, 0);
    }
    Canvas cr(picture);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    trace(cr);
    SetColor(cr, Darker(color, 0.55));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    trace(cr);
    SetColor(cr, color);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    trace(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    for (double bx : {kBadgeX, kLineWidth - kBadgeX}) {
        const double by = bx < kLineWidth / 2.0 ? CellY(firstRow) : CellY(lastRow);
        Circle(cr, bx, by + 3, kBadgeRadius);
        SetColor(cr, Hex(0x000000, 0.4));
        cairo_fill(cr);
        Circle(cr, bx, by, kBadgeRadius);
        SetGradient(cr, Linear(0, by - kBadgeRadius, 0, by + kBadgeRadius,
                               {{0, Lighter(color, 0.35)}, {0.55, color}, {1, Darker(color, 0.45)}}));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xFFFFFF));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        TextStyle number;
        number.size = 27;
        number.outline = Darker(color, 0.7);
        number.outlineWidth = 2.5;
        DrawText(cr, fonts, number, std::to_string(line + 1), bx, by);
    }
    return picture;
}

}  // namespace

void AddLineJobs(JobList& jobs) {
    for (int line = 0; line < DataModel::LineScorer::kLines; ++line) {
        const std::string path = "Images/Lines/line_" + std::to_string(line);
        jobs.push_back({path, [line, path](const Fonts& fonts, AssetWriter& out) {
                            out.Picture(path, LinePicture(fonts, line));
                        }});
    }
}

}  // namespace assetgen
