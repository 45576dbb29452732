#include "platform/memory_preferences.h"

#include <algorithm>

namespace platform {

bool MemoryPreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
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
    while (rounds_.size() > kKeptRounds)
        rounds_.pop_front();
}

std::vector<RoundRecord> MemoryPreferences::LastRounds(std::size_t count) const {
    const std::size_t first = rounds_.size() > count ? rounds_.size() - count : 0;
    return {rounds_.begin() + static_cast<std::ptrdiff_t>(first), rounds_.end()};
}

}  // namespace platform
