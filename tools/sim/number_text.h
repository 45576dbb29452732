// Numbers as the sheets and the chart print them (snprintf: no locale, no std::format).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sim {

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// 1234567 -> "1,234,567"
inline std::string Grouped(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
inline std::string Grouped(std::uint64_t value) {
    return Grouped(static_cast<std::int64_t>(value));
}

}  // namespace sim
