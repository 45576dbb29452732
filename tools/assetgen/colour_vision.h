// How colours look to a player with a colour vision deficiency, and how far apart two colours
// look: the simulation of Machado, Oliveira and Fernandes (2009) at full severity for the
// three kinds of dichromacy, on linear sRGB, and the CIEDE2000 difference between the
// results in CIELAB (D65).
#pragma once

#include <array>
#include <string_view>

#include "tools/assetgen/color.h"

namespace assetgen {

enum class Vision { Normal, Protan, Deutan, Tritan };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protan, Vision::Deutan,
                                                Vision::Tritan};
std::string_view VisionName(Vision vision);  // "normal", "protan", ...

// `colour` (sRGB, alpha ignored) as `vision` sees it, in sRGB.
Rgba Simulate(Rgba colour, Vision vision);

struct Lab {
    double l = 0, a = 0, b = 0;
};
Lab ToLab(Rgba srgb);
double DeltaE2000(const Lab& one, const Lab& other);

}  // namespace assetgen
