// An owned cairo ARGB32 picture (premultiplied alpha) and a drawing context on it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace assetgen {

class Image {
public:
    Image(int width, int height);  // fully transparent
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Reads a PNG; an unreadable file gives a 0 x 0 picture.
    static Image Load(const std::filesystem::path& file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    cairo_surface_t* Surface() const { return surface_; }
    Image Clone() const;

    // Direct pixel access (0xAARRGGBB premultiplied). Call Edited() after writing through it.
    std::uint32_t* Row(int y);
    int StridePixels() const;  // distance between rows, in pixels
    const std::uint32_t* Row(int y) const;
    void Edited();

    bool SavePng(const std::filesystem::path& file) const;

private:
    explicit Image(cairo_surface_t* adopted);
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// RAII cairo context drawing on an Image.
class Canvas {
public:
    explicit Canvas(Image& target) : cr_(cairo_create(target.Surface())) {}
    ~Canvas() { cairo_destroy(cr_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

// cairo_save / cairo_restore for one scope.
class SavedState {
public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* cr_;
};

// Paints `source` with its top-left corner at (x, y), at the given opacity.
void Paint(cairo_t* cr, const Image& source, double x, double y, double opacity = 1.0);
// Paints `source` centred on (cx, cy), scaled by `scale`.
void PaintCentred(cairo_t* cr, const Image& source, double cx, double cy, double scale,
                  double opacity = 1.0);

}  // namespace assetgen
