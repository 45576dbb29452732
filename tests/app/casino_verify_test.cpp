// `casino --verify-history` end to end: the rounds of the three games, played by the real
// program with a seed and without one, replay with their rules; a win changed afterwards in
// the save is named and fails the check; a save of the last version keeps working.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "casino_process.h"
#include "support/raw_save.h"

namespace casino_test {
namespace {

namespace fs = std::filesystem;

Outcome Verify(const TempDir& data) {
    return RunCasino({"--verify-history", "--data-dir", data.str()});
}

// 20 slot spins, 5 poker deals calling red and black on their wins, 3 lotto draws: each spin,
// each hand with all its calls, and each draw is one round of the history.
void PlayTheThreeGames(const TempDir& data, const std::vector<std::string>& seed) {
    const std::vector<std::string> where{"--data-dir", data.str(), "--log", "off"};
    const std::vector<std::vector<std::string>> plays{
        {"--open", "slot", "--spins", "20", "--frames", "3000"},
        {"--open", "poker", "--deals", "5", "--double", "alternate", "--doubles", "2", "--frames",
         "3000"},
        {"--open", "lotto", "--picks", "3,7,12,25,31,44", "--plays", "3", "--frames", "16000"},
    };
    for (const auto& play : plays) {
        const Outcome run = RunCasino(Plus(Plus(Plus(kSmall, play), seed), where));
        ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    }
}

TEST(CasinoVerify, TwentySpinsFiveDealsAndThreeDrawsVerifyAsTwentyEightRounds) {
    for (const std::vector<std::string>& seed :
         {std::vector<std::string>{"--seed", "7"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(seed.empty() ? "a free seed source" : "seed 7");
        TempDir data("verify-28");
        PlayTheThreeGames(data, seed);
        const auto before = Snapshot(data.path());
        const Outcome verified = Verify(data);
        EXPECT_EQ(verified.status, 0) << verified.err;
        EXPECT_EQ(verified.out, "verified 28 rounds\n");
        EXPECT_EQ(verified.err, "");
        EXPECT_EQ(Snapshot(data.path()), before) << "the check only reads the save";
    }
}

TEST(CasinoVerify, AWinChangedInTheSaveIsNamedAndFailsTheCheck) {
    TempDir data("verify-changed");
    PlayTheThreeGames(data, {"--seed", "7"});
    const fs::path save = data.path() / "preferences.sqlite";
    // The poker hand that won most, paid 100 more (seed 7 wins one and calls right twice).
    const std::int64_t id = ReadNumber(
        save, "SELECT id FROM history WHERE game = 'poker' ORDER BY win DESC, id LIMIT 1");
    const std::int64_t win = ReadNumber(save, "SELECT MAX(win) FROM history WHERE game = 'poker'");
    ASSERT_GT(id, 20);
    RunSql(save, "UPDATE history SET win = win + 100 WHERE id = " + std::to_string(id));
    const Outcome changed = Verify(data);
    EXPECT_EQ(changed.status, 1);
    EXPECT_EQ(changed.out, "round " + std::to_string(id) + " (poker): stored win " +
                               std::to_string(win + 100) + ", the rules give " +
                               std::to_string(win) + "\n");
    EXPECT_EQ(changed.err,
              "casino: 1 of 28 verifiable rounds do not match the rules of their game\n");

    // A losing spin made to pay, and a draw that lost its replay, besides.
    RunSql(save,
           "UPDATE history SET win = 250 WHERE id = (SELECT MIN(id) FROM history WHERE game = "
           "'slot' AND win = 0); UPDATE history SET replay = '' WHERE id = 28");
    const Outcome more = Verify(data);
    EXPECT_EQ(more.status, 1);
    EXPECT_EQ(std::count(more.out.begin(), more.out.end(), '\n'), 3) << more.out;
    EXPECT_NE(more.out.find("(slot): stored win 250, the rules give 0\n"), std::string::npos)
        << more.out;
    EXPECT_NE(more.out.find("round 28 (lotto): not verifiable (older round)\n"), std::string::npos)
        << more.out;
}

TEST(CasinoVerify, ASaveOfTheLastVersionListsItsOlderRoundsAndVerifiesItsNewOnes) {
    TempDir data("verify-old");
    const fs::path save = data.path() / "preferences.sqlite";
    fs::copy_file(CASINO_SAVE_BEFORE_REPLAYS, save);
    const auto before = Snapshot(data.path());
    std::string older;
    const char* games[] = {"slot", "slot", "slot", "slot", "poker", "poker", "poker", "lotto"};
    for (int n = 1; n <= 8; ++n) {
        older += "round " + std::to_string(n) + " (" + games[n - 1] +
                 "): not verifiable (older round)\n";
    }
    const Outcome unopened = Verify(data);
    EXPECT_EQ(unopened.status, 0) << unopened.err;
    EXPECT_EQ(unopened.out, older + "verified 0 rounds\n");
    EXPECT_EQ(Snapshot(data.path()), before);

    // Opened by this version: the draw it left unfinished gets its row (an older round too),
    // and the next rounds can be replayed.
    const Outcome played =
        RunCasino(Plus(kSmall, {"--open", "slot", "--spins", "2", "--frames", "600", "--seed", "3",
                                "--data-dir", data.str(), "--log", "off"}));
    ASSERT_TRUE(played.exited && played.status == 0) << played.err;
    EXPECT_EQ(ReadNumber(save, "PRAGMA user_version"), 1);
    const Outcome opened = Verify(data);
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out,
              older + "round 9 (lotto): not verifiable (older round)\nverified 2 rounds\n");
    const auto history = ReadHistory(data.path());
    ASSERT_EQ(history.size(), 11u);
    EXPECT_EQ(history[1].outcome, "grapes x3");
    EXPECT_EQ(history[8].outcome, "no hit");
}

TEST(CasinoVerify, NoSaveOrAnEmptyHistory) {
    TempDir data("verify-none");
    const Outcome none = Verify(data);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no save at"), std::string::npos) << none.err;
    const Outcome started =
        RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"}));
    ASSERT_EQ(started.status, 0) << started.err;
    const Outcome empty = Verify(data);
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, "verified 0 rounds\n");
}

}  // namespace
}  // namespace casino_test
