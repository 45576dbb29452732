// Preferences held in memory only: tests and the simulator.
#pragma once

#include <functional>
#include <map>
#include <variant>

#include "platform/preferences.h"

namespace platform {

using PreferenceValue = std::variant<std::int32_t, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class MemoryPreferences : public Preferences {
public:
    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;

protected:
    PreferenceMap values_;
};

}  // namespace platform
