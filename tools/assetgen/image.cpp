/*
 * Wraps one cairo surface per Image, with its size cached beside it, and paints such pictures onto
 * contexts. Moving hands the surface over, and copying happens only through Clone. Direct pixel
 * access is a bracket: Row flushes cairo's pending drawing before handing out memory, and Edited
 * must follow any writes before cairo draws with the surface again.
 */
#include "tools/assetgen/image.h"

#include "tools/assetgen/png_writer.h"

#include <utility>

namespace assetgen {

Image::Image(int width, int height)
    : Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

// Takes over the surface even when cairo reports an error; the size then stays 0 x 0, so Empty()
// reveals the failure.
Image::Image(cairo_surface_t* adopted) : surface_(adopted) {
    if (cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
        width_ = cairo_image_surface_get_width(surface_);
        height_ = cairo_image_surface_get_height(surface_);
    }
}

Image::~Image() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Image& Image::operator=(Image&& other) noexcept {
    // Without this check a self-move would destroy the surface and then keep the dangling pointer.
    if (this != &other) {
        if (surface_ != nullptr) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

Image Image::Load(const std::filesystem::path& file) {
    // On failure cairo returns a surface in an error state rather than null, and that one has to
    // be destroyed too.
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        return Image(0, 0);
    }
    // Normalise to ARGB32 so that pixel access is uniform.
    Image copy(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    {
        Canvas cr(copy);
        cairo_set_source_surface(cr, loaded, 0, 0);
        cairo_paint(cr);
    }
    cairo_surface_destroy(loaded);
    return copy;
}

Image Image::Clone() const {
    Image copy(width_, height_);
    Canvas cr(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    return copy;
}

std::uint32_t* Image::Row(int y) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    // The stride counts bytes, so it is added before the cast; y is not checked against the
    // height.
    return reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_));
}

const std::uint32_t* Image::Row(int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<const std::uint32_t*>(data +
                                                  y * cairo_image_surface_get_stride(surface_));
}

int Image::StridePixels() const {
    return cairo_image_surface_get_stride(surface_) / static_cast<int>(sizeof(std::uint32_t));
}

void Image::Edited() {
    // Cairo may otherwise go on using what it cached of the old pixels.
    cairo_surface_mark_dirty(surface_);
}

bool Image::SavePng(const std::filesystem::path& file) const {
    constexpr int kZlibLevel = 3;  // half the default's time for a few per cent more bytes
    return WritePng(*this, file, kZlibLevel);
}

void Paint(cairo_t* cr, const Image& source, double x, double y, double opacity) {
    SavedState keep(cr);
    cairo_set_source_surface(cr, source.Surface(), x, y);
    cairo_paint_with_alpha(cr, opacity);
}

void PaintCentred(cairo_t* cr, const Image& source, double cx, double cy, double scale,
                  double opacity) {
    SavedState keep(cr);
    // Translating before scaling keeps (cx, cy) in the caller's units: a 200 x 100 picture at
    // scale 0.5 on (50, 50) covers x 0 to 100 and y 25 to 75.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source.Surface(), -source.Width() / 2.0, -source.Height() / 2.0);
    // The filter belongs to the pattern that setting the source has just created, so it cannot be
    // set earlier.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cr, opacity);
}

}  // namespace assetgen
