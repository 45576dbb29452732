// Rounds played at the tables replay from their history rows to what the rows say, under a
// fixed seed and with a free seed source alike; a row changed afterwards, of another game,
// without a replay or with a damaged one, is told apart.
#include "verify/round_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lotto_table_fixture.h"
#include "support/poker_table_fixture.h"
#include "support/slot_table_fixture.h"
#include "table/big_win.h"

namespace {

// Where the draws come from: a fixed seed (a replayed run), or the free source of normal play,
// which gives every round a fresh seed.
const struct Mode {
    const char* name;
    bool free;
} kModes[] = {{"a fixed seed", false}, {"a free seed source", true}};

// The rows appended since `from` rows were kept.
std::vector<platform::RoundRecord> RowsSince(const platform::Preferences& store, std::size_t from) {
    std::vector<platform::RoundRecord> rows =
        store.LastRounds(platform::MemoryPreferences::kKeptRounds);
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(from));
    return rows;
}

int ExpectEveryRowMatches(const std::vector<platform::RoundRecord>& rows, std::string_view game) {
    int count = 0;
    for (const platform::RoundRecord& row : rows) {
        const RoundCheck check = CheckRound(row);
        EXPECT_EQ(check.verdict, RoundCheck::Verdict::Matches)
            << CheckLine(row, check) << "; " << row.outcome << "; " << row.replay;
        EXPECT_EQ(check.ruleWin, row.win);
        count += row.game == game ? 1 : 0;
    }
    return count;
}

class SlotRounds : public SlotTableTest {
protected:
    void BeforeBuild() override { user().SetBudget(1'000'000); }
    // Gambles the last win: a pick, and after a won one a second; then collects what is left,
    // or leaves the table with it when `leave`.
    void Gamble(bool leave) {
        RunUntilIdle();
        // What a win may show over the table first: a level's popup, a big win.
        manager->ClosePopUp();
        if (manager->bigWin && manager->bigWin->Showing()) manager->bigWin->Skip();
        Frames(1);
        Press("GambleButton");
        ASSERT_TRUE(cardGame->IsOpen());
        for (int slot = 1; slot <= 2; ++slot) {
            Press("Card" + std::to_string(slot));
            RevealPick();
            if (cardGame->bank == 0) {
                Frames(160);  // a lost pick closes the gamble by itself
                ASSERT_FALSE(cardGame->IsOpen());
                return;
            }
            if (slot == 1) Press("DoubleButton");
        }
        if (leave) {
            screen->SetActive(false);  // leaving the table forfeits the bank
            Frames(1);
            screen->SetActive(true);
            Frames(2);
        } else {
            Press("CollectButton");
        }
        ASSERT_FALSE(cardGame->IsOpen());
    }
};

TEST_F(SlotRounds, SpinsAndGamblesReplayToWhatTheirRowsSay) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        if (mode.free) platform::SeedSource::Unfix();
        const std::size_t before =
            store.LastRounds(platform::MemoryPreferences::kKeptRounds).size();
        for (const bool leave : {false, true, false, true}) {
            SpinUntilWin(1, false);
            Gamble(leave);
        }
        const auto rows = RowsSince(store, before);
        EXPECT_EQ(ExpectEveryRowMatches(rows, "gamble"), 4);
        for (std::size_t k = 1; k < rows.size(); ++k)
            EXPECT_EQ(rows[k].number, rows[k - 1].number + 1) << "numbers count the rounds";
    }
}

TEST_F(SlotRounds, ARowChangedAfterItsRoundIsToldApart) {
    SpinUntilWin(1, false);
    const platform::RoundRecord spin = store.LastRounds(1).at(0);
    ASSERT_GT(spin.win, 0);
    const std::string number = "round " + std::to_string(spin.number) + " (";
    struct Case {
        const char* name;
        void (*change)(platform::RoundRecord&);
        RoundCheck::Verdict verdict;
        std::string line;
    };
    const Case cases[] = {
        {"as it was kept", [](platform::RoundRecord&) {}, RoundCheck::Verdict::Matches, ""},
        {"a win raised", [](platform::RoundRecord& r) { r.win += 1; }, RoundCheck::Verdict::Differs,
         number + "slot): stored win " + std::to_string(spin.win + 1) + ", the rules give " +
             std::to_string(spin.win)},
        {"a stake doubled", [](platform::RoundRecord& r) { r.stake *= 2; },
         RoundCheck::Verdict::Differs,
         number + "slot): stored win " + std::to_string(spin.win) + ", the rules give " +
             std::to_string(2 * spin.win)},
        {"written before replays were kept", [](platform::RoundRecord& r) { r.replay.clear(); },
         RoundCheck::Verdict::Older, number + "slot): not verifiable (older round)"},
        {"a replay cut short", [](platform::RoundRecord& r) { r.replay.resize(30); },
         RoundCheck::Verdict::Differs,
         number + "slot): stored win " + std::to_string(spin.win) +
             ", but what replays it is unreadable"},
        {"called another game's", [](platform::RoundRecord& r) { r.game = "lotto"; },
         RoundCheck::Verdict::Differs,
         number + "lotto): stored win " + std::to_string(spin.win) +
             ", but what replays it is of a slot round"},
        {"a refill's seed more", [](platform::RoundRecord& r) { r.replay += ",0123456789abcdef"; },
         RoundCheck::Verdict::Differs,
         number + "slot): stored win " + std::to_string(spin.win) +
             ", but its spin takes other refills than the row keeps"},
    };
    for (const Case& c : cases) {
        platform::RoundRecord row = spin;
        c.change(row);
        const RoundCheck check = CheckRound(row);
        EXPECT_EQ(check.verdict, c.verdict) << c.name;
        EXPECT_EQ(CheckLine(row, check), c.line) << c.name;
    }
}

class PokerRounds : public PokerTableTest {
protected:
    void BeforeBuild() override { user().SetBudget(1'000'000); }
    // Deals (as drawn, nothing rigged) until a hand wins and its red/black opens.
    RedBlackManager* DealUntilWin() {
        for (int deal = 0; deal < 300; ++deal) {
            manager->ClosePopUp();  // a collect may have raised a level
            Press(kDealButtonName);
            for (int frame = 0; frame < 400 && manager->timerActive; ++frame) {
                if (manager->bigWin && manager->bigWin->Showing()) manager->bigWin->Skip();
                Frames(1);
            }
            if (RedBlack() != nullptr) {
                Frames(6);  // the overlay takes presses once it is laid out
                return RedBlack();
            }
        }
        ADD_FAILURE() << "no winning hand in 300 deals";
        return nullptr;
    }
    // A call; rigged to come out `right` under a fixed seed (a free source starts every call
    // from a fresh seed, which no rigging reaches). Returns whether the stake is still in play.
    bool CallOn(bool red, bool right, bool rig) {
        if (rig) {
            Call(red, right);
        } else {
            Press(red ? "RedButton" : "BlackButton");
        }
        Frames(65);  // the pause after a right call
        const RedBlackManager* game = RedBlack();
        if (game != nullptr && game->canClick) return true;
        Frames(130);  // a wrong call closes the overlay 2 s later
        EXPECT_EQ(RedBlack(), nullptr);
        return false;
    }
};

TEST_F(PokerRounds, HandsWithTheirRedBlackCallsReplayToWhatTheirRowsSay) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        if (mode.free) platform::SeedSource::Unfix();
        const bool rig = !mode.free;
        const std::size_t before =
            store.LastRounds(platform::MemoryPreferences::kKeptRounds).size();
        // Two right calls and a collect; a wrong call; a right call, then leaving the table.
        ASSERT_NE(DealUntilWin(), nullptr);
        if (CallOn(true, true, rig) && CallOn(false, true, rig)) {
            Press("RedBlackCollectButton");
            Frames(1);
        }
        ASSERT_NE(DealUntilWin(), nullptr);
        if (CallOn(false, false, rig)) {
            Press("RedBlackCollectButton");  // a free call that came out right
            Frames(1);
        }
        ASSERT_NE(DealUntilWin(), nullptr);
        if (CallOn(true, true, rig)) {
            screen->SetActive(false);
            Frames(1);
            screen->SetActive(true);
            Frames(1);
        }
        ASSERT_EQ(RedBlack(), nullptr);
        const auto rows = RowsSince(store, before);
        ExpectEveryRowMatches(rows, "poker");

        int withCalls = 0;
        bool left = false;
        for (const auto& row : rows) {
            withCalls += row.replay.find("calls=r/") != std::string::npos ||
                                 row.replay.find("calls=b/") != std::string::npos
                             ? 1
                             : 0;
            left = left || row.replay.find(" left") != std::string::npos;
        }
        EXPECT_EQ(withCalls, 3) << "a hand with its calls is one round";
        if (rig) {
            EXPECT_TRUE(left);
        }
    }
}

class LottoRounds : public LottoTableTest {
protected:
    void BeforeBuild() override { user().SetBudget(1'000'000); }
};

TEST_F(LottoRounds, DrawsReplayToWhatTheirRowsSayAndTheModelForetellsNoFreeDraw) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        if (mode.free) platform::SeedSource::Unfix();
        // What a copy of the model, generator and all, says the next draw will be.
        const std::vector<std::int32_t> foretold = NextDraw();
        PlayWinningAt(20);
        RunUntilPaid();
        EXPECT_EQ(engine->lottoGame->RandomBalls == foretold, !mode.free)
            << "only a replayed run can be foretold";
        const platform::RoundRecord row = store.LastRounds(1).at(0);
        ExpectEveryRowMatches({row}, "lotto");
        EXPECT_EQ(row.win > 0, !mode.free || row.outcome != "no hit");
        // Other picks on the same draw: the rules price the row's picks, not the draw alone.
        platform::RoundRecord other = row;
        const std::string picks = "picks=";
        other.replay.replace(other.replay.find(picks) + picks.size(), std::string::npos,
                             "1,2,3,4,5,6");
        const RoundCheck check = CheckRound(other);
        if (check.verdict == RoundCheck::Verdict::Differs) {
            EXPECT_NE(check.ruleWin, row.win);
        }
        engine->bigWin->Skip();  // what a tap on a big win's overlay does
        Press(kNewGameButtonName);
    }
}

}  // namespace
