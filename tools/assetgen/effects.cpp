/*
 * Rewrites the premultiplied 32-bit pixels of pictures in memory to blur, recolour, grow, fade or
 * grain them. Channel splits a pixel and Pack rebuilds it. The blurs slide a box along rows or
 * columns in place, while Silhouette and Dilated make a new picture from the source's alpha alone,
 * and SoftShape feeds one of those into Blur. In premultiplied form no colour channel may exceed
 * its alpha, and the arithmetic here keeps to that. Finished writes end in Edited so that cairo
 * notices them.
 */
#include "tools/assetgen/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/random.h"

namespace assetgen {
namespace {

constexpr std::uint32_t Pack(int a, int r, int g, int b) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

int Channel(std::uint32_t px, int shift) {
    return static_cast<int>((px >> shift) & 0xFF);
}

// One box pass over n pixels spaced `stride` apart; pixels beyond the ends count as clear.
void BoxLine(std::uint32_t* line, int n, int stride, int radius, std::vector<std::uint32_t>& tmp) {
    // The line is overwritten as the window moves, yet pixels leaving the window must be
    // subtracted with their old values, hence the copy.
    tmp.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        tmp[static_cast<std::size_t>(i)] = line[i * stride];
    // The divisor stays the same at the ends, which makes edges fade: with radius 1, three pixels
    // of 255 become 170, 255, 170.
    const int window = 2 * radius + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](std::uint32_t px, int sign) {
        for (int c = 0; c < 4; ++c)
            sum[c] += sign * Channel(px, 24 - 8 * c);
    };
    for (int i = 0; i <= radius && i < n; ++i)
        add(tmp[static_cast<std::size_t>(i)], 1);
    for (int i = 0; i < n; ++i) {
        int v[4];
        // Adding half the window rounds to nearest, equally for all channels, so colour stays
        // within alpha.
        for (int c = 0; c < 4; ++c)
            v[c] = (sum[c] + window / 2) / window;
        line[i * stride] = Pack(v[0], v[1], v[2], v[3]);
        // Moves the centre from i to i + 1: one pixel enters and one leaves, so the cost per pixel
        // does not grow with the radius.
        if (i + radius + 1 < n) add(tmp[static_cast<std::size_t>(i + radius + 1)], 1);
        if (i - radius >= 0) add(tmp[static_cast<std::size_t>(i - radius)], -1);
    }
}

void BlurAxis(Image& image, int radius, int passes, bool horizontal) {
    if (radius <= 0 || image.Empty()) return;
    std::vector<std::uint32_t> tmp;
    std::uint32_t* base = image.Row(0);
    const int stride = image.StridePixels();
    for (int p = 0; p < passes; ++p) {
        if (horizontal) {
            for (int y = 0; y < image.Height(); ++y) {
                BoxLine(base + y * stride, image.Width(), 1, radius, tmp);
            }
        } else {
            for (int x = 0; x < image.Width(); ++x) {
                BoxLine(base + x, image.Height(), stride, radius, tmp);
            }
        }
    }
    image.Edited();
}

// Premultiplies the colour: white with color.a 0.5 and alpha 0.5 gives a = 0.25, so all four
// channels become 64.
std::uint32_t Tinted(Rgba color, double alpha) {
    const double a = std::clamp(alpha * color.a, 0.0, 1.0);
    auto ch = [a](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
    };
    return Pack(static_cast<int>(std::lround(a * 255)), ch(color.r), ch(color.g), ch(color.b));
}

}  // namespace

// A square box blur splits into a row blur and a column blur, which together read far fewer
// pixels.
void Blur(Image& image, int radius, int passes) {
    BlurAxis(image, radius, passes, true);
    BlurAxis(image, radius, passes, false);
}

void BlurVertical(Image& image, int radius, int passes) {
    BlurAxis(image, radius, passes, false);
}

Image Silhouette(const Image& source, Rgba color) {
    Image out(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint32_t* in = source.Row(y);
        std::uint32_t* o = out.Row(y);
        for (int x = 0; x < source.Width(); ++x)
            o[x] = Tinted(color, Channel(in[x], 24) / 255.0);
    }
    out.Edited();
    return out;
}

Image Dilated(const Image& source, double radius, Rgba color) {
    const int w = source.Width(), h = source.Height();
    std::vector<float> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = source.Row(y);
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = Channel(in[x], 24) / 255.0f;
    }
    struct Offset {
        int dx, dy;
        float weight;  // coverage of the disc's rim at that distance
    };
    std::vector<Offset> disc;
    // A radius of 2 gives full weight up to distance 1.5, half at 2 and none from 2.5 on, so a
    // reach of 3 holds the whole disc.
    const int reach = static_cast<int>(std::ceil(radius + 0.5));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const double weight = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
            if (weight > 0) disc.push_back({dx, dy, static_cast<float>(weight)});
        }
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* o = out.Row(y);
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (const Offset& d : disc) {
                const int sx = x + d.dx, sy = y + d.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                best = std::max(best, alpha[static_cast<std::size_t>(sy * w + sx)] * d.weight);
                if (best >= 1.0f) break;
            }
            o[x] = Tinted(color, best);
        }
    }
    out.Edited();
    return out;
}

Image SoftShape(const Image& source, Rgba color, double spread, int blur) {
    // At radius 0 the disc's centre would weigh only 0.5 and halve the alpha, so no spread means a
    // plain silhouette.
    Image shape = spread > 0 ? Dilated(source, spread, color) : Silhouette(source, color);
    Blur(shape, blur);
    return shape;
}

void FadeEdges(Image& image, double margin) {
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = image.Row(y);
        const double fy = std::min(y + 0.5, h - y - 0.5) / margin;
        for (int x = 0; x < w; ++x) {
            const double fx = std::min(x + 0.5, w - x - 0.5) / margin;
            const double k = std::clamp(std::min(fx, fy), 0.0, 1.0);
            if (k >= 1.0) continue;
            // Eases in and out, so the fade shows no crease where it begins: 1.5 pixels into a
            // margin of 4, k is 0.375 and the factor about 0.32.
            const double smooth = k * k * (3 - 2 * k);
            auto ch = [&](int shift) {
                return static_cast<int>(std::lround(Channel(row[x], shift) * smooth));
            };
            row[x] = Pack(ch(24), ch(16), ch(8), ch(0));
        }
    }
    image.Edited();
}

void AddNoise(Image& image, double strength, std::uint64_t seed) {
    platform::Random random(seed);
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            const int a = Channel(row[x], 24);
            // Scaled by alpha, so clear pixels stay clear: a draw of 0.75 at strength 0.1 and
            // alpha 200 shifts all three colours by 10.
            const int delta =
                static_cast<int>(std::lround((random.NextDouble() - 0.5) * 2 * strength * a));
            auto ch = [&](int shift) { return std::clamp(Channel(row[x], shift) + delta, 0, a); };
            row[x] = Pack(a, ch(16), ch(8), ch(0));
        }
    }
    image.Edited();
}

}  // namespace assetgen
