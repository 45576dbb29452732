/*
 * Turns resource paths into files under one root and remembers their names. Picture, Sound and Svg
 * first call Prepare, which creates the folder and records the name under the mutex; the encoding
 * itself runs outside the lock, so threads don't wait for each other's files. A name is recorded
 * before its file is written, so it stays in the list even if the write then throws.
 */
#include "tools/assetgen/output.h"

#include <cairo-svg.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assetgen/wav.h"

namespace assetgen {

std::filesystem::path AssetWriter::Prepare(std::string_view resource, std::string_view extension) {
    std::string relative(resource);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // The extension is appended, not swapped in: "Images\Lotto\socket" becomes
    // "Images/Lotto/socket.png".
    relative += extension;
    std::filesystem::path file = root_ / relative;
    {
        std::lock_guard lock(mutex_);
        std::filesystem::create_directories(file.parent_path());
        written_.push_back(relative);
    }
    return file;
}

void AssetWriter::Picture(std::string_view resource, const Image& image) {
    const std::filesystem::path file = Prepare(resource, ".png");
    if (!image.SavePng(file)) throw std::runtime_error("cannot write " + file.string());
}

void AssetWriter::Sound(std::string_view resource, const std::vector<float>& monoSamples) {
    const std::filesystem::path file = Prepare(resource, ".wav");
    if (!WriteWav(file, monoSamples, kSampleRate)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void AssetWriter::Svg(std::string_view resource, int size,
                      const std::function<void(cairo_t*)>& draw) {
    const std::filesystem::path file = Prepare(resource, ".svg");
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), size, size);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so the status is read after it, and before
    // the surface is destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::string> AssetWriter::Written() const {
    std::lock_guard lock(mutex_);
    // Sorting a copy gives an order that doesn't depend on which thread finished first.
    std::vector<std::string> sorted = written_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace assetgen
