// The persistent key-value store of integers and texts behind the player profile.
// A missing integer reads as 0 and a missing text as "" unless a default is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One settled round of any game, as the history keeps it.
struct RoundRecord {
    std::int64_t time = 0;  // seconds since the epoch (UTC)
    std::string game;       // "slot", "gamble", "poker", "lotto"
    std::int64_t stake = 0;
    std::int64_t win = 0;
    std::int32_t budgetAfter = 0;
    std::string outcome;  // short: the winning lines' symbols, the hand's name, the hit position
    // What replays the round with the game's rules (the draws' states, the player's choices);
    // "" for a round kept before rounds kept it.
    std::string replay = {};
    // The round's number in the history, given by the store when it is appended: it only grows.
    std::int64_t number = 0;
};

class Preferences {
public:
    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    virtual ~Preferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual std::vector<std::string> Keys() const = 0;  // sorted

    // Writes between Begin and Commit land together or not at all (nesting counts).
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}

    // The round history. A round is appended inside the transaction that settles it, so it
    // lands with its credit or not at all; only the newest rounds are kept.
    virtual void AppendRound(const RoundRecord& round) = 0;
    // Up to `count` of the newest rounds, oldest first.
    virtual std::vector<RoundRecord> LastRounds(std::size_t count) const = 0;

    // Why the last write could not be made to last ("disk full", ...), or "" while writes land.
    // Tables start no round while it is set: a round that cannot be saved must not be played.
    virtual std::string WriteError() const { return {}; }
};

// Groups the writes of one game round: commits when it goes out of scope.
class PreferencesTransaction {
public:
    explicit PreferencesTransaction(Preferences& store) : store_(store) {
        store_.BeginTransaction();
    }
    ~PreferencesTransaction() { store_.CommitTransaction(); }
    PreferencesTransaction(const PreferencesTransaction&) = delete;
    PreferencesTransaction& operator=(const PreferencesTransaction&) = delete;

private:
    Preferences& store_;
};

}  // namespace platform
