#include "profile/round.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"
#include "platform/preferences.h"
#include "profile/constants.h"
#include "profile/credits.h"
#include "profile/user.h"

namespace {

// When a game's experience is added, which decides what a pending win is owed with.
enum class Experience {
    kDrawn,     // by the draw itself (the slot's scorer), which also clears and raises the flag
    kAtOpen,    // by the ledger when the outcome is decided
    kAtSettle,  // when the win is collected: a pending win is owed with its experience
    kNone,      // a double-up gambles a win whose experience its own round added
};

struct Rules {
    std::string_view history;  // the game's name in the history
    Experience experience;
    // Its pending win has keys of its own ("PokerPendingWin", "PokerPendingRound"): a poker
    // hand can wait while the slot plays.
    bool ownKeys;
};

Rules RulesOf(Round::Game game) {
    switch (game) {
        case Round::Game::Slot:
            return {"slot", Experience::kDrawn, false};
        case Round::Game::Gamble:
            return {"gamble", Experience::kNone, false};
        case Round::Game::Poker:
            return {"poker", Experience::kAtSettle, true};
        case Round::Game::Lotto:
            break;
    }
    return {"lotto", Experience::kAtOpen, false};
}

}  // namespace

bool Round::Open(std::int32_t stake, const std::function<Drawn()>& draw) {
    User& user = User::GetInstance();
    if (user.SaveFailed()) return false;  // a round that cannot be saved is not played
    const Rules rules = RulesOf(game_);
    Round next(game_);
    next.stake_ = stake;
    const bool landed = Step(user, [&] {
        user.AddBudget(-static_cast<std::int64_t>(stake));
        Drawn drawn = draw();
        next.win_ = drawn.win;
        next.outcome_ = std::move(drawn.outcome);
        next.replay_ = std::move(drawn.replay);
        if (rules.experience == Experience::kAtOpen) {
            // The flag tells of this round's level only; an older one was paid when raised.
            user.SetLevelUp(false);
            if (next.win_ > 0) user.AddTotalExperience(next.win_ / Constants::EXPFACTOR);
        }
        if (rules.experience == Experience::kDrawn || rules.experience == Experience::kAtOpen) {
            // A level raised by the draw pays its reward with the win, at the settle.
            next.levelUp_ = user.LevelUp();
            next.levelReward_ = next.levelUp_ ? user.AmountLevel() : 0;
        }
        if (drawn.over) {
            next.SetPendingWin(user, 0);
            user.RecordRound(rules.history, stake, 0, next.outcome_, next.replay_);
            return;
        }
        next.open_ = true;
        next.SetPendingWin(user, next.Owed());
        // What the history says of the round if a crash leaves it to the next start.
        user.SetPendingRound(rules.history, stake, next.win_, next.outcome_, next.replay_);
    });
    if (landed) *this = std::move(next);
    return landed;
}

bool Round::Raise(std::int32_t win, std::string_view outcome, std::string replay,
                  const Alongside& alongside) {
    if (!open_) return NotOpen("raised");
    User& user = User::GetInstance();
    Round next = *this;
    next.win_ = win;
    next.outcome_ = std::string(outcome);
    next.replay_ = std::move(replay);
    const bool landed = Step(user, [&] {
        if (alongside) alongside();
        next.SetPendingWin(user, next.Owed());
        user.SetPendingRound(RulesOf(game_).history, stake_, win, outcome, next.replay_);
    });
    if (landed) *this = std::move(next);
    return landed;
}

bool Round::Settle(std::int32_t win, std::string_view outcome, std::string replay,
                   const Alongside& alongside) {
    if (!open_) return NotOpen("settled");
    User& user = User::GetInstance();
    const Rules rules = RulesOf(game_);
    Round next = *this;
    next.open_ = false;
    next.win_ = win;
    next.outcome_ = std::string(outcome);
    next.replay_ = std::move(replay);
    const bool landed = Step(user, [&] {
        if (alongside) alongside();
        if (win != 0) user.AddBudget(win);
        if (rules.experience == Experience::kAtSettle) {
            // A level reached now pays its reward now, with the game's popup, once.
            next.levelReward_ = AddExperienceForWin(user, win);
            next.levelUp_ = next.levelReward_ > 0;
        } else if (next.levelUp_) {
            // The reward is paid as the popup shows it.
            user.SetAmountLevel(0);
            user.AddBudget(next.levelReward_);
            // A flag the ledger raised is spent with it; the slot's stays until its next draw
            // clears it, as the slot model does.
            if (rules.experience == Experience::kAtOpen) user.SetLevelUp(false);
        }
        next.SetPendingWin(user, 0);
        user.RecordRound(rules.history, stake_, win, outcome, next.replay_);
    });
    if (landed) *this = std::move(next);
    return landed;
}

bool Round::Forfeit(std::string_view outcome, std::string replay) {
    if (!open_) return NotOpen("forfeited");
    User& user = User::GetInstance();
    Round next = *this;
    next.open_ = false;
    next.win_ = 0;
    next.outcome_ = std::string(outcome);
    next.replay_ = std::move(replay);
    const bool landed = Step(user, [&] {
        next.SetPendingWin(user, 0);
        user.RecordRound(RulesOf(game_).history, stake_, 0, outcome, next.replay_);
    });
    if (landed) *this = std::move(next);
    return landed;
}

std::int32_t Round::RecoverAtStart(User& user) {
    const std::int32_t pending = std::max(user.PendingWin(), 0);
    const std::int32_t poker = std::max(user.PokerPendingWin(), 0);
    if (pending == 0 && poker == 0 && !user.HasPendingRound()) return 0;
    Step(user, [&] {
        if (pending > 0) {
            user.AddBudget(pending);
            user.SetPendingWin(0);
            platform::Log("profile: credited ", pending,
                          " won before the last exit but not yet paid");
        }
        user.RecoverPendingRound(RulesOf(Game::Slot).history);
        if (poker > 0) {
            user.AddBudget(poker);
            user.SetPokerPendingWin(0);
            const std::int32_t reward = AddExperienceForWin(user, poker);
            platform::Log("profile: credited the poker win of ", poker,
                          " not yet paid before the last exit, with its experience");
            if (reward > 0) platform::Log("level-up: reward ", reward);
        }
        user.RecoverPendingRound(RulesOf(Game::Poker).history);
    });
    return SaturatingAdd(pending, poker, "recovered credits");
}

bool Round::Step(User& user, const std::function<void()>& writes) {
    const std::int32_t reward = user._amountLevel;
    const SessionTally session = user.session_;
    {
        platform::PreferencesTransaction transaction(user.Store());
        writes();
    }
    if (!user.SaveFailed()) return true;
    user._amountLevel = reward;
    user.session_ = session;
    return false;
}

std::int32_t Round::AddExperienceForWin(User& user, std::int32_t credits) {
    const std::int32_t levelBefore = user.Level();
    user.AddTotalExperience(credits / Constants::EXPFACTOR);
    if (user.Level() <= levelBefore) return 0;
    const std::int32_t reward = user._amountLevel;
    user._amountLevel = 0;
    user.AddBudget(reward);
    user.SetLevelUp(false);
    return reward;
}

bool Round::NotOpen(std::string_view step) const {
    platform::Log("round ledger: a ", RulesOf(game_).history, " round that is not open cannot be ",
                  step);
    return false;
}

std::int32_t Round::Owed() const {
    // A reward the draw raised waits with the win.
    const bool rewardWaits = levelUp_ && RulesOf(game_).experience != Experience::kAtSettle;
    return rewardWaits ? SaturatingAdd(win_, levelReward_, "pending win") : win_;
}

void Round::SetPendingWin(User& user, std::int32_t credits) const {
    if (RulesOf(game_).ownKeys) {
        user.SetPokerPendingWin(credits);
    } else {
        user.SetPendingWin(credits);
    }
}
