/*
 * Keeps settings and a round history in memory, with nothing written to disk. Each key holds
 * either a 32-bit integer or a text, and the typed reads decide what happens when the stored kind
 * is not the one asked for: GetInt parses a text as a number, while GetString gives its fallback
 * for an integer. Numbers read from text pass through 64 bits before they are limited to 32.
 * Rounds enter at the back of a deque, get their number there, and leave at the front once the
 * limit is passed.
 */
#include "platform/memory_preferences.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/log.h"

namespace platform {

bool MemoryPreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

namespace {

// Digits with an optional sign and nothing around them; the value saturates at 64 bits.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    const std::size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Empty text and a lone sign end here: "+" has size 1 and digits 1, so no digit is left to
    // read.
    if (text.size() == digits) return std::nullopt;
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // The loop has let only digits through, so strtoll reads to the end of the text and needs no
    // end pointer.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int64_t>(value);  // ERANGE gives the limit, which StoredInt reports
}

}  // namespace

std::int32_t MemoryPreferences::StoredInt(std::string_view key, std::int64_t value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    if (value >= kMin && value <= kMax) return static_cast<std::int32_t>(value);
    // 3000000000 is kept as 2147483647, and -3000000000 as -2147483648.
    const std::int64_t kept = value > kMax ? kMax : kMin;
    Log("preferences: ", key, " holds ", value, ", which does not fit in 32 bits; read as ", kept);
    return static_cast<std::int32_t>(kept);
}

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
    // A number written as text is that number; any other text is a damaged value.
    const auto& text = std::get<std::string>(it->second);
    const bool first = reported_.find(key) == reported_.end();
    // Noted before the text is parsed, so later reads of this key skip the logging; the set is
    // mutable because this read is const.
    if (first) reported_.emplace(key);
    if (const auto number = WholeNumber(text)) {
        if (first) return StoredInt(key, *number);
        // The same limits as in StoredInt, without its log line.
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(*number, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }
    if (first) {
        Log("preferences: ", key, " holds \"", text, "\", not a whole number; read as ", fallback,
            " (a damaged value)");
    }
    return fallback;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(fallback);
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Assigning to the variant also replaces a text, so a key can change its kind.
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);  // keeps the buffer: no allocation on the hot "LevelUp" write
    } else {
        it->second = std::string(value);
    }
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryPreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void MemoryPreferences::AppendRound(const RoundRecord& round) {
    rounds_.push_back(round);
    // A round without a number (one kept in memory only) takes the next.
    if (rounds_.back().number <= 0) rounds_.back().number = lastNumber_ + 1;
    // The maximum keeps the counter from falling when a round brings its own lower number: after
    // 12, a round numbered 5 leaves it at 12, and the next unnumbered one gets 13.
    lastNumber_ = std::max(lastNumber_, rounds_.back().number);
    while (rounds_.size() > kKeptRounds)
        rounds_.pop_front();
}

std::vector<RoundRecord> MemoryPreferences::LastRounds(std::size_t count) const {
    // Compared before subtracting because the sizes are unsigned: 1000 rounds and a count of 20
    // start at 980, while a count above the size starts at 0.
    const std::size_t first = rounds_.size() > count ? rounds_.size() - count : 0;
    return {rounds_.begin() + static_cast<std::ptrdiff_t>(first), rounds_.end()};
}

}  // namespace platform
