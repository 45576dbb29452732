// Where generated pictures and sounds go, and the list of jobs that make them.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/fonts.h"
#include "tools/assetgen/image.h"

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Writes resources under a root folder by resource path ("Images/Cards/back" becomes
// <root>/Images/Cards/back.png). Safe to use from several threads.
class AssetWriter {
public:
    explicit AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

    // Both throw std::runtime_error when the file cannot be written.
    void Picture(std::string_view resource, const Image& image);
    void Sound(std::string_view resource, const std::vector<float>& monoSamples);
    // A scalable picture, size x size units, of what `draw` paints on its context.
    void Svg(std::string_view resource, int size, const std::function<void(cairo_t*)>& draw);

    std::vector<std::string> Written() const;  // resource paths with extension, sorted

private:
    std::filesystem::path Prepare(std::string_view resource, std::string_view extension);
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::vector<std::string> written_;
};

// One unit of work: draws one resource or a family made from the same art (a symbol and
// its animation frames). Named by the resource path or folder it writes.
struct Job {
    std::string name;
    std::function<void(const Fonts&, AssetWriter&)> run;
};
using JobList = std::vector<Job>;

}  // namespace assetgen
