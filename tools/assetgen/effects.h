// Pixel effects cairo lacks: blurs, silhouettes and outlines, noise.
#pragma once

#include <cstdint>

#include "tools/assetgen/color.h"
#include "tools/assetgen/image.h"

namespace assetgen {

// Approximately Gaussian blur (repeated box blur) of all channels; outside is transparent.
void Blur(Image& image, int radius, int passes = 3);
// Vertical-only box blur: the streak of a reel in motion.
void BlurVertical(Image& image, int radius, int passes = 2);

// The shape of `source` (its alpha) filled with one colour.
Image Silhouette(const Image& source, Rgba color);
// The shape grown by `radius` pixels with a round, antialiased edge, filled with one colour.
Image Dilated(const Image& source, double radius, Rgba color);
// A soft shadow or glow: the shape grown by `spread`, blurred by `blur`.
Image SoftShape(const Image& source, Rgba color, double spread, int blur);

// Fades the picture out towards its borders over `margin` pixels, so that nothing ends in a
// hard edge at the picture's bounds.
void FadeEdges(Image& image, double margin);

// Adds deterministic grain of the given strength (0..1) to every pixel's colour.
void AddNoise(Image& image, double strength, std::uint64_t seed);

}  // namespace assetgen
