/*
 * Encodes an Image as PNG through libpng, one row at a time. Each premultiplied 32-bit pixel is
 * split into channels, divided by its alpha and stored as R, G, B, A bytes in a single buffer
 * reused for every row.
 */
#include "tools/assetgen/png_writer.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// Alpha must not be zero, and the channel must not exceed it, or the result no longer fits a byte.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

bool WritePng(const Image& image, const std::filesystem::path& file, int zlibLevel) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) return false;
    // Allocated before setjmp: a libpng error jumps back past nothing that needs destroying.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp is reached only when `info` exists. Any later libpng error jumps back here with a
    // nonzero value, so this one branch cleans up for the whole write, and `out` closes the file.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, zlibLevel);
    // One fixed filter: trying all five per row cost more than the compression itself, and
    // "up" compresses these pictures about as well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()),
                 static_cast<png_uint_32>(image.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* px = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t p = px[x], a = p >> 24;
            std::uint8_t* o = &row[static_cast<std::size_t>(x) * 4];
            // A fully clear pixel has no colour to recover, and dividing by its alpha would be a
            // division by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            o[0] = Unpremultiply((p >> 16) & 0xFF, a);
            o[1] = Unpremultiply((p >> 8) & 0xFF, a);
            o[2] = Unpremultiply(p & 0xFF, a);
            o[3] = static_cast<std::uint8_t>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushed here because the deleter ignores what fclose returns, so a full disk would otherwise
    // go unnoticed.
    return std::fflush(out.get()) == 0;
}

}  // namespace assetgen
