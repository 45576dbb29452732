/*
 * Runs the User singleton against a test store and leaderboard and checks both what its methods
 * return and which keys they leave behind. Installing a store and calling GetInstance stands for a
 * start of the program, and doing so again for a restart. A start writes the first-run defaults
 * unless the `USERSYNC` marker is there. Later tests leave a pending win in the store, restart,
 * and expect RecoverPendingWin to pay it once.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/constants.h"
#include "profile/date_text.h"
#include "profile/user.h"
#include "support/profile_fixture.h"

namespace {

using UserTest = ProfileTest;

TEST_F(UserTest, AFreshStoreGetsTheFirstRunDefaults) {
    User& user = User::GetInstance();
    EXPECT_EQ(store.GetInt("Budget"), 2000);
    EXPECT_EQ(store.GetInt("Level"), 1);
    EXPECT_EQ(store.GetInt("TotalExperience"), 0);
    EXPECT_EQ(store.GetString("LevelUp"), "False");
    EXPECT_EQ(store.GetInt("CurrentSlotId"), 1);
    EXPECT_EQ(store.GetInt("_currentBet"), 0);
    EXPECT_EQ(store.GetString("Name"), "Zorbalin");
    EXPECT_EQ(store.GetString("UserId"), "1");
    for (const char* counter : {"TotalMoneyIn", "RealMoneyIn", "FreeSpins", "TotalSpins"}) {
        EXPECT_TRUE(store.HasKey(counter)) << counter;
        EXPECT_EQ(store.GetInt(counter), 0) << counter;
    }
    EXPECT_TRUE(ParseDateTime(store.GetString("LastTimeBonus")).has_value());
    EXPECT_EQ(store.GetString("USERSYNC"), "USERSYNC");
    // `_currentBet` holds an index into the bet ladder, not credits: index 0 is a bet of 50.
    EXPECT_EQ(user.CurrentBet(), 50);
    EXPECT_EQ(leaderboard.Boards().at(Constants::LEADERBOARDID).reports,
              1);  // the 0 added at first run
}

TEST_F(UserTest, AnExistingProfileIsNeverOverwritten) {
    store.SetString("USERSYNC", "USERSYNC");
    store.SetInt("Budget", 17);
    store.SetInt("Level", 9);
    store.SetInt("_currentBet", 3);
    User& user = User::GetInstance();
    EXPECT_EQ(user.Budget(), 17);
    EXPECT_EQ(user.Level(), 9);
    EXPECT_EQ(user.CurrentBet(), 300);
    // The marker alone stops the first run, so even a default that is absent is not filled in.
    EXPECT_FALSE(store.HasKey("Name"));
}

TEST_F(UserTest, AnInterruptedFirstRunIsRedoneInFull) {
    store.SetInt("Budget", 5);  // written before a crash, without the marker
    User::GetInstance();
    EXPECT_EQ(store.GetInt("Budget"), 2000);
}

TEST_F(UserTest, TheBetLadderStopsAtItsEnds) {
    User& user = User::GetInstance();
    // The ladder has seven steps, from 50 at index 0 to 1000 at index 6; the second 1000 presses
    // past the top.
    const int expected[] = {100, 200, 300, 400, 500, 1000, 1000};
    for (int bet : expected) {
        user.IncreaseBet();
        EXPECT_EQ(user.CurrentBet(), bet);
    }
    for (int i = 0; i < 8; ++i)
        user.DecreaseBet();
    EXPECT_EQ(user.CurrentBet(), 50);
    EXPECT_EQ(store.GetInt("_currentBet"), 0);
}

TEST_F(UserTest, ABetIndexOffTheLadderIsMovedToTheNearestStep) {
    const struct {
        int stored, bet, repaired;
    } cases[] = {{7, 1000, 6}, {1000, 1000, 6}, {-1, 50, 0}};
    for (const auto& c : cases) {
        // Without the marker the start would be a first run and write index 0 over the value under
        // test.
        store.SetString("USERSYNC", "USERSYNC");
        store.SetInt("_currentBet", c.stored);
        User::Install(store, &leaderboard);
        logged.clear();
        EXPECT_EQ(User::GetInstance().CurrentBet(), c.bet) << c.stored;
        EXPECT_EQ(store.GetInt("_currentBet"), c.repaired);
        EXPECT_TRUE(Logged("profile: bet index " + std::to_string(c.stored) +
                           " is off the ladder; set to " + std::to_string(c.repaired)));
    }
}

TEST_F(UserTest, ADamagedLevelUpTextReadsFalseAndIsRepaired) {
    User& user = User::GetInstance();
    store.SetString("LevelUp", "yes");
    logged.clear();
    EXPECT_FALSE(user.LevelUp());
    EXPECT_EQ(store.GetString("LevelUp"), "False");
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_FALSE(user.LevelUp());
    EXPECT_EQ(logged.size(), 1u);  // repaired once, not logged again
}

TEST_F(UserTest, ReadingAMissingFlagOrBonusTimeWritesItsDefault) {
    User& user = User::GetInstance();
    // Deleted after the first run has written them, so the values checked below can only come from
    // the getters.
    store.DeleteKey("LevelUp");
    store.DeleteKey("LastTimeBonus");
    EXPECT_FALSE(user.LevelUp());
    EXPECT_EQ(store.GetString("LevelUp"), "False");
    const std::string bonus = user.LastTimeBonus();
    EXPECT_EQ(store.GetString("LastTimeBonus"), bonus);
    EXPECT_TRUE(ParseDateTime(bonus).has_value());
}

TEST(ExperienceThresholds, MatchTheLevelTable) {
    const struct {
        int level, starts, next;
    } rows[] = {{1, 0, 50},    {2, 50, 150},  {3, 150, 300},
                {4, 300, 500}, {5, 500, 750}, {10, 2250, 2750}};
    // Level L starts at 25 x L x (L - 1) and the next at 25 x L x (L + 1): level 10 runs from 25 x
    // 10 x 9 = 2250 to 25 x 10 x 11 = 2750.
    for (const auto& row : rows) {
        EXPECT_EQ(User::getOldExpTreshHold(row.level), row.starts) << row.level;
        EXPECT_EQ(User::getNextExpTreshHold(row.level), row.next) << row.level;
    }
    // Far levels (a damaged store can hold any level) stop at the 32-bit limit rather than
    // wrapping negative, also where 25 x L x L itself passes the 64-bit range.
    const int far[] = {9269, 100000, 500000000, 2147483647, -9269, -2147483647 - 1};
    // 9269 is the first level past the limit: 25 x 9269 x 9268 = 2147627300, while level 9268
    // starts at 2147163900. A negative level gives a positive product, so it too stops at the
    // upper limit.
    for (const int level : far) {
        EXPECT_EQ(User::getOldExpTreshHold(level), 2147483647) << level;
        EXPECT_EQ(User::getNextExpTreshHold(level), 2147483647) << level;
    }
}

TEST_F(UserTest, ExperienceRaisesAtMostOneLevelPerAddition) {
    const struct {
        // The reward is 50 x the level reached: 100 for level 2, 463400 for 9268. In the last row
        // the total equals the capped threshold, yet no level is gained: a threshold at the 32-bit
        // limit counts as out of reach, or a saturated total would gain a level with each
        // addition.
        int startLevel, startTotal, add, level, total, reward;
        bool levelUp;
    } cases[] = {
        {1, 40, 10, 2, 50, 100, true},   // exactly the threshold: the test is >=
        {1, 40, 9, 1, 49, 0, false},     // one short
        {1, 0, 400, 2, 400, 100, true},  // crosses two thresholds, gains one level
        {2, 400, 0, 3, 400, 150, true},  // the next addition, even of 0, gains the next
        // The total saturates at the 32-bit limit: level 9268 begins below it, 9269 beyond.
        {9267, 2147483600, 100, 9268, 2147483647, 463400, true},
        {9268, 2147483647, 100, 9268, 2147483647, 0, false},
    };
    for (const auto& c : cases) {
        store.SetString("USERSYNC", "USERSYNC");
        store.SetInt("Level", c.startLevel);
        store.SetInt("TotalExperience", c.startTotal);
        store.SetString("LevelUp", "False");
        // A new start drops the reward of the row before, which adds up in the live User; the
        // second row would otherwise see 100 instead of 0.
        User::Install(store, &leaderboard);
        User& user = User::GetInstance();
        user.AddTotalExperience(c.add);
        EXPECT_EQ(user.Level(), c.level);
        EXPECT_EQ(user.TotalExperience(), c.total);
        EXPECT_EQ(user.AmountLevel(), c.reward);
        EXPECT_EQ(user.LevelUp(), c.levelUp);
        EXPECT_EQ(leaderboard.Boards().at(Constants::LEADERBOARDID).lastScore, c.total);
    }
    // Once saturated, further additions raise no level at all, however many come.
    User& user = User::GetInstance();
    for (int i = 0; i < 5; ++i)
        user.AddTotalExperience(1000);
    EXPECT_EQ(user.Level(), 9268);
    EXPECT_EQ(user.TotalExperience(), 2147483647);
}

TEST_F(UserTest, PendingRewardsAddUpUntilShown) {
    User& user = User::GetInstance();
    user.AddTotalExperience(50);   // level 2: +100
    user.AddTotalExperience(100);  // 150, level 3: +150
    EXPECT_EQ(user.Level(), 3);
    EXPECT_EQ(user.AmountLevel(), 250);
}

TEST_F(UserTest, AddingZeroExperienceStillWritesAndReports) {
    User& user = User::GetInstance();
    // Taken after the start, because the first run reports once itself. The key is then deleted,
    // so finding it again proves that adding 0 really writes.
    const auto before = leaderboard.Boards().at(Constants::LEADERBOARDID).reports;
    store.DeleteKey("TotalExperience");
    user.AddTotalExperience(0);
    EXPECT_TRUE(store.HasKey("TotalExperience"));
    EXPECT_EQ(leaderboard.Boards().at(Constants::LEADERBOARDID).reports, before + 1);
}

TEST_F(UserTest, ProgressIsAWholePercentOfTheLevel) {
    // Percent is the experience gained within the level over its span, with the fraction dropped:
    // level 3 at 299 is 149 of 150, so 99. Past the end it starts over: level 2 spans 50 to 150,
    // so 150 reads 0 and 400, which is 350 of 100, reads 50. Such totals arise because one
    // addition gains at most one level.
    const struct {
        int level, total;
        double percent;
    } cases[] = {{2, 100, 50}, {1, 0, 0}, {1, 49, 98}, {2, 150, 0}, {3, 299, 99}, {2, 400, 50}};
    User& user = User::GetInstance();
    for (const auto& c : cases) {
        store.SetInt("Level", c.level);
        store.SetInt("TotalExperience", c.total);
        EXPECT_EQ(user.GetProcentExp(), c.percent) << c.level << "/" << c.total;
    }
    store.SetInt("Level", 0);  // damaged: no span to divide by
    EXPECT_EQ(user.GetProcentExp(), 0);
}

TEST_F(UserTest, BudgetAdditionsSaturateAtTheLimits) {
    User& user = User::GetInstance();
    // This is 647 below the maximum, so adding 1000 must clamp; a wrapped sum would turn a large
    // win into a debt. The lower limit is tried the same way from -2147483000.
    user.SetBudget(2147483000);
    logged.clear();
    user.AddBudget(1000);
    EXPECT_EQ(user.Budget(), 2147483647);
    EXPECT_EQ(logged.size(), 1u);
    user.SetBudget(-2147483000);
    user.AddBudget(-1000);
    EXPECT_EQ(user.Budget(), -2147483647 - 1);
    user.SetBudget(10);
    user.AddBudget(-60);
    EXPECT_EQ(user.Budget(), -50);  // no clamp below the 32-bit range
}

TEST_F(UserTest, APendingWinIsCreditedOnceAtTheNextStart) {
    User& user = User::GetInstance();
    {
        platform::PreferencesTransaction spin(store);
        user.AddBudget(-50);
        user.SetPendingWin(120);
    }
    // ... the process dies here; the next start recovers.
    User::Install(store, &leaderboard);
    User& again = User::GetInstance();
    EXPECT_EQ(again.RecoverPendingWin(), 120);
    // 2000 - 50 + 120. The pending win is cleared as it is paid, so the second call returns 0 and
    // moves nothing.
    EXPECT_EQ(again.Budget(), 2070);
    EXPECT_EQ(again.RecoverPendingWin(), 0);
    EXPECT_EQ(again.Budget(), 2070);
}

// A round left unsettled by a crash is recorded by the recovery that pays it, with the
// budget it leaves; rounds of the last run do not count in this session.
TEST_F(UserTest, TheRecoveryWritesTheHistoryRowOfTheRoundItPays) {
    struct Case {
        const char* name;
        std::int32_t pending;
        bool withRound;
        std::string record;  // what the pending round holds
        std::int32_t paid;
        std::size_t rows;
    };
    // The money comes from the pending win and the row from the record: a losing spin pays 0 but
    // gets its row, while a record whose stake reads `fifty` gets no row and its 30 is still paid.
    const Case cases[] = {
        {"a winning spin", 120, true, "slot\t50\t120\tcherry x3", 120, 1},
        {"a losing spin", 0, true, "slot\t50\t0\tno win", 0, 1},
        {"a gamble's bank", 400, true, "gamble\t200\t400\t1 double, collected", 400, 1},
        {"a save from before the history", 90, false, "", 90, 0},
        {"a damaged record", 30, true, "slot\tfifty\t30\tx", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryPreferences saved;
        User::Install(saved);
        User& before = User::GetInstance();
        {
            platform::PreferencesTransaction spin(saved);
            before.AddBudget(-50);
            before.SetPendingWin(c.pending);
            if (c.withRound) saved.SetString("PendingRound", c.record);
        }
        User::Install(saved);  // the next start
        User& user = User::GetInstance();
        EXPECT_EQ(user.RecoverPendingWin(), c.paid);
        EXPECT_EQ(user.RecoverPendingWin(), 0);
        // The record goes even when it could not be read, or it would still be waiting at the next
        // start.
        EXPECT_FALSE(user.HasPendingRound());
        EXPECT_EQ(user.Budget(), 1950 + c.paid);
        const auto rounds = saved.LastRounds(10);
        ASSERT_EQ(rounds.size(), c.rows);
        if (c.rows == 1) {
            EXPECT_EQ(rounds[0].win, c.paid);
            EXPECT_EQ(rounds[0].budgetAfter, user.Budget());
            EXPECT_EQ(rounds[0].game + "\t" + std::to_string(rounds[0].stake) + "\t" +
                          std::to_string(rounds[0].win) + "\t" + rounds[0].outcome,
                      c.record);
        }
        EXPECT_EQ(user.Session().rounds, 0);
    }
}

TEST_F(UserTest, SettledRoundsAddUpToTheSessionAndClearThePendingRound) {
    User& user = User::GetInstance();
    // A tab separates the fields of the stored record, so the one inside the outcome has to become
    // a space.
    user.SetPendingRound("slot", 50, 20, "lemon x3\twith a tab");
    EXPECT_TRUE(user.HasPendingRound());
    {
        platform::PreferencesTransaction settle(store);
        // The net of the round, 20 won less 50 staked, is booked before RecordRound, whose row
        // takes the budget as it then stands: 1970.
        user.AddBudget(-30);
        user.RecordRound("slot", 50, 20, "lemon x3\twith a tab");
    }
    EXPECT_FALSE(user.HasPendingRound());
    user.RecordRound("gamble", 20, 0, "lost the first pick");
    const SessionTally& session = user.Session();
    EXPECT_EQ(session.rounds, 2);
    EXPECT_EQ(session.staked, 70);
    EXPECT_EQ(session.won, 20);
    EXPECT_EQ(session.Net(), -50);
    const auto rounds = store.LastRounds(10);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].outcome, "lemon x3 with a tab") << "one line, one field";
    EXPECT_EQ(rounds[0].budgetAfter, 1970);
    EXPECT_EQ(rounds[1].game, "gamble");
}

// A slot spin added its experience when it was drawn; a poker win only adds it when it is
// collected, so a poker win a crash left pending is paid with its experience, and the reward
// of a level it reaches, once.
TEST_F(UserTest, APendingPokerWinIsPaidWithItsExperienceAndTheSlotsWithout) {
    const struct {
        // A poker win brings 1 experience per 100 credits, so 1000 adds 10 and lifts 40 to the 50
        // that level 2 needs; the slot's 120 adds none.
        std::int32_t slot, poker, experience, level, budget;
    } cases[] = {
        {120, 0, 40, 1, 2120},
        {0, 800, 40 + 8, 1, 2800},
        {120, 1000, 40 + 10, 2, 2000 + 120 + 1000 + 100},  // reaches level 2: its reward too
    };
    for (const auto& c : cases) {
        platform::MemoryPreferences saved;
        User::Install(saved, &leaderboard);
        User& user = User::GetInstance();
        {
            platform::PreferencesTransaction round(saved);
            saved.SetInt("TotalExperience", 40);
            user.SetPendingWin(c.slot);
            user.SetPokerPendingWin(c.poker);
        }
        User::Install(saved, &leaderboard);
        User& again = User::GetInstance();
        // Returns only the wins: the level reward of 100 goes into the budget but is not part of
        // this sum.
        EXPECT_EQ(again.RecoverPendingWin(), c.slot + c.poker);
        EXPECT_EQ(again.RecoverPendingWin(), 0);
        EXPECT_EQ(again.TotalExperience(), c.experience) << c.poker;
        EXPECT_EQ(again.Level(), c.level) << c.poker;
        EXPECT_EQ(again.Budget(), c.budget) << c.poker;
        EXPECT_FALSE(again.LevelUp());
        // Points the live User back at the fixture's store before `saved` is destroyed at the end
        // of the pass.
        User::Install(store, &leaderboard);
    }
}

}  // namespace
