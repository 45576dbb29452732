#include "tools/assetgen/lines.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/line_scorer.h"
#include "tools/assetgen/effects.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

constexpr double kBadgeRadius = 27;
constexpr double kLineEndX = 14;      // the path runs out to the window's edges
constexpr double kNumberRadius = 36;  // the disc with the line's number on its path

// The line's number in a disc on its own path, halfway between two reels (which two depends
// on the line, so that lines shown together keep their numbers apart).
void DrawNumberOnPath(cairo_t* cr, const Fonts& fonts, int line,
                      const std::vector<std::pair<double, double>>& points) {
    const std::size_t from = 1 + static_cast<std::size_t>(line % 4);  // points[1] is reel 1
    const double x = (points[from].first + points[from + 1].first) / 2;
    const double y = (points[from].second + points[from + 1].second) / 2;
    const Rgba color = LineColor(line);
    Circle(cr, x, y, kNumberRadius);
    SetColor(cr, Hex(0x101018));
    cairo_fill_preserve(cr);
    SetColor(cr, color);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    TextStyle number;
    number.size = 38;
    number.outline = Hex(0x000000);
    number.outlineWidth = 2;
    DrawText(cr, fonts, number, std::to_string(line + 1), x, y);
}

}  // namespace

double CellX(int column) {
    return kLineWidth / 2.0 + (column - 2) * kReelPitchX;
}
double CellY(int row) {
    return kLineHeight / 2.0 + (row - 1) * kReelPitchY;
}
namespace {

Image LinePicture(const Fonts& fonts, int line) {
    const DataModel::PatternEntry& cells =
        DataModel::LineScorer::pattern[static_cast<std::size_t>(line)];
    std::vector<std::pair<double, double>> points;
    const int firstRow = cells.front().first, lastRow = cells.back().first;
    points.emplace_back(kLineEndX, CellY(firstRow));
    for (const auto& [row, column] : cells)
        points.emplace_back(CellX(column), CellY(row));
    points.emplace_back(kLineWidth - kLineEndX, CellY(lastRow));

    const Rgba color = LineColor(line);
    auto trace = [&](cairo_t* cr) {
        cairo_new_path(cr);
        for (const auto& [x, y] : points)
            cairo_line_to(cr, x, y);
    };
    Image picture(kLineWidth, kLineHeight);
    {  // the glow: soft anyway, so blurred at half size and scaled up
        Image glow(kLineWidth / 2, kLineHeight / 2);
        {
            Canvas cr(glow);
            cairo_scale(cr, 0.5, 0.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            trace(cr);
            SetColor(cr, WithAlpha(color, 0.85));
            cairo_set_line_width(cr, 26);
            cairo_stroke(cr);
        }
        Blur(glow, 4);
        Canvas cr(picture);
        cairo_scale(cr, 2, 2);
        cairo_set_source_surface(cr, glow.Surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
    }
    Canvas cr(picture);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    trace(cr);
    SetColor(cr, Darker(color, 0.55));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // The colour and its bright core carry the line's pattern; the dark rim under them stays
    // whole, so the gaps show dark and the path's shape stays unbroken.
    const LineDash dash = LineDashOf(line);
    cairo_set_dash(cr, dash.lengths.data(), static_cast<int>(dash.lengths.size()), 0);
    trace(cr);
    SetColor(cr, color);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    trace(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    DrawNumberOnPath(cr, fonts, line, points);
    return picture;
}

// The line's number in a disc of its colour; the table stacks these beside the reel frame,
// one place per line, so that every winning line's number can be read.
Image BadgePicture(const Fonts& fonts, int line) {
    Image picture(kBadgeSize, kBadgeSize);
    Canvas cr(picture);
    const Rgba color = LineColor(line);
    const double c = kBadgeSize / 2.0;
    Circle(cr, c, c + 3, kBadgeRadius);
    SetColor(cr, Hex(0x000000, 0.4));
    cairo_fill(cr);
    Circle(cr, c, c, kBadgeRadius);
    SetGradient(cr, Linear(0, c - kBadgeRadius, 0, c + kBadgeRadius,
                           {{0, Lighter(color, 0.35)}, {0.55, color}, {1, Darker(color, 0.45)}}));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    TextStyle number;
    number.size = 27;
    number.outline = Darker(color, 0.7);
    number.outlineWidth = 2.5;
    // Lines count from 0 in code and file names but from 1 on the badge, so badge_0 shows 1.
    DrawText(cr, fonts, number, std::to_string(line + 1), c, c);
    return picture;
}

}  // namespace

void AddLineJobs(JobList& jobs) {
    for (int line = 0; line < DataModel::LineScorer::kLines; ++line) {
        const std::string path = "Images/Lines/line_" + std::to_string(line);
        jobs.push_back({path, [line, path](const Fonts& fonts, AssetWriter& out) {
                            out.Picture(path, LinePicture(fonts, line));
                        }});
        const std::string badge = "Images/Lines/badge_" + std::to_string(line);
        jobs.push_back({badge, [line, badge](const Fonts& fonts, AssetWriter& out) {
                            out.Picture(badge, BadgePicture(fonts, line));
                        }});
    }
}

}  // namespace assetgen
