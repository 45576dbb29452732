// The round ledger: what one game round means for the save. A game says what happened (the
// stake and its drawn outcome, a double-up call, a collect, leaving the table); its Round
// writes that, each step in one transaction, so a crash between two steps loses nothing:
//   Open     the stake leaves the budget and the decided win waits as the pending win, with
//            the level reward the draw raised and the history row the round will get;
//   Raise    a double-up call changed the win on offer;
//   Settle   the win reaches the budget with its level reward (a poker hand's experience is
//            added now), the history row lands and the pending win goes;
//   Forfeit  leaving a double-up loses what is in play: the row says so, nothing is paid.
// Each step also keeps what replays the round so far (profile/round_replay.h), in the
// pending round and then in its history row.
// What a crash leaves pending, RecoverAtStart pays once. A step the save does not take
// changes nothing, in the save or in the memory of the profile and the round, and returns
// false; from then on the save takes no writes until it is mended.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class User;

class Round {
public:
    enum class Game { Slot, Gamble, Poker, Lotto };

    // What a draw decided.
    struct Drawn {
        std::int32_t win = 0;
        std::string outcome;  // what the history will say of the round
        // It pays nothing and nothing can follow (a hand without a double-up): the round
        // ends with its open.
        bool over = false;
        // What replays the draw: replay::Encode of the generators' states and the choices.
        std::string replay = {};
    };
    // Writes the game keeps of a step beside the round (the red/black strip of revealed
    // cards), made in the step's transaction so that they land with it or not at all.
    using Alongside = std::function<void()>;

    explicit Round(Game game) : game_(game) {}

    // Takes `stake` from the budget and runs `draw` in the same step (a draw may write too: the
    // slot's scorer adds experience). False, without drawing, when the save takes no writes.
    bool Open(std::int32_t stake, const std::function<Drawn()>& draw);
    // A call changed the win on offer to `win` (0 after a lost pick whose close is still due);
    // `replay` now replays the round with that call.
    bool Raise(std::int32_t win, std::string_view outcome, std::string replay,
               const Alongside& alongside = {});
    bool Raise(std::int32_t win, std::string_view outcome, const Alongside& alongside = {}) {
        return Raise(win, outcome, replay_, alongside);
    }
    // Pays `win` and ends the round.
    bool Settle(std::int32_t win, std::string_view outcome, std::string replay,
                const Alongside& alongside = {});
    bool Settle(std::int32_t win, std::string_view outcome, const Alongside& alongside = {}) {
        return Settle(win, outcome, replay_, alongside);
    }
    // Pays the win decided at the open, or raised since, under the outcome given then.
    bool Settle() { return Settle(win_, outcome_, replay_); }
    // Ends the round paying nothing: leaving a double-up loses its stake.
    bool Forfeit(std::string_view outcome, std::string replay);
    bool Forfeit(std::string_view outcome) { return Forfeit(outcome, replay_); }

    // At start: pays into the budget, once, what a crash left pending (a poker win with its
    // experience and the reward of a level it reaches) and writes each unfinished round's
    // history row. Returns the credits paid.
    static std::int32_t RecoverAtStart(User& user);

    Game game() const { return game_; }
    // From a landed Open to a landed Settle or Forfeit.
    bool IsOpen() const { return open_; }
    std::int32_t Stake() const { return stake_; }
    // The win decided at the open, raised since, or paid by the settle.
    std::int32_t Win() const { return win_; }
    const std::string& Outcome() const { return outcome_; }
    // What replays the round as it stands.
    const std::string& Replay() const { return replay_; }
    // Whether the round raised a level, and its reward: the slot's and the lotto's are known
    // at the open and paid by the settle, a poker hand's are known once it is settled.
    bool LevelUp() const { return levelUp_; }
    std::int32_t LevelReward() const { return levelReward_; }

private:
    // Runs `writes` in one transaction; when the save does not take it, puts back what the
    // profile holds in memory beside the save (the reward not yet shown, the session's tally).
    static bool Step(User& user, const std::function<void()>& writes);
    // Adds `credits` / EXPFACTOR experience; a level it raises pays its reward into the budget
    // and spends the level-up flag. Returns the reward paid, 0 when the level stayed.
    static std::int32_t AddExperienceForWin(User& user, std::int32_t credits);
    bool NotOpen(std::string_view step) const;
    // What a crash now would pay: the win on offer, with a reward the draw raised.
    std::int32_t Owed() const;
    void SetPendingWin(User& user, std::int32_t credits) const;

    Game game_;
    bool open_ = false;
    std::int32_t stake_ = 0;
    std::int32_t win_ = 0;
    std::string outcome_;
    std::string replay_;
    bool levelUp_ = false;
    std::int32_t levelReward_ = 0;
};
