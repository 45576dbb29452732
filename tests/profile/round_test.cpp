// The round ledger: every step of a round lands whole, a crash after any step is paid once at
// the next start, a step the save refuses changes nothing, and saves keep the stored format.
#include "profile/round.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/crashable_store.h"
#include "support/profile_fixture.h"

namespace {

class RoundTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        User::Install(crashable, &leaderboard);
        User::GetInstance();  // first-run defaults: 2000 credits, level 1
        crashable.Forget();
    }

    User& user() { return User::GetInstance(); }

    // What a restart from a crash now pays, checked to be `owed`, and the budget and
    // experience it ends with.
    Restarted CrashNow(std::int32_t owed) {
        return RestartAfterCrash(crashable, leaderboard, owed);
    }

    // A draw that pays `win`; `experience` is what it adds itself, as the slot's scorer does.
    static std::function<Round::Drawn()> Paying(std::int32_t win, std::string outcome,
                                                std::int32_t experience = 0) {
        return [=] {
            if (experience > 0) {
                User::GetInstance().SetLevelUp(false);
                User::GetInstance().AddTotalExperience(experience);
            }
            return Round::Drawn{win, outcome};
        };
    }

    CrashableStore crashable;
};

TEST_F(RoundTest, ADrawnWinWaitsWithItsStakeAndLevelRewardAndIsPaidOnce) {
    // The lotto adds the experience of its prize at the open; the slot's scorer adds it while
    // drawing. Either way 50 experience reaches level 2, whose reward of 100 waits with the win.
    const struct {
        Round::Game game;
        std::int32_t scorerExperience;
        const char* flagAfterSettle;  // the slot's flag stays until its next draw clears it
    } cases[] = {{Round::Game::Lotto, 0, "False"}, {Round::Game::Slot, 50, "True"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flagAfterSettle);
        crashable.SetInt("Level", 1);
        crashable.SetInt("TotalExperience", 0);
        const std::int32_t start = user().Budget();
        const std::size_t rows = crashable.LastRounds(100).size();
        crashable.Forget();

        Round round(c.game);
        ASSERT_TRUE(round.Open(50, Paying(5000, "all six by ball 20", c.scorerExperience)));
        EXPECT_TRUE(round.IsOpen());
        EXPECT_TRUE(round.LevelUp());
        EXPECT_EQ(round.LevelReward(), 100);
        EXPECT_EQ(crashable.transactions.size(), 1u);
        EXPECT_TRUE(crashable.WroteTogether(
            {"Budget", "PendingWin", "PendingRound", "TotalExperience", "Level"}));
        const Restarted crashed = CrashNow(5100);
        EXPECT_EQ(crashed.budget, start - 50 + 5100);
        EXPECT_EQ(crashed.experience, 50);
        user().SetAmountLevel(100);  // the simulated restart rebuilt the live profile

        crashable.Forget();
        ASSERT_TRUE(round.Settle());
        EXPECT_EQ(crashable.transactions.size(), 1u);
        EXPECT_FALSE(round.IsOpen());
        EXPECT_EQ(user().Budget(), start - 50 + 5100);
        EXPECT_EQ(user().AmountLevel(), 0);
        EXPECT_EQ(crashable.GetString("LevelUp"), c.flagAfterSettle);
        EXPECT_EQ(CrashNow(0).budget, start - 50 + 5100);
        const auto history = crashable.LastRounds(100);
        ASSERT_EQ(history.size(), rows + 1);
        EXPECT_EQ(history.back().stake, 50);
        EXPECT_EQ(history.back().win, 5000);
        EXPECT_EQ(history.back().budgetAfter, start - 50 + 5100);
    }
}

TEST_F(RoundTest, APokerWinIsOwedWithItsExperienceThroughEveryCallUntilItsCollect) {
    Round hand(Round::Game::Poker);
    ASSERT_TRUE(hand.Open(100, Paying(500, "Straight")));
    EXPECT_TRUE(crashable.WroteTogether({"Budget", "PokerPendingWin", "PokerPendingRound"}));
    Restarted crashed = CrashNow(500);
    EXPECT_EQ(crashed.budget, 2000 - 100 + 500);
    EXPECT_EQ(crashed.experience, 5);

    // The double-up's own writes land with the call.
    crashable.Forget();
    ASSERT_TRUE(hand.Raise(1000, "Straight, red right",
                           [&] { crashable.SetString("lastCard1", "ace_of_hearts"); }));
    EXPECT_EQ(crashable.transactions.size(), 1u);
    EXPECT_TRUE(crashable.WroteTogether({"PokerPendingWin", "PokerPendingRound", "lastCard1"}));
    crashed = CrashNow(1000);
    EXPECT_EQ(crashed.budget, 2000 - 100 + 1000);
    EXPECT_EQ(crashed.experience, 10);

    crashable.Forget();
    ASSERT_TRUE(hand.Settle(1000, "Straight, red right"));
    EXPECT_TRUE(crashable.WroteTogether({"Budget", "PokerPendingWin", "TotalExperience"}));
    EXPECT_EQ(user().Budget(), 2000 - 100 + 1000);
    EXPECT_EQ(user().TotalExperience(), 10);
    EXPECT_EQ(CrashNow(0).budget, 2000 - 100 + 1000);
    EXPECT_EQ(crashable.LastRounds(1).at(0).outcome, "Straight, red right");

    // A hand that pays nothing has no double-up to wait for: it ends with its deal.
    crashable.Forget();
    ASSERT_TRUE(hand.Open(100, [] { return Round::Drawn{0, "High Card", true}; }));
    EXPECT_FALSE(hand.IsOpen());
    EXPECT_EQ(crashable.transactions.size(), 1u);
    EXPECT_FALSE(user().HasPendingRound());
    EXPECT_EQ(crashable.LastRounds(1).at(0).outcome, "High Card");
    EXPECT_EQ(CrashNow(0).budget, 2000 - 100 + 1000 - 100);
}

TEST_F(RoundTest, AForfeitedGamblePaysNothingAndSaysSo) {
    Round gamble(Round::Game::Gamble);
    ASSERT_TRUE(gamble.Open(200, Paying(200, "no pick, stake back")));
    ASSERT_TRUE(gamble.Raise(400, "no pick, stake back"));
    EXPECT_EQ(CrashNow(400).budget, 2000 - 200 + 400);
    ASSERT_TRUE(gamble.Forfeit("left the table after 1 double"));
    EXPECT_EQ(user().Budget(), 1800);
    EXPECT_EQ(CrashNow(0).budget, 1800);
    const platform::RoundRecord row = crashable.LastRounds(1).at(0);
    EXPECT_EQ(row.game, "gamble");
    EXPECT_EQ(row.win, 0);
    EXPECT_EQ(row.outcome, "left the table after 1 double");
    EXPECT_FALSE(gamble.Settle()) << "a round ends once";
    EXPECT_EQ(user().Budget(), 1800);
}

// Every stored value, as text, to compare a save before and after a step.
std::map<std::string, std::string> Contents(const platform::Preferences& store) {
    std::map<std::string, std::string> contents;
    constexpr std::string_view kNumber = "\x01";  // no stored text holds it
    for (const std::string& key : store.Keys()) {
        const std::string text = store.GetString(key, kNumber);
        contents[key] = text != kNumber ? text : std::to_string(store.GetInt(key));
    }
    return contents;
}

TEST_F(RoundTest, AStepTheSaveRefusesChangesNothingInTheSaveOrInMemory) {
    struct Step {
        const char* name;
        std::function<void(Round&)> before;  // lands normally
        std::function<bool(Round&)> refused;
    };
    const Step steps[] = {
        {"an open that raises a level", [](Round&) {},
         [](Round& r) { return r.Open(50, Paying(5000, "all six by ball 20")); }},
        {"a raise", [](Round& r) { r.Open(50, Paying(100, "x")); },
         [](Round& r) { return r.Raise(200, "1 double"); }},
        {"a settle", [](Round& r) { r.Open(50, Paying(5000, "y")); },
         [](Round& r) { return r.Settle(); }},
        {"a forfeit", [](Round& r) { r.Open(50, Paying(100, "z")); },
         [](Round& r) { return r.Forfeit("left the table"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        crashable.writeError.clear();
        crashable.SetInt("Level", 1);
        crashable.SetInt("TotalExperience", 0);
        Round round(Round::Game::Lotto);
        step.before(round);
        const Round kept = round;
        const auto saved = Contents(crashable);
        const std::size_t rows = crashable.LastRounds(100).size();
        const std::int32_t reward = user().AmountLevel();
        const SessionTally session = user().Session();

        crashable.failNextCommit = true;
        EXPECT_FALSE(step.refused(round));
        EXPECT_TRUE(user().SaveFailed());
        EXPECT_EQ(Contents(crashable), saved);
        EXPECT_EQ(crashable.LastRounds(100).size(), rows);
        EXPECT_EQ(user().AmountLevel(), reward);
        EXPECT_EQ(user().Session().rounds, session.rounds);
        EXPECT_EQ(user().Session().won, session.won);
        EXPECT_EQ(round.IsOpen(), kept.IsOpen());
        EXPECT_EQ(round.Stake(), kept.Stake());
        EXPECT_EQ(round.Win(), kept.Win());
        EXPECT_EQ(round.Outcome(), kept.Outcome());
        EXPECT_EQ(round.LevelReward(), kept.LevelReward());
    }
    // While the save takes no writes, no round starts: its outcome is not even drawn.
    bool drawn = false;
    Round next(Round::Game::Slot);
    EXPECT_FALSE(next.Open(50, [&] {
        drawn = true;
        return Round::Drawn{};
    }));
    EXPECT_FALSE(drawn);
}

TEST_F(RoundTest, SavesKeepTheStoredFormatOfPendingRounds) {
    // What a round in play leaves in the save, key by key, as earlier versions wrote it.
    Round spin(Round::Game::Slot);
    ASSERT_TRUE(spin.Open(50, Paying(120, "cherry x3")));
    EXPECT_EQ(crashable.GetInt("PendingWin"), 120);
    EXPECT_EQ(crashable.GetString("PendingRound"), "slot\t50\t120\tcherry x3");
    Round hand(Round::Game::Poker);
    ASSERT_TRUE(hand.Open(100, Paying(500, "Straight")));
    EXPECT_EQ(crashable.GetInt("PokerPendingWin"), 500);
    EXPECT_EQ(crashable.GetString("PokerPendingRound"), "poker\t100\t500\tStraight");

    // A save written before the ledger, with a round of each kind cut short, recovers: both
    // wins are paid once (the poker one with its experience) and each round gets its row.
    platform::MemoryPreferences old;
    User::Install(old, &leaderboard);
    User::GetInstance();
    old.SetInt("Budget", 1000);
    old.SetInt("TotalExperience", 40);
    old.SetInt("PendingWin", 300);
    old.SetString("PendingRound", "lotto\t50\t300\tall six by ball 20");
    old.SetInt("PokerPendingWin", 800);
    old.SetString("PokerPendingRound", "poker\t100\t800\tStraight, red right");
    User::Install(old, &leaderboard);  // the next start
    EXPECT_EQ(Round::RecoverAtStart(user()), 1100);
    EXPECT_EQ(Round::RecoverAtStart(user()), 0);
    EXPECT_EQ(user().Budget(), 2100);
    EXPECT_EQ(user().TotalExperience(), 48);
    for (const char* key : {"PendingRound", "PokerPendingRound"})
        EXPECT_FALSE(old.HasKey(key)) << key;
    EXPECT_EQ(old.GetInt("PendingWin"), 0);
    EXPECT_EQ(old.GetInt("PokerPendingWin"), 0);
    const auto rows = old.LastRounds(10);
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<std::string> expected{"lotto 50 300 all six by ball 20 1300",
                                            "poker 100 800 Straight, red right 2100"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].game + " " + std::to_string(rows[i].stake) + " " +
                      std::to_string(rows[i].win) + " " + rows[i].outcome + " " +
                      std::to_string(rows[i].budgetAfter),
                  expected[i]);
    }
    User::Install(crashable, &leaderboard);
}

}  // namespace
