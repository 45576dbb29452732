/*
 * Builds the chart as one SVG string: a title, then the win distribution in the upper panel and
 * the RTP curve in the lower one. Both panels get their pixel rows as `top` and `bottom`, with y
 * growing downwards, and share the columns from kLeft to kRight. Elements are appended in paint
 * order, so grid lines come first and bars and curves cover them. The tick and label arithmetic
 * sits in functions outside the anonymous namespace, free of pixels, and the caller decides what
 * becomes of the returned text.
 */
#include "tools/sim/svg_chart.h"

#include "tools/sim/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sim {
namespace {

constexpr double kWidth = 960;
constexpr double kLeft = 90, kRight = 930;

// `y` is the text's baseline, which is why tick labels are set 4 pixels below their grid line.
// `text` enters the markup unescaped, so it must already be valid XML content, without a bare `<`
// or `&`.
std::string Text(double x, double y, const std::string& text, const char* anchor = "middle",
                 int size = 13) {
    return Format("<text x=\"%.1f\" y=\"%.1f\" font-size=\"%d\" text-anchor=\"%s\">", x, y, size,
                  anchor) +
           text + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* style) {
    return Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" %s/>\n", x1, y1, x2, y2,
                  style);
}

// Bars of the share of rounds and of credits paid in each bucket, on a log axis.
std::string Distribution(const RunResult& run, double top, double bottom) {
    const RoundStats& stats = run.tally.stats;
    // 1.0 is a share of 100 %. If no bucket holds anything it stays there, and the axis falls back
    // to a single decade.
    double smallest = 1.0;
    std::vector<double> rounds(kBuckets), paid(kBuckets);
    for (std::size_t b = 0; b < kBuckets; ++b) {
        rounds[b] = stats.Rounds() ? static_cast<double>(stats.Buckets()[b]) /
                                         static_cast<double>(stats.Rounds())
                                   : 0;
        paid[b] = stats.Paid() > 0 ? static_cast<double>(stats.BucketPaid()[b]) /
                                         static_cast<double>(stats.Paid())
                                   : 0;
        // Both series are drawn on one axis, so the smallest share of either sets its depth. Zeros
        // are left out because their logarithm has no finite value.
        for (const double share : {rounds[b], paid[b]}) {
            if (share > 0) smallest = std::min(smallest, share);
        }
    }
    // Whole decades needed to reach the smallest share: 0.003 gives -log10 = 2.52, so 3 decades
    // and an axis down to 0.1 %. At least one is kept because y() divides by it; a single bucket
    // holding everything would otherwise give 0.
    const int decades = std::max(1, static_cast<int>(std::ceil(-std::log10(smallest))));
    // Maps a share to a pixel row, 100 % at `top` and 10^-decades at `bottom`. With top 90, bottom
    // 330 and 3 decades, a share of 0.01 lands at 90 + 240 * 2 / 3 = 250. An empty bucket returns
    // `bottom`, which makes its bar 0 high.
    const auto y = [&](double share) {
        if (share <= 0) return bottom;
        const double depth = std::min(static_cast<double>(decades), -std::log10(share));
        return top + (bottom - top) * depth / decades;
    };
    std::string svg =
        Text(kWidth / 2, top - 18, "Win distribution (multiples of the bet)", "middle", 16);
    for (int d = 0; d <= decades; ++d) {
        const double at = top + (bottom - top) * d / decades;
        svg += Line(kLeft, at, kRight, at, "stroke=\"#ddd\"");
        svg += Text(kLeft - 8, at + 4, ShareDecadeLabel(d), "end", 11);
    }
    // Within a bucket's slot the first 12 % stay empty, two bars of 35 % follow side by side, and
    // the remaining 18 % separate them from the next bucket.
    const double slot = (kRight - kLeft) / kBuckets;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        const double x = kLeft + slot * static_cast<double>(b);
        const double barWidth = slot * 0.35;
        svg += Format(
            "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#3b6fb6\"/>\n",
            x + slot * 0.12, y(rounds[b]), barWidth, bottom - y(rounds[b]));
        svg += Format(
            "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#e08a2c\"/>\n",
            x + slot * 0.12 + barWidth, y(paid[b]), barWidth, bottom - y(paid[b]));
        svg += Text(x + slot / 2, bottom + 18, std::string(kBucketLabels[b]));
        svg += Text(x + slot / 2, bottom + 34, Format("%.3g %%", rounds[b] * 100), "middle", 10);
    }
    svg += Line(kLeft, bottom, kRight, bottom, "stroke=\"#333\"");
    svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"12\" fill=\"#3b6fb6\"/>",
                  kRight - 250, top - 8) +
           Text(kRight - 232, top + 2, "share of rounds", "start", 12);
    svg += Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"12\" fill=\"#e08a2c\"/>",
                  kRight - 120, top - 8) +
           Text(kRight - 102, top + 2, "share of paid", "start", 12);
    return svg;
}

// The RTP after each checkpoint on a log axis of rounds, inside its 95 % confidence band.
std::string Convergence(const RunResult& run, double top, double bottom) {
    // Checkpoints hold running sums, so each point is the RTP of the whole run up to there, not of
    // the stretch since the previous one.
    std::vector<Summary> points;
    for (const Checkpoint& c : run.tally.convergence)
        points.push_back(Summarize(c.rounds, c.paid, c.paidSquares, c.hits, run.bet));
    std::string svg = Text(kWidth / 2, top - 18,
                           "Return to player as the rounds add up (95 % band)", "middle", 16);
    // A curve needs two points. This also has to come before points.back(), which is undefined on
    // an empty vector.
    if (points.size() < 2)
        return svg + Text(kWidth / 2, (top + bottom) / 2, "too few rounds to draw");
    const Summary& last = points.back();
    // The scale follows the later points; the first, wildest ones may leave it (clipped).
    double low = last.rtp - 4 * last.rtpCi95, high = last.rtp + 4 * last.rtpCi95;
    // Starts a third of the way in: with 48 points, at index 16. With two points 2 / 3 is 0, so
    // both count.
    for (std::size_t i = points.size() / 3; i < points.size(); ++i) {
        low = std::min(low, points[i].rtp - points[i].rtpCi95);
        high = std::max(high, points[i].rtp + points[i].rtpCi95);
    }
    // A band without width, as when the payouts do not vary, is opened to one percentage point
    // either side. Otherwise a minute range would yield minute steps and labels with a long tail
    // of decimals.
    if (high - low < 1e-9) {
        low -= 0.01;
        high += 0.01;
    }
    // The axis ends on round percentages, one tick every 1, 2 or 5 of some power of ten.
    const Ticks ticks = RoundTicks(low * 100, high * 100);
    low = ticks.first / 100;
    high = (ticks.first + ticks.step * ticks.steps) / 100;
    const double firstLog = std::log10(static_cast<double>(points.front().rounds));
    const double lastLog = std::log10(static_cast<double>(points.back().rounds));
    // Kept above zero because x() and the power-of-ten lines divide by it.
    const double span = std::max(lastLog - firstLog, 1e-9);
    const auto x = [&](std::uint64_t rounds) {
        return kLeft +
               (kRight - kLeft) * (std::log10(static_cast<double>(rounds)) - firstLog) / span;
    };
    const auto y = [&](double rtp) { return bottom - (bottom - top) * (rtp - low) / (high - low); };
    svg += Format(
        "<clipPath id=\"plot\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
        "height=\"%.1f\"/></clipPath>\n",
        kLeft, top, kRight - kLeft, bottom - top);
    for (int t = 0; t <= ticks.steps; ++t) {
        const double percent = ticks.first + ticks.step * t;
        svg += Line(kLeft, y(percent / 100), kRight, y(percent / 100), "stroke=\"#ddd\"");
        svg += Text(kLeft - 8, y(percent / 100) + 4, Format("%.*f %%", ticks.decimals, percent),
                    "end", 11);
    }
    // Vertical lines stand at the whole powers of ten inside the range. From 100 to 5,000,000
    // rounds the logs run from 2 to 6.7, so p goes from 2 to 6, labelled 100 to 1M.
    for (int p = static_cast<int>(std::ceil(firstLog)); p <= static_cast<int>(std::floor(lastLog));
         ++p) {
        const double at = kLeft + (kRight - kLeft) * (p - firstLog) / span;
        svg += Line(at, top, at, bottom, "stroke=\"#eee\"");
        svg += Text(at, bottom + 18, RoundsPowerLabel(p), "middle", 11);
    }
    std::string band, line;
    for (const Summary& p : points)
        band += Format("%.1f,%.1f ", x(p.rounds), y(p.rtp + p.rtpCi95));
    // The upper edge was added from left to right; the lower one is walked backwards so that the
    // polygon closes around the band instead of crossing itself.
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        band += Format("%.1f,%.1f ", x(it->rounds), y(it->rtp - it->rtpCi95));
    for (const Summary& p : points)
        line += Format("%.1f,%.1f ", x(p.rounds), y(p.rtp));
    // Everything in this group is cut off at the plot's edges, which matters for early points
    // outside the scale. The axis and its captions are drawn after the group closes, since they
    // lie on or beyond the edge.
    svg += "<g clip-path=\"url(#plot)\">\n";
    svg += "<polygon points=\"" + band + "\" fill=\"#3b6fb6\" fill-opacity=\"0.2\"/>\n";
    svg +=
        "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"#3b6fb6\" stroke-width=\"2\"/>\n";
    svg += Line(kLeft, y(last.rtp), kRight, y(last.rtp),
                "stroke=\"#e08a2c\" stroke-dasharray=\"6,4\"");
    svg += "</g>\n";
    svg += Line(kLeft, bottom, kRight, bottom, "stroke=\"#333\"");
    svg += Text(kWidth / 2, bottom + 38, "rounds played (log scale)");
    svg += Text(kRight, top - 2,
                Format("final RTP %.4f %% +/- %.4f %%", last.rtp * 100, last.rtpCi95 * 100), "end",
                12);
    return svg;
}

}  // namespace

// Picks the first step of 1, 2 or 5 times a power of ten that is no smaller than the range divided
// by `count`, then widens the range to multiples of it. For 91.3 to 98.7 the rough step is 1.48,
// so the step is 2, the first tick 90 and 5 steps reach 100.
Ticks RoundTicks(double low, double high, int count) {
    // Written as a negation so that a NaN `high` is replaced too, not just an empty or reversed
    // range.
    if (!(high > low)) high = low + 1;
    const double rough = (high - low) / std::max(1, count);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Stands when the rough step exceeds 5 times the power. The 0.999 below lets a rough step a
    // hair above a candidate still take it, rather than jump to the next one.
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough * 0.999) {
            step = factor * power;
            break;
        }
    }
    Ticks ticks;
    ticks.step = step;
    // The 1e-9 terms here and below absorb rounding: a quotient of 2.9999999999 counts as 3, which
    // avoids a superfluous step at either end.
    ticks.first = std::floor(low / step + 1e-9) * step;
    ticks.steps = std::max(1, static_cast<int>(std::ceil((high - ticks.first) / step - 1e-9)));
    // A step of 0.05 has log10 = -1.3, floored to -2, so 2 decimals; steps of 1 or more need none.
    ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return ticks;
}

std::string ShareDecadeLabel(int decades) {
    // 10^-d as a share is 10^(2-d) percent.
    const int percentPower = 2 - decades;
    if (percentPower >= 0) return Format("%.0f %%", std::pow(10.0, percentPower));
    if (percentPower >= -3) return Format("%.*f %%", -percentPower, std::pow(10.0, percentPower));
    // Strings rather than characters, because a superscript digit takes several bytes in UTF-8. A
    // `decades` of 14 gives power -12, and its two digits are appended one by one.
    static const char* const kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string exponent;
    for (const char digit : std::to_string(-percentPower))
        exponent += kSuperscript[digit - '0'];
    return "10⁻" + exponent + " %";
}

std::string RoundsPowerLabel(int power) {
    static const char* const kUnits[] = {"", "k", "M", "G", "T", "P"};
    // One unit per three powers: 4 gives unit 1 and 10^1, so "10k". The clamp keeps the index
    // inside kUnits; past the last unit the number grows instead, 18 becoming "1000P".
    const int unit = std::clamp(power / 3, 0, 5);
    return Format("%.0f%s", std::pow(10.0, power - unit * 3), kUnits[unit]);
}

std::string SvgChart(const RunResult& run) {
    std::string svg = Format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"780\" viewBox=\"0 0 "
        "%.0f 780\" "
        "font-family=\"DejaVu Sans, sans-serif\">\n",
        kWidth, kWidth);
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += Text(
        kWidth / 2, 28,
        Format("casino-sim %s: %s rounds at a bet of %d, seed %llu",
               std::string(GameName(run.game)).c_str(), Grouped(run.tally.stats.Rounds()).c_str(),
               run.bet, static_cast<unsigned long long>(run.seed)),
        "middle", 18);
    svg += Distribution(run, 90, 330);
    svg += Convergence(run, 450, 710);
    return svg + "</svg>\n";
}

}  // namespace sim
