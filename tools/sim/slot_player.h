// The slot player of a simulator worker: what its spins change in the profile, kept in plain
// numbers and written to the profile once per batch.
#pragma once

#include <cstdint>

#include "model/slot_game_state.h"
#include "profile/constants.h"
#include "profile/credits.h"
#include "profile/user.h"

namespace sim {

// The slot player between writes to the profile: what a spin changes, in plain numbers, by
// the profile's own rules (a stake out and the lines' pays in, experience one line at a time
// with at most one level per line, free spins, the level-up flag of the last spin). The
// profile hears of it once per batch, so the spins themselves look nothing up in its store.
class SlotPlayer {
public:
    explicit SlotPlayer(User& user)
        : user_(user),
          budget_(user.Budget()),
          bet_(user.CurrentBet()),
          experience_(user.TotalExperience()),
          level_(user.Level()),
          freeSpins_(user.FreeSpins()),
          betFreeSpins_(user.BetFreeSpins()) {}

    std::int32_t Bet() const { return bet_; }
    std::int32_t FreeSpins() const { return freeSpins_; }

    void Play(const DataModel::SpinWins& wins) {
        levelUp_ = false;
        budget_ = SaturatingAdd(budget_, wins.credits - bet_, "Budget");
        if (const std::int32_t award = DataModel::LineScorer::FreeSpinAward(wins.freeSpinSymbols);
            award > 0) {
            betFreeSpins_ = bet_;
            freeSpins_ = SaturatingAdd(freeSpins_, award, "FreeSpins");
        }
        for (int k = 0; k < wins.count; ++k)
            AddExperience(wins.lines[static_cast<std::size_t>(k)].credits / Constants::EXPFACTOR);
    }

    // Writes what the batch changed. Experience goes in as one addition, then the levels its
    // lines raised one by one (the profile raises at most one per addition).
    void Flush() {
        user_.SetBudget(budget_);
        if (freeSpins_ != user_.FreeSpins()) {
            user_.SetFreeSpins(freeSpins_);
            user_.SetBetFreeSpins(betFreeSpins_);
        }
        if (experience_ != user_.TotalExperience() || level_ != user_.Level()) {
            user_.AddTotalExperience(experience_ - user_.TotalExperience());
            while (user_.Level() < level_)
                user_.AddTotalExperience(0);
        }
        user_.SetLevelUp(levelUp_);
    }

private:
    void AddExperience(std::int32_t points) {
        experience_ = SaturatingAdd(experience_, points, "TotalExperience");
        const std::int64_t level = level_;
        if (experience_ >= 25 * level * (level + 1)) {  // User::getNextExpTreshHold, unclamped
            levelUp_ = true;
            level_ = SaturatingAdd(level_, 1, "Level");
        }
    }

    User& user_;
    std::int32_t budget_;
    std::int32_t bet_;
    std::int32_t experience_;
    std::int32_t level_;
    std::int32_t freeSpins_;
    std::int32_t betFreeSpins_;
    bool levelUp_ = false;
};

}  // namespace sim
