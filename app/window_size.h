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

// "1280x720" -> {1280, 720}; each side 1 to 16384, digits only. Nothing for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
std::string ToString(const WindowSize& size);

// A decimal whole number in [min, max] with nothing around it.
std::optional<long long> ParseWhole(std::string_view text, long long min, long long max);

}  // namespace app
