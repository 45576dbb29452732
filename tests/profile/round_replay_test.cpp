// What replays a round: its record survives the trip to text and back, damage is refused, and
// the ledger keeps it with the round, in the pending round and in the history row.
#include "profile/round_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/round.h"
#include "support/crashable_store.h"
#include "support/profile_fixture.h"

namespace {

constexpr replay::State kA{1, 2, 3, 0xFFFFFFFFFFFFFFFFULL};
constexpr replay::State kB{0x9E3779B97F4A7C15ULL, 0, 0, 5};

TEST(RoundReplay, EveryRecordReadsBackAsItWasWritten) {
    const replay::Record records[] = {
        replay::Spin{1, kA, {7, 0xABCDEF0123456789ULL}},
        replay::Spin{1, kB, {}},
        replay::Gamble{},
        replay::Gamble{{{kA, kB, 2}, {kB, kA, 4}}, true},
        replay::Hand{kA, kB, {}, false},
        replay::Hand{kB, kA, {{true, kA}, {false, kB}}, true},
        replay::Draw{kA, {3, 7, 12, 25, 31, 44}},
    };
    for (const replay::Record& record : records) {
        const std::string text = replay::Encode(record);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_of("\t\n"), std::string::npos) << "one field of one line";
        const auto back = replay::Decode(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(replay::Encode(*back), text);
        EXPECT_EQ(replay::GameOf(*back), replay::GameOf(record));
    }
    const auto spin = replay::Decode(replay::Encode(records[0]));
    ASSERT_TRUE(spin && std::holds_alternative<replay::Spin>(*spin));
    EXPECT_EQ(std::get<replay::Spin>(*spin).spin, kA);
    EXPECT_EQ(std::get<replay::Spin>(*spin).seeds,
              (std::vector<std::uint64_t>{7, 0xABCDEF0123456789ULL}));
}

TEST(RoundReplay, ATextThatIsNoRecordIsRefused) {
    const std::string a = replay::Encode(replay::Draw{kA, {3, 7, 12, 25, 31, 44}});
    const std::string state = a.substr(a.find("balls=") + 6, 64);
    const std::string zero(64, '0');
    std::string longGamble = "gamble1 picks=";
    for (int i = 0; i < 65; ++i)
        longGamble += (i == 0 ? "" : ",") + state + "/" + state + "/1";
    const char* const words[] = {"", "slot1",
                                 "slot1 machine=1 spin=x seeds=", "lotto1 balls=", "left"};
    for (const char* text : words)
        EXPECT_FALSE(replay::Decode(text)) << text;
    const std::string texts[] = {
        "lotto1 balls=" + state.substr(1) + " picks=1",   // a state cut short
        "lotto1 balls=" + zero + " picks=1",              // no generator has it
        "lotto1 balls=" + state + " picks=1,x",           // not a number
        "lotto1 balls=" + state + " picks=1 picks=2",     // a field twice
        "lotto1 balls=" + state + " picks=1 colour=red",  // a field it does not know
        "lotto1 balls=" + state + " picks=1 left",        // a draw is never left
        "lotto2 balls=" + state + " picks=1",             // a later version
        "poker1 hand=" + state + " shuffle=" + state + " calls=g/" + state,
        "poker1 hand=" + state + " calls=",                // no shuffle state
        "slot1 machine=1 spin=" + state + " seeds=12345",  // a seed is 16 digits
        "gamble1 picks=" + state + "/" + state,            // a pick without its slot
        longGamble,                                        // more than a stake doubles
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(replay::Decode(text)) << text;
}

class RoundReplayLedger : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        User::Install(crashable, &leaderboard);
        User::GetInstance();
    }
    CrashableStore crashable;
};

TEST_F(RoundReplayLedger, EachStepKeepsWhatReplaysTheRoundAndItsRowGetsTheLast) {
    const std::string dealt = replay::Encode(replay::Hand{kA, kB, {}, false});
    const std::string called = replay::Encode(replay::Hand{kA, kB, {{true, kA}}, false});
    Round hand(Round::Game::Poker);
    ASSERT_TRUE(hand.Open(100, [&] { return Round::Drawn{500, "Straight", false, dealt}; }));
    EXPECT_EQ(hand.Replay(), dealt);
    ASSERT_TRUE(hand.Raise(1000, "Straight, red right", called));
    // A crash now: the row the next start writes replays the hand with its call.
    {
        auto saved = crashable.AfterCrash();
        User::Install(*saved);
        EXPECT_EQ(Round::RecoverAtStart(User::GetInstance()), 1000);
        const auto rows = saved->LastRounds(1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].replay, called);
        EXPECT_FALSE(saved->HasKey("PokerPendingRoundReplay"));
        User::Install(crashable, &leaderboard);
    }
    ASSERT_TRUE(hand.Settle(1000, "Straight, red right"));
    const auto rows = crashable.LastRounds(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].replay, called) << "a step without a replay keeps the last one";
    EXPECT_FALSE(crashable.HasKey("PokerPendingRoundReplay"));
}

TEST_F(RoundReplayLedger, AReplayLeftBesideAnotherRoundsRecordIsNotGivenToIt) {
    // A version that does not know the replay key wrote this pending round over one that did.
    crashable.SetInt("PendingWin", 300);
    crashable.SetString("PendingRound", "lotto\t50\t300\tall six by ball 20");
    crashable.SetString("PendingRoundReplay", "slot\t50\t0\tno win\nslot1 machine=1");
    User::Install(crashable, &leaderboard);
    EXPECT_EQ(Round::RecoverAtStart(User::GetInstance()), 300);
    const auto rows = crashable.LastRounds(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].outcome, "all six by ball 20");
    EXPECT_EQ(rows[0].replay, "") << "an older round, not one with another's replay";
    EXPECT_FALSE(crashable.HasKey("PendingRoundReplay"));
}

}  // namespace
