/*
 * Turns a colour into what a given vision makes of it and measures how far apart two colours look.
 * A comparison runs Simulate, then ToLab, then DeltaE2000. The first two undo the sRGB curve with
 * ToLinear because their matrices hold for linear light, and Simulate ends in ToGamma so that its
 * result is ordinary sRGB again, ready for ToLab. No state is kept between calls.
 */
#include "tools/assetgen/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, for linear RGB.
constexpr Matrix kProtan{{{0.152286, 1.052583, -0.204868},
                          {0.114503, 0.786281, 0.099216},
                          {-0.003882, -0.048116, 1.051998}}};
// Rows sum to 1 within rounding (0.367322 + 0.860646 - 0.227968), so greys stay grey.
constexpr Matrix kDeutan{{{0.367322, 0.860646, -0.227968},
                          {0.280085, 0.672501, 0.047413},
                          {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritan{{{1.255528, -0.076749, -0.178779},
                          {-0.078411, 0.930809, 0.147602},
                          {0.004733, 0.691367, 0.303900}}};

constexpr double kPi = 3.14159265358979323846;

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The matrices can leave 0..1: pure blue for Protan gives a linear red of -0.204868, which the
// clamp turns into 0.
double ToGamma(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
double Radians(double degrees) {
    return degrees * kPi / 180;
}
// atan2 yields -180..180; hues are kept from 0 up, so -90 becomes 270.
double Degrees(double radians) {
    const double degrees = radians * 180 / kPi;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

std::string_view VisionName(Vision vision) {
    switch (vision) {
        case Vision::Protan:
            return "protan";
        case Vision::Deutan:
            return "deutan";
        case Vision::Tritan:
            return "tritan";
        default:
            return "normal";
    }
}

Rgba Simulate(Rgba colour, Vision vision) {
    if (vision == Vision::Normal) return colour;
    // Whatever is neither Protan nor Deutan gets the tritan matrix, so a further Vision needs its
    // own branch.
    const Matrix& m = vision == Vision::Protan   ? kProtan
                      : vision == Vision::Deutan ? kDeutan
                                                 : kTritan;
    const std::array<double, 3> in{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2]), colour.a};
}

Lab ToLab(Rgba srgb) {
    const double r = ToLinear(srgb.r), g = ToLinear(srgb.g), b = ToLinear(srgb.b);
    // Dividing by the white point brings white to about 1 on all three axes, hence l = 100 and a =
    // b = 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        // The straight piece avoids the cube root's endless slope at black; both pieces give 6/29
        // at the threshold.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal's formulation.
double DeltaE2000(const Lab& one, const Lab& other) {
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(other.a, other.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Near grey g approaches 0.5 and stretches a by half; at high chroma it fades to 0.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * other.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, other.b);
    const double h1 = cp1 == 0 ? 0 : Degrees(std::atan2(one.b, a1));
    const double h2 = cp2 == 0 ? 0 : Degrees(std::atan2(other.b, a2));
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 is -340, corrected to 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = other.l - one.l, dC = cp2 - cp1;
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));
    const double lMean = (one.l + other.l) / 2, cpMean = (cp1 + cp2) / 2;
    // A grey has hue 0, so the plain sum is the other colour's hue.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // Hues 350 and 20 average to 5, and 200 and 10 to 285, not the far side's 105.
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) +
                     0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    // Peaks at 30 degrees for hue 275, so the chroma-hue cross term rt matters mainly among blues.
    const double turn = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2 * turn)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

}  // namespace assetgen
