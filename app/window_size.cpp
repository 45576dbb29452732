/*
 * Reads and writes window sizes as text, with ParseWhole doing the strict number check for each
 * side.
 */
#include "app/window_size.h"

#include <charconv>

namespace app {

std::optional<long long> ParseWhole(std::string_view text, long long min, long long max) {
    // from_chars would take a leading minus, so the first character must be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = ParseWhole(text.substr(0, x), 1, kLargestSide);
    const auto height = ParseWhole(text.substr(x + 1), 1, kLargestSide);
    // Each side may pass while the area does not: 8192 x 8192 is 67108864 pixels, over the limit
    // of 33177600.
    if (!width || !height || *width * *height > kMostPixels) return std::nullopt;
    return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::string ToString(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace app
