// The player profile. Every property reads the preference store on each access and writes
// it on each assignment, so the store is the one source of truth across restarts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/leaderboard.h"
#include "platform/preferences.h"
#include "profile/player_settings.h"

// The rounds settled since the program started.
struct SessionTally {
    std::int32_t rounds = 0;
    std::int64_t staked = 0;
    std::int64_t won = 0;
    std::int64_t Net() const { return won - staked; }
};

class User {
public:
    // The profile of the store installed on this thread (the game has one thread; each
    // simulator worker installs its own). Created, with first-run defaults, on first use.
    static User& GetInstance();
    // Installs the store (and optionally the leaderboard) the profile lives in; the next
    // GetInstance builds a fresh profile over it. Both must outlive their use.
    static void Install(platform::Preferences& store, platform::Leaderboard* leaderboard = nullptr);
    static void Uninstall();

    User(const User&) = delete;
    User& operator=(const User&) = delete;

    static constexpr std::array<std::int32_t, 7> BetLevels{50, 100, 200, 300, 400, 500, 1000};
    // The budget of a new profile, and of one whose stored budget could not be read.
    static constexpr std::int32_t kFirstRunBudget = 2000;

    std::string UserId() const;
    void SetUserId(std::string_view value);
    std::string Name() const;
    void SetName(std::string_view value);
    std::int32_t Budget() const;
    void SetBudget(std::int32_t value);
    // Budget + amount, stopping at the 32-bit limits instead of wrapping.
    void AddBudget(std::int64_t amount);
    std::string LastTimeBonus();  // writes the current date-time first if missing
    void SetLastTimeBonus(std::string_view value);
    std::int32_t TotalMoneyIn() const;
    void SetTotalMoneyIn(std::int32_t value);
    std::int32_t LottoBet() const;
    void SetLottoBet(std::int32_t value);
    std::int32_t RealMoneyIn() const;
    void SetRealMoneyIn(std::int32_t value);
    std::int32_t FreeSpins() const;
    void SetFreeSpins(std::int32_t value);
    std::int32_t BetFreeSpins() const;
    void SetBetFreeSpins(std::int32_t value);
    std::int32_t TotalSpins() const;
    void SetTotalSpins(std::int32_t value);
    // The slot table's quick spin: its reels land in well under half the time. One of the
    // settings panel's choices (Settings()), so the table's switch and the panel's agree.
    bool QuickSpin() const;
    void SetQuickSpin(bool value);
    // The player's choices of the settings panel, over the save.
    PlayerSettings& Settings() { return settings_; }
    const PlayerSettings& Settings() const { return settings_; }
    std::int32_t CurrentSlotId() const;
    void SetCurrentSlotId(std::int32_t value);
    std::int32_t Level() const;
    std::int32_t TotalExperience() const;
    // Assigning experience adds it to the stored total (there is no way to set the total):
    // at most one level per call, then the total is reported to the leaderboard.
    void AddTotalExperience(std::int32_t value);
    bool LevelUp();  // writes "False" first if missing
    void SetLevelUp(bool value);

    std::int32_t CurrentBet();
    void IncreaseBet();
    void DecreaseBet();

    static std::int32_t getOldExpTreshHold(std::int32_t level);
    static std::int32_t getNextExpTreshHold(std::int32_t level);
    double GetProcentExp() const;

    // Credits already drawn for the player but not yet in the budget (a win whose reels are
    // still turning, the collectable bank of an open gamble). Written in the same transaction
    // as the stake, so a crash in between loses nothing.
    std::int32_t PendingWin() const;
    void SetPendingWin(std::int32_t value);
    // The credits of a poker hand not yet settled (its win during the pause, the stake of an
    // open red/black game). Poker adds experience only when a win is collected, so this amount
    // is owed with its experience (amount / EXPFACTOR), unlike PendingWin, whose experience
    // was added at the spin. A key of its own: a slot spin while the poker table is hidden
    // must not overwrite it.
    std::int32_t PokerPendingWin() const;
    void SetPokerPendingWin(std::int32_t value);
    // At start: pays what a crash left pending into the budget, once (the round ledger's
    // Round::RecoverAtStart). Returns the credits paid.
    std::int32_t RecoverPendingWin();

    // What the history will say of the round now in play (its outcome is drawn, the stake
    // taken): the round ledger (profile/round.h) writes it with the stake and the pending win,
    // and again when the win on offer changes (a gamble's bank). RecordRound settles it; after
    // a crash, RecoverPendingWin writes it. A poker hand's round is kept apart, as its pending
    // win is.
    // What replays it (`replay`) waits under a key of its own beside it, which the pending
    // round's earlier readers never look at.
    void SetPendingRound(std::string_view game, std::int64_t stake, std::int64_t win,
                         std::string_view outcome, std::string_view replay = {});
    bool HasPendingRound() const;

    std::int32_t AmountLevel() const { return _amountLevel; }
    void SetAmountLevel(std::int32_t value) { _amountLevel = value; }

    // Appends a settled round to the history, with the time and the budget it left, and
    // clears the pending round; call it inside the transaction that settles the round.
    void RecordRound(std::string_view game, std::int64_t stake, std::int64_t win,
                     std::string_view outcome, std::string_view replay = {});
    const SessionTally& Session() const { return session_; }

    platform::Preferences& Store() const { return store_; }
    // True when the save no longer takes writes: no new round may start.
    bool SaveFailed() const { return !store_.WriteError().empty(); }

private:
    // The round ledger keeps this profile's memory (the reward not yet shown, the session's
    // tally) in step with the save, and writes the rows of unfinished rounds at start.
    friend class Round;

    User(platform::Preferences& store, platform::Leaderboard* leaderboard);
    void SetLevel(std::int32_t value);
    std::int32_t StoredBetIndex();
    void AppendRound(std::string_view game, std::int64_t stake, std::int64_t win,
                     std::string_view outcome, std::string_view replay);
    // Writes the history row of the unfinished round kept beside `game`'s pending win, if
    // any, and drops it.
    void RecoverPendingRound(std::string_view game);

    platform::Preferences& store_;
    platform::Leaderboard* leaderboard_;
    PlayerSettings settings_;
    std::int32_t _amountLevel = 0;
    SessionTally session_;
    // The bet index last read or set.
    static thread_local std::int32_t _currentBet;
};
