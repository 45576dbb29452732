// The simulator's slot workers play through SlotGameState::PlaySpin and keep the profile in
// plain numbers; these tests hold them to the game's own spin, SpinResult, with its profile.
#include "tools/sim/slot_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/leaderboard.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/seed_source.h"
#include "tools/sim/simulation.h"

namespace {

using DataModel::SlotGameState;

// A fresh profile at a bet, over its own store.
struct Profile {
    explicit Profile(std::int32_t bet) {
        User::Install(store, &board);
        while (User::GetInstance().CurrentBet() < bet)
            User::GetInstance().IncreaseBet();
    }
    ~Profile() { User::Uninstall(); }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    platform::MemoryPreferences store;
    platform::LocalLeaderboard board;
};

struct Kept {
    std::int32_t budget, experience, level, freeSpins, betFreeSpins, amountLevel;
    bool levelUp;
    bool operator==(const Kept&) const = default;
};

Kept Read(User& user) {
    return {user.Budget(),       user.TotalExperience(), user.Level(),  user.FreeSpins(),
            user.BetFreeSpins(), user.AmountLevel(),     user.LevelUp()};
}

// The free-spin symbol drawn now and then, so that free spins are won too.
void WithFreeSpins(SlotGameState& machine, const DataModel::Cell& strawberry) {
    for (auto& type : machine.cellTypes) {
        if (type->CollectionID == "strawberry") type = &strawberry;
    }
}

// A fresh player at `bet` on the machine with the free-spin symbol, from a fixed seed: `play`
// makes the spins; what the profile holds afterwards.
template <typename Play>
Kept AfterPlaying(std::int32_t bet, Play&& play) {
    static const DataModel::Cell strawberry(10, "strawberry", 0.15f, 10, 1, 1.0);
    platform::SeedSource::Fix(404);
    Profile profile(bet);
    SlotGameState machine(1);
    WithFreeSpins(machine, strawberry);
    play(User::GetInstance(), machine);
    platform::SeedSource::Unfix();
    return Read(User::GetInstance());
}

// At the top bet a fresh player rises many levels, some spins raising two at once (the
// profile then raises one per line): the batches must end where spin-by-spin play ends.
TEST(SlotPlayer, BatchesLeaveTheProfileAsSpinBySpinPlayDoes) {
    platform::LogSink::Off();
    constexpr int kSpins = 4000;
    constexpr std::int32_t kBet = 1000;
    const Kept bySpin = AfterPlaying(kBet, [](User& user, SlotGameState& machine) {
        for (int i = 0; i < kSpins; ++i)
            user.AddBudget(machine.SpinResult().LineCredits() - kBet);
    });
    const Kept batched = AfterPlaying(kBet, [](User& user, SlotGameState& machine) {
        sim::SlotPlayer player(user);
        for (int i = 0; i < kSpins; ++i) {
            player.Play(machine.PlaySpin(player.Bet()));
            if (i % 97 == 96) player.Flush();
        }
        player.Flush();
    });
    EXPECT_EQ(batched, bySpin);
    EXPECT_GT(bySpin.level, 30);
    EXPECT_GT(bySpin.freeSpins, 0);
    EXPECT_EQ(bySpin.betFreeSpins, kBet);
}

// A whole worker's tally is what a plain loop over SpinResult counts from the same seed.
TEST(SlotPlayer, AWorkersTallyIsWhatSpinResultCounts) {
    sim::Options options;
    options.game = sim::Game::Slot;
    options.rounds = 30011;  // past several checkpoints and batches, not a multiple of either
    options.threads = 1;
    options.seed = 99;
    options.bet = 200;
    const std::atomic<bool> keepGoing{false};
    const sim::RunResult run = sim::Simulate(options, keepGoing);

    platform::SeedSource::BindThread(sim::WorkerSeed(99, 0));
    sim::RoundStats stats(options.bet);
    std::vector<std::array<std::uint64_t, 3>> symbolWins(DataModel::CellDatabase::cellList.size());
    {
        Profile profile(options.bet);
        SlotGameState machine(User::GetInstance().CurrentSlotId());
        for (std::uint64_t i = 0; i < options.rounds; ++i) {
            const auto result = machine.SpinResult();
            stats.Add(result.LineCredits());
            for (std::size_t k = 0; k < result.WinLines.size(); ++k) {
                const auto& entry = *result.Patterns[k];
                const auto* head = machine.Matrix[0][static_cast<std::size_t>(entry[0].first)];
                std::size_t row = 0;
                while (DataModel::CellDatabase::cellList[row].CollectionID != head->CollectionID)
                    ++row;
                ++symbolWins[row][entry.size() - 3];
            }
        }
    }
    platform::SeedSource::UnbindThread();
    const sim::RoundStats& got = run.tally.stats;
    EXPECT_EQ(got.Rounds(), stats.Rounds());
    EXPECT_EQ(got.Paid(), stats.Paid());
    EXPECT_TRUE(got.PaidSquares() == stats.PaidSquares());
    EXPECT_EQ(got.Hits(), stats.Hits());
    EXPECT_EQ(got.MaxWin(), stats.MaxWin());
    EXPECT_EQ(got.Buckets(), stats.Buckets());
    EXPECT_EQ(got.BucketPaid(), stats.BucketPaid());
    EXPECT_EQ(run.tally.symbolWins, symbolWins);
}

}  // namespace
