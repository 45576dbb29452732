// A window size in pixels, written "WxH" on the command line and in the settings file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The largest frame: 8192 is the texture limit of common GPU renderers, and 8K UHD (7680 x 4320)
// already takes about 430 MB headless; 16384 x 16384 took 3.2 GB.
inline constexpr long long kLargestSide = 8192;
inline constexpr long long kMostPixels = 7680LL * 4320LL;

// "1280x720" -> {1280, 720}; each side 1 to kLargestSide and at most kMostPixels in all,
// digits only. Nothing for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
std::string ToString(const WindowSize& size);

// A decimal whole number in [min, max] with nothing around it.
std::optional<long long> ParseWhole(std::string_view text, long long min, long long max);

}  // namespace app
