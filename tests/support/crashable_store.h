// An in-memory store that keeps apart what a crash would leave (writes outside transactions
// and committed transactions) from what is still pending, and records which keys each
// transaction wrote together. Deletes and history rounds are held back the same way.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/leaderboard.h"
#include "platform/memory_preferences.h"
#include "profile/user.h"

class CrashableStore : public platform::MemoryPreferences {
public:
    void BeginTransaction() override { ++depth_; }
    void CommitTransaction() override {
        if (depth_ == 0 || --depth_ > 0) return;
        if (failNextCommit) {
            // As a full disk does: nothing of the transaction lands, and the store says why.
            failNextCommit = false;
            writeError = "disk full";
            pending_.clear();
            pendingRounds_.clear();
            written_.clear();
            return;
        }
        for (auto& [key, value] : pending_) {
            if (value) {
                values_[key] = *value;
            } else {
                values_.erase(key);
            }
        }
        for (const auto& round : pendingRounds_)
            MemoryPreferences::AppendRound(round);
        if (!written_.empty()) transactions.push_back(written_);
        pending_.clear();
        pendingRounds_.clear();
        written_.clear();
    }
    bool HasKey(std::string_view key) const override {
        const auto it = pending_.find(std::string(key));
        if (it != pending_.end()) return it->second.has_value();
        return MemoryPreferences::HasKey(key);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override {
        const auto it = pending_.find(std::string(key));
        if (it == pending_.end()) return MemoryPreferences::GetInt(key, fallback);
        const auto* value = it->second ? std::get_if<std::int32_t>(&*it->second) : nullptr;
        return value != nullptr ? *value : fallback;
    }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        const auto it = pending_.find(std::string(key));
        if (it == pending_.end()) return MemoryPreferences::GetString(key, fallback);
        const auto* value = it->second ? std::get_if<std::string>(&*it->second) : nullptr;
        return value != nullptr ? *value : std::string(fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override { Write(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Write(key, std::string(value));
    }
    void DeleteKey(std::string_view key) override { Write(key, std::nullopt); }
    void AppendRound(const platform::RoundRecord& round) override {
        if (depth_ == 0) {
            MemoryPreferences::AppendRound(round);
            return;
        }
        pendingRounds_.push_back(round);
        written_.insert("history");
    }
    std::vector<platform::RoundRecord> LastRounds(std::size_t count) const override {
        std::vector<platform::RoundRecord> all = MemoryPreferences::LastRounds(kKeptRounds);
        all.insert(all.end(), pendingRounds_.begin(), pendingRounds_.end());
        const std::size_t first = all.size() > count ? all.size() - count : 0;
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    // What the store would hold after a crash now.
    std::unique_ptr<platform::MemoryPreferences> AfterCrash() const {
        auto copy = std::make_unique<platform::MemoryPreferences>();
        for (const auto& [key, value] : values_) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                copy->SetInt(key, *number);
            } else {
                copy->SetString(key, std::get<std::string>(value));
            }
        }
        for (const auto& round : MemoryPreferences::LastRounds(kKeptRounds))
            copy->AppendRound(round);
        return copy;
    }
    // Whether one committed transaction wrote all of `keys` (since the last Forget).
    bool WroteTogether(const std::set<std::string>& keys) const {
        for (const auto& written : transactions) {
            bool all = true;
            for (const auto& key : keys)
                all = all && written.count(key) != 0;
            if (all) return true;
        }
        return false;
    }
    void Forget() { transactions.clear(); }

    std::string WriteError() const override { return writeError; }

    std::vector<std::set<std::string>> transactions;
    bool failNextCommit = false;
    std::string writeError;

private:
    // A value, or none to delete the key.
    void Write(std::string_view key, std::optional<platform::PreferenceValue> value) {
        if (depth_ == 0) {
            if (value) {
                values_[std::string(key)] = std::move(*value);
            } else {
                values_.erase(std::string(key));
            }
            return;
        }
        pending_[std::string(key)] = std::move(value);
        written_.insert(std::string(key));
    }

    int depth_ = 0;
    std::map<std::string, std::optional<platform::PreferenceValue>> pending_;
    std::vector<platform::RoundRecord> pendingRounds_;
    std::set<std::string> written_;
};

// What a restart from what `store` would hold after a crash now ends with, checking that the
// pending win is paid exactly once. The profile is then back on `store`.
struct Restarted {
    std::int32_t budget = 0;
    std::int32_t experience = 0;
};
inline Restarted RestartAfterCrash(CrashableStore& store, platform::Leaderboard& leaderboard,
                                   std::int32_t expectedRecovery) {
    auto saved = store.AfterCrash();
    User::Install(*saved);
    User& restarted = User::GetInstance();
    EXPECT_EQ(restarted.RecoverPendingWin(), expectedRecovery);
    EXPECT_EQ(restarted.RecoverPendingWin(), 0);
    const Restarted result{restarted.Budget(), restarted.TotalExperience()};
    User::Install(store, &leaderboard);
    return result;
}

// The budget alone of such a restart.
inline std::int32_t BudgetAfterCrash(CrashableStore& store, platform::Leaderboard& leaderboard,
                                     std::int32_t expectedRecovery) {
    return RestartAfterCrash(store, leaderboard, expectedRecovery).budget;
}
