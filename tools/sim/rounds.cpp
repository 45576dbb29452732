/*
 * Plays one worker's rounds of slot, poker or lotto and counts what they pay. PlayRounds binds the
 * thread to the plan's seed, passes a tally to the chosen game's function and then unbinds the
 * thread. That function sets up its generators and model and gives Run a callable that plays one
 * round and returns the credits paid, stake not deducted. Run owns the loop: it works in batches,
 * adds payouts to the stats and, between batches, checks for a stop, records checkpoints and
 * publishes progress.
 */
#include "tools/sim/rounds.h"

#include <algorithm>
#include <functional>

#include "lotto/lotto_game.h"
#include "model/slot_game_state.h"
#include "platform/leaderboard.h"
#include "platform/memory_preferences.h"
#include "platform/random.h"
#include "platform/seed_source.h"
#include "poker/hand_generator.h"
#include "profile/user.h"
#include "tools/sim/slot_player.h"

namespace sim {
namespace {

constexpr std::uint64_t kChunk = 4096;  // rounds between looks at the stop flag

// Plays plan.rounds rounds of `play` (which returns the credits paid), recording checkpoints
// and progress as it goes; `batchDone` runs after every batch of rounds.
template <typename Play, typename BatchDone>
void Run(const WorkerPlan& plan, const WorkerSignals& signals, GameTally& tally, Play&& play,
         BatchDone&& batchDone) {
    const std::vector<std::uint64_t> schedule = CheckpointSchedule(plan.rounds);
    std::size_t next = 0;
    std::uint64_t done = 0;
    while (done < plan.rounds) {
        // A stop is noticed only between batches, so the tally returned holds whole rounds and the
        // last batch's batchDone has already run.
        if (signals.stop != nullptr && signals.stop->load(std::memory_order_relaxed)) break;
        std::uint64_t until = std::min(plan.rounds, done + kChunk);
        // A batch ends early at a checkpoint, so the checkpoint is recorded at exactly its round.
        // With 4096 rounds done and the next checkpoint at 5000, the batch is 904 rounds long.
        if (next < schedule.size()) until = std::min(until, schedule[next]);
        for (; done < until; ++done)
            tally.stats.Add(play());
        batchDone();
        if (next < schedule.size() && done == schedule[next]) {
            tally.RecordCheckpoint();
            ++next;
        }
        if (signals.played != nullptr) signals.played->store(done, std::memory_order_relaxed);
    }
}

// A profile of this thread's own, in memory, as a player starting out would have it, with
// the bet moved up the ladder to the stake asked for.
class WorkerProfile {
public:
    // The loop ends only once the ladder reaches the bet, so the bet must not lie above its top
    // step; Simulate turns away bets that are not on the ladder.
    explicit WorkerProfile(std::int32_t bet) {
        User::Install(store_, &board_);
        User& user = User::GetInstance();
        while (user.CurrentBet() < bet)
            user.IncreaseBet();
    }
    // The destructor body runs before the members are destroyed, so the profile is uninstalled
    // while its store and leaderboard still exist.
    ~WorkerProfile() { User::Uninstall(); }
    WorkerProfile(const WorkerProfile&) = delete;
    WorkerProfile& operator=(const WorkerProfile&) = delete;

private:
    platform::MemoryPreferences store_;
    platform::LocalLeaderboard board_;
};

// The table row a cell shows (rows of one name count as the first of them).
std::size_t SymbolRow(const DataModel::Cell* cell) {
    const auto& table = DataModel::CellDatabase::cellList;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].CollectionID == cell->CollectionID) return i;
    }
    // The table's size stands for "no such row"; the caller must check the row before using it as
    // an index.
    return table.size();
}

void PlaySlot(const WorkerPlan& plan, const WorkerSignals& signals, GameTally& tally) {
    WorkerProfile profile(plan.bet);
    User& user = User::GetInstance();
    DataModel::SlotGameState machine(user.CurrentSlotId());
    SlotPlayer player(user);
    // The starting count is taken off at the end, so the tally holds just the free spins won in
    // this run.
    const std::int32_t freeSpinsBefore = player.FreeSpins();
    // Symbol rows of the cells that lead a line (rows of the symbol table), found once.
    const auto* rows = DataModel::CellDatabase::cellList.data();
    const std::size_t rowCount = DataModel::CellDatabase::cellList.size();
    // Looking each row up once here spares a search of the table for each winning line.
    std::vector<std::size_t> rowOf(rowCount);
    for (std::size_t i = 0; i < rowCount; ++i)
        rowOf[i] = SymbolRow(&rows[i]);
    Run(
        plan, signals, tally,
        [&]() -> std::int64_t {
            const DataModel::SpinWins& wins = machine.PlaySpin(player.Bet());
            player.Play(wins);
            for (int k = 0; k < wins.count; ++k) {
                const DataModel::SpinWins::Line& line = wins.lines[static_cast<std::size_t>(k)];
                // std::less orders pointers even when they point into different arrays, where a
                // plain "<" is not guaranteed to. A symbol outside the table is looked up by its
                // CollectionID instead.
                const bool inTable =
                    !std::less<const DataModel::Cell*>()(line.symbol, rows) &&
                    std::less<const DataModel::Cell*>()(line.symbol, rows + rowCount);
                const std::size_t row = inTable
                                            ? rowOf[static_cast<std::size_t>(line.symbol - rows)]
                                            : SymbolRow(line.symbol);
                // Index 0 counts lines of three cells, so a line of five goes to index 2; a line
                // shorter than three would not fit this scheme.
                if (row < tally.symbolWins.size())
                    ++tally.symbolWins[row][static_cast<std::size_t>(line.cells - 3)];
            }
            return wins.credits;
        },
        [&] { player.Flush(); });
    tally.freeSpins = static_cast<std::int64_t>(player.FreeSpins()) - freeSpinsBefore;
}

void PlayPoker(const WorkerPlan& plan, const WorkerSignals& signals, GameTally& tally) {
    // The shuffle generator is one per thread; reseeded here from this worker's stream.
    HandGenerator::rng = platform::Random();
    HandGenerator generator;
    const std::int64_t bet = plan.bet;
    Run(
        plan, signals, tally,
        [&]() -> std::int64_t {
            const std::int32_t pattern = generator.GenerateHandAndEvaluate().second;
            // A pattern below kLowestPattern becomes a huge unsigned number, so the single test on
            // the next line rejects ids on both sides of the range.
            const auto kind = static_cast<std::size_t>(pattern - kLowestPattern);
            if (kind < kHandKinds) ++tally.handKinds[kind];
            return HandGenerator::GetMoneyWon(pattern) * bet;
        },
        [] {});
}

// Six different numbers from 1 to 48, each set equally likely.
void RandomPicks(platform::Random& rnd, std::vector<std::int32_t>& picks) {
    // A partial shuffle: position i takes a ball from those not yet drawn, and the ball it
    // displaces stays in play. If i is 0 and k is 10, ball 11 is picked and ball 1 moves to index
    // 10. k must stay below 48, the array's size.
    std::array<std::int32_t, 48> balls{};
    for (std::int32_t i = 0; i < 48; ++i)
        balls[static_cast<std::size_t>(i)] = i + 1;
    picks.clear();
    for (std::int32_t i = 0; i < 6; ++i) {
        const std::int32_t k = rnd.Range(i, 48);
        std::swap(balls[static_cast<std::size_t>(i)], balls[static_cast<std::size_t>(k)]);
        picks.push_back(balls[static_cast<std::size_t>(i)]);
    }
}

void PlayLotto(const WorkerPlan& plan, const WorkerSignals& signals, GameTally& tally) {
    WorkerProfile profile(plan.bet);
    // Made after PlayRounds has bound the seed, so random picks repeat with the worker's seed.
    platform::Random picker;
    std::vector<std::int32_t> picks;
    // Fixed picks are filled in once and reused; without them, each play refills the same vector.
    if (plan.picks) picks.assign(plan.picks->begin(), plan.picks->end());
    const std::int64_t bet = plan.bet;
    Run(
        plan, signals, tally,
        [&]() -> std::int64_t {
            // A fresh model each play, as the table makes one.
            LottoGame game(LottoGame::kBalls, LottoGame::kPicks, LottoGame::kDraws);
            if (!plan.picks) RandomPicks(picker, picks);
            game.PickedBalls = picks;
            game.GenerateRandomBalls();
            const std::int32_t won = game.Win();
            std::size_t draw = kPrizeDraws;  // never
            if (won > 0) {
                const auto& odds = LottoGame::Odds;
                // Dividing by the bet turns the win back into a multiplier, whose position in the
                // odds is the draw. A win of 500 at bet 50 looks for 10. A multiplier that is not
                // listed ends up in the "never" slot through the min below.
                const auto it =
                    std::find(odds.begin(), odds.end(), static_cast<std::int32_t>(won / bet));
                draw = static_cast<std::size_t>(it - odds.begin());
            }
            ++tally.sixthHit[std::min(draw, kPrizeDraws)];
            return won;
        },
        [] {});
}

}  // namespace

GameTally PlayRounds(const WorkerPlan& plan, const WorkerSignals& signals) {
    // This has to come before the game functions, because they create their random generators as
    // they start.
    platform::SeedSource::BindThread(plan.seed);
    GameTally tally(plan.game, plan.bet);
    switch (plan.game) {
        case Game::Slot:
            PlaySlot(plan, signals, tally);
            break;
        case Game::Poker:
            PlayPoker(plan, signals, tally);
            break;
        case Game::Lotto:
            PlayLotto(plan, signals, tally);
            break;
    }
    platform::SeedSource::UnbindThread();
    return tally;
}

}  // namespace sim
