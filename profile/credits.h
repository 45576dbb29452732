// Credit arithmetic that never wraps: a sum past the 32-bit range stops at the limit.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/log.h"

inline std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount, std::string_view what) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    if (sum > kMax || sum < kMin) {
        platform::Log(what, ": ", value, " + ", amount,
                      " does not fit in 32 bits; kept at the limit");
        return static_cast<std::int32_t>(sum > kMax ? kMax : kMin);
    }
    return static_cast<std::int32_t>(sum);
}
