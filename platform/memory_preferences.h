// Preferences held in memory only: tests and the simulator.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/preferences.h"

namespace platform {

using PreferenceValue = std::variant<std::int32_t, std::string>;
// Hashed: the profile reads and writes a few keys on every spin, and the simulator plays
// millions of spins; Keys() sorts on demand.
struct PreferenceKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>()(key);
    }
};
using PreferenceMap =
    std::unordered_map<std::string, PreferenceValue, PreferenceKeyHash, std::equal_to<>>;

class MemoryPreferences : public Preferences {
public:
    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> Keys() const override;
    void AppendRound(const RoundRecord& round) override;
    std::vector<RoundRecord> LastRounds(std::size_t count) const override;

    static constexpr std::size_t kKeptRounds = 1000;

protected:
    // A stored whole number brought into 32 bits: past a limit it stays at the limit, and the
    // log says so.
    static std::int32_t StoredInt(std::string_view key, std::int64_t value);

    PreferenceMap values_;
    std::deque<RoundRecord> rounds_;
    std::int64_t lastNumber_ = 0;  // of the newest round appended

private:
    // Keys whose text was already reported as not a whole number: one line each.
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
