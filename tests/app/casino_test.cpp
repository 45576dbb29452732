// The `casino` program end to end: its command line, its save, and that no credit is lost or
// paid twice, whether a run ends normally or is killed in the middle of a spin.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "casino_process.h"
#include "support/loopback_server.h"

namespace casino_test {
namespace {

using std::chrono::milliseconds;

const std::string kDealLine = "deal: stake ";

TEST(Casino, HelpPrintsTheUsageAndSucceeds) {
    const Outcome help = RunCasino({"--help"});
    EXPECT_TRUE(help.exited);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--print-profile"), std::string::npos);
    EXPECT_NE(help.out.find("--print-history"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;
}

TEST(Casino, BadCommandLinesAndSettingsChangeNoSave) {
    TempDir data("bad-options");
    const Outcome first =
        RunCasino(Plus(kSmall, {"--frames", "3", "--data-dir", data.str(), "--log", "off"}));
    ASSERT_TRUE(first.exited && first.status == 0) << first.err;
    const auto before = Snapshot(data.path());
    ASSERT_FALSE(before.empty());

    TempDir other("bad-settings");
    const std::string badSettings = (other.path() / "bad.toml").string();
    std::ofstream(badSettings) << "window = huge\n";
    const std::string d = data.str();
    const std::vector<std::vector<std::string>> cases{
        {"--data-dir", d, "--frobnicate"},
        {"--data-dir", d, "--seed", "seven"},
        {"--data-dir", d, "--headless"},
        {"--data-dir", d, "--headless", "--frames", "-3"},
        {"--data-dir", d, "--headless", "--frames", "5", "--spins", "2"},
        {"--data-dir", d, "--window", "wide"},
        {"--data-dir", d, "--open", "craps"},
        {"--data-dir", d, "--headless", "--frames", "5", "--open", "lotto", "--picks",
         "1,2,3,4,5,5", "--plays", "1"},
        {"--data-dir", d, "--headless", "--frames", "2", "--asset-dir",
         (other.path() / "no-art").string()},
        {"--data-dir", d, "--settings", badSettings},
        {"--data-dir", d, "--settings", (other.path() / "missing.toml").string()},
        {"--data-dir", d, "--headless", "--frames", "2", "--log",
         (other.path() / "no/such/dir/log").string()},
        {"--data-dir", d, "--print-profile", "--headless", "--frames", "2"},
        {"--data-dir", d, "--print-history", "--open", "slot"},
        {"--data-dir", d, "--print-history", "--print-profile"},
        {"--data-dir", d, "--open", "slot", "--autoplay", "5"},
        {"--data-dir", d, "--headless", "--frames", "5", "--autoplay", "5"},
        {"--data-dir", d, "--headless", "--frames", "5", "--open", "slot", "--stop-win", "5"},
        {"--data-dir", d, "--headless", "--frames", "5", "--open", "slot", "--autoplay", "5",
         "--spins", "5"},
        {"--data-dir", d, "--headless", "--frames", "5", "--open", "slot", "--autoplay", "5",
         "--stop-loss", "0"},
        // Would play a spin before finding that the picture cannot be written.
        {"--data-dir", d, "--headless", "--open", "slot", "--spins", "1", "--frames", "300",
         "--screenshot", (other.path() / "no/such/dir/shot.png").string()},
        {"--data-dir", d, "--headless", "--open", "slot", "--spins", "1", "--frames", "300",
         "--screenshot", other.str()},
        {"--data-dir", d, "--headless", "--open", "slot", "--spins", "1", "--frames", "300",
         "--print-scene", (other.path() / "no/such/dir/scene.json").string()},
        {"--data-dir", d, "--open", "slot", "--print-scene", other.str()},
    };
    for (const auto& arguments : cases) {
        std::string line;
        for (const auto& word : arguments)
            line += word + " ";
        const Outcome outcome = RunCasino(arguments);
        EXPECT_TRUE(outcome.exited) << line << "crashed";
        EXPECT_NE(outcome.status, 0) << line;
        EXPECT_EQ(outcome.err.rfind("casino: ", 0), 0u) << line << "-> " << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
            << line << "-> " << outcome.err;
        EXPECT_EQ(Snapshot(data.path()), before) << line << "changed the save";
    }
}

// Inputs found by trying: each is one line with its exit status, and no save is written or
// changed (a fresh folder stays empty, a played one keeps its bytes).
TEST(Casino, HostilePathsAndFilesAreOneLineWithTheirStatusAndTouchNoSave) {
    TempDir played("hostile-played");
    ASSERT_EQ(RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", played.str(), "--log", "off"}))
                  .status,
              0);
    const auto before = Snapshot(played.path());
    TempDir files("hostile-files");
    const auto file = [&files](const std::string& name, const std::string& text) {
        std::ofstream(files.path() / name, std::ios::binary) << text;
        return (files.path() / name).string();
    };
    const std::string fifo = (files.path() / "fifo.toml").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("loop-b.toml", files.path() / "loop-a.toml");
    std::filesystem::create_symlink("loop-a.toml", files.path() / "loop-b.toml");
    std::filesystem::create_directories(files.path() / "empty-art");
    std::filesystem::create_directories(files.path() / "wrong-art" / "Images");
    const std::string tooLong = "/tmp/" + std::string(5000, 'a');
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--asset-dir", tooLong}, 2, "casino: --asset-dir /tmp/aaa"},
        {{"--settings", file("long.toml", "asset_dir = '" + tooLong + "'")},
         2,
         "long.toml:1:1: asset_dir /tmp/aaa"},
        {{"--screenshot", tooLong + ".png"}, 2, "longer than the system allows"},
        {{"--settings", fifo}, 2, "(it is a FIFO, not a file)"},
        {{"--settings", (files.path() / "loop-a.toml").string()}, 2, "(a loop of symbolic links)"},
        {{"--settings", file("zero.toml", "asset_dir = \"/dev/zero\"")},
         2,
         "casino: the asset folder /dev/zero is not a folder"},
        // The fuzzer's find: toml++ 3.3.0 would reach a point it marks unreachable.
        {{"--settings", file("fuzzed.toml", "\xEF\xB2\xBF\xEF\xB2\xBF\x3D\n")},
         2,
         "fuzzed.toml:1:1: the character U+FCBF cannot stand here"},
        {{"--asset-dir", (files.path() / "empty-art").string()},
         1,
         "casino: no pictures and sounds of the game in "},
        {{"--asset-dir", (files.path() / "wrong-art").string()}, 1, "(it has no Images/"},
        {{"--asset-dir", files.str()}, 1, "casino: no pictures and sounds of the game in "},
    };
    for (const auto& c : cases) {
        TempDir fresh("hostile-fresh");
        for (const auto& [data, unchanged] :
             {std::pair{fresh.path(), std::map<std::string, std::string>{}},
              std::pair{played.path(), before}}) {
            const Outcome run = RunCasino(
                Plus(kSmall, Plus({"--frames", "2", "--data-dir", data.string()}, c.arguments)));
            EXPECT_TRUE(run.exited) << c.message << ": crashed";
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_LT(run.err.size(), 400u) << run.err;
            EXPECT_EQ(Snapshot(data), unchanged) << c.message;
        }
    }
}

TEST(Casino, PrintProfileListsTheSaveSortedAndChangesNothing) {
    TempDir data("print");
    const Outcome missing = RunCasino({"--print-profile", "--data-dir", data.str()});
    EXPECT_TRUE(missing.exited);
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("no save"), std::string::npos) << missing.err;
    EXPECT_TRUE(Snapshot(data.path()).empty()) << "printing must not create a save";

    TempDir damaged("damaged");
    std::ofstream(damaged.path() / "preferences.sqlite") << "not a database at all";
    const auto garbage = Snapshot(damaged.path());
    const Outcome unreadable = RunCasino({"--print-profile", "--data-dir", damaged.str()});
    EXPECT_TRUE(unreadable.exited);
    EXPECT_NE(unreadable.status, 0);
    EXPECT_NE(unreadable.err.find("cannot read the save"), std::string::npos) << unreadable.err;
    EXPECT_EQ(Snapshot(damaged.path()), garbage) << "a damaged save is left as it is";

    ASSERT_EQ(
        RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"})).status,
        0);
    const auto before = Snapshot(data.path());
    const auto profile = ReadProfile(data.path());  // also checks the order and the form
    EXPECT_EQ(profile.at("Budget"), "2000");
    EXPECT_EQ(profile.at("Level"), "1");
    EXPECT_EQ(profile.at("USERSYNC"), "USERSYNC");
    EXPECT_EQ(profile.at("CurrentSlotId"), "1");
    EXPECT_EQ(Snapshot(data.path()), before);
}

TEST(Casino, ADamagedSaveIsKeptAsideAndThePlayerIsToldEvenWithTheLogOff) {
    TempDir data("damaged_start");
    const std::string garbage = "not a database at all";
    std::ofstream(data.path() / "preferences.sqlite") << garbage;
    const Outcome run =
        RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"}));
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("the save was damaged"), std::string::npos) << run.err;
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string kept((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, garbage);
        ++keptAside;
    }
    EXPECT_EQ(keptAside, 1);
    EXPECT_EQ(ReadProfile(data.path()).at("Budget"), "2000");
}

// The Done-when run: 20 spins on a fresh save move the budget by exactly their stakes, the
// wins the model drew and the level-up rewards, and nothing is left pending.
TEST(Casino, TwentySpinsMoveTheBudgetByTheirStakesAndWinsExactly) {
    TempDir data("twenty");
    const auto log = data.path() / "run.log";
    const Outcome run =
        RunCasino(Plus(kSmall, {"--open", "slot", "--spins", "20", "--frames", "3000", "--seed",
                                "7", "--data-dir", data.str(), "--log", log.string()}));
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err;
    const SpinLog spins = ReadSpinLog(log);
    ASSERT_EQ(spins.spins.size(), 20u);
    std::int64_t expected = 2000 + spins.rewards;
    std::int64_t won = 0;
    for (const auto& spin : spins.spins) {
        EXPECT_GT(spin.stake, 0);
        expected += spin.won - spin.stake;
        won += spin.won;
    }
    const auto profile = ReadProfile(data.path());
    EXPECT_EQ(Budget(profile), expected);
    EXPECT_EQ(PendingWin(profile), 0);
    EXPECT_GT(won, 0) << "seed 7 should win something in 20 spins";

    // The history holds the same 20 rounds, in order, and ends on the saved budget.
    const auto history = ReadHistory(data.path());
    ASSERT_EQ(history.size(), 20u);
    for (std::size_t k = 0; k < history.size(); ++k) {
        EXPECT_EQ(history[k].game, "slot");
        EXPECT_EQ(history[k].stake, spins.spins[k].stake) << "round " << k;
        EXPECT_EQ(history[k].win, spins.spins[k].won) << "round " << k;
        EXPECT_EQ(history[k].outcome == "no win", spins.spins[k].won == 0) << history[k].outcome;
    }
    EXPECT_EQ(history.back().budget, Budget(profile));
}

// What the autoplay panel offers, on the command line: every stop rule ends the run at the
// first spin the logged stakes and wins say it should.
TEST(Casino, HeadlessAutoplayStopsWhereTheLoggedSpinsSayItShould) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    const std::vector<Case> cases{
        {{"--autoplay", "15"}, "all 15 spins played"},
        {{"--autoplay", "500", "--stop-win", "5"}, "is at least 5 times the bet"},
        {{"--autoplay", "500", "--stop-loss", "3"}, "at least 3 times the bet"},
    };
    for (const Case& c : cases) {
        TempDir data("autoplay");
        const auto log = data.path() / "run.log";
        const Outcome run =
            RunCasino(Plus(Plus(kSmall, {"--open", "slot", "--frames", "100000", "--seed", "7",
                                         "--data-dir", data.str(), "--log", log.string()}),
                           c.arguments));
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = ReadText(log);
        EXPECT_NE(text.find("autoplay: stopped"), std::string::npos);
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.arguments[1];
        const SpinLog spins = ReadSpinLog(log);
        ASSERT_FALSE(spins.spins.empty());
        const std::string rule = c.arguments.size() > 2 ? c.arguments[2] : "";
        std::int64_t budget = 2000;
        for (std::size_t k = 0; k < spins.spins.size(); ++k) {
            const SpinLine& spin = spins.spins[k];
            const bool last = k + 1 == spins.spins.size();
            budget += spin.won - spin.stake;
            if (rule == "--stop-win") {
                EXPECT_EQ(spin.won >= 5 * spin.stake, last) << "spin " << k;
            } else if (rule == "--stop-loss") {
                EXPECT_EQ(2000 - budget >= 3 * spin.stake, last) << "spin " << k;
            }
        }
        if (rule.empty()) {
            EXPECT_EQ(spins.spins.size(), 15u);
        }
        EXPECT_EQ(spins.rewards, 0) << "a level reward would move the budget beside the spins";
        EXPECT_EQ(ReadHistory(data.path()).size(), spins.spins.size());
    }
}

// Sets one integer of a save that no game has open, as a support person's tool would.
void SetStoredInt(const std::filesystem::path& dir, const std::string& key, int value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "preferences.sqlite").string().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "UPDATE prefs SET value = " + std::to_string(value) + " WHERE key = '" + key + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(db), 1) << key;
    sqlite3_close(db);
}

// A broke player's way on, tapped as a player would: on each table GET CREDITS opens the store,
// whose free video pays 1000 credits once it has played to its end.
TEST(Casino, ABrokePlayerTapsGetCreditsAndTheStoresVideoOnEveryTable) {
    for (const char* table : {"slot", "poker", "lotto"}) {
        TempDir data("broke");
        ASSERT_EQ(
            RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"}))
                .status,
            0);
        SetStoredInt(data.path(), "Budget", 20);
        const Outcome run = RunCasino(
            Plus(kSmall, {"--open", table, "--tap", "GetCreditsButton@40,StoreVideoButton@60",
                          "--frames", "500", "--data-dir", data.str(), "--log", "off"}));
        ASSERT_EQ(run.status, 0) << table << ": " << run.err;
        EXPECT_EQ(Budget(ReadProfile(data.path())), 1020) << table;
    }
}

TEST(Casino, ALevelUpRewardIsPaidWithTheSpinThatRaisedTheLevel) {
    TempDir data("level-up");
    ASSERT_EQ(
        RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"})).status,
        0);
    SetStoredInt(data.path(), "TotalExperience", 49);  // level 2 starts at 50
    const auto log = data.path() / "run.log";
    const Outcome run =
        RunCasino(Plus(kSmall, {"--open", "slot", "--spins", "5", "--frames", "900", "--seed", "7",
                                "--data-dir", data.str(), "--log", log.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const SpinLog spins = ReadSpinLog(log);
    ASSERT_EQ(spins.spins.size(), 5u);
    EXPECT_EQ(spins.rewards, 100) << "level 2 pays 2 x 50";
    std::int64_t expected = 2000 + spins.rewards;
    for (const auto& spin : spins.spins)
        expected += spin.won - spin.stake;
    const auto profile = ReadProfile(data.path());
    EXPECT_EQ(profile.at("Level"), "2");
    EXPECT_EQ(Budget(profile), expected);
}

// Two plain starts over a killed run's save, whose one round was cut short: the first pays
// what was pending and writes the round's row, the second nothing more.
void ExpectPaidOnceByRestarts(const std::filesystem::path& data, std::int64_t budget) {
    for (int restart = 0; restart < 2; ++restart) {
        const Outcome again =
            RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.string(), "--log", "off"}));
        ASSERT_EQ(again.status, 0) << again.err;
        const auto recovered = ReadProfile(data);
        EXPECT_EQ(Budget(recovered), budget) << "restart " << restart;
        EXPECT_EQ(PendingWin(recovered), 0);
        // The killed round's history row lands with its credit, once.
        const auto history = ReadHistory(data);
        ASSERT_EQ(history.size(), 1u) << "restart " << restart;
        EXPECT_EQ(history[0].budget, budget);
    }
}

// Kills a real-time run after the spin is pressed and before its last reel lands (about
// 1.85 s later): the stake is gone and the win is pending; the next start pays it, once.
TEST(Casino, AKillMidSpinLosesNoCreditsAndPaysTheWinOnce) {
    // The first spin of a fresh save is replayable by seed; take one that wins.
    std::string seed;
    std::int64_t stake = 0;
    std::int64_t win = 0;
    for (int s = 1; s < 60 && seed.empty(); ++s) {
        TempDir probe("probe");
        const auto log = probe.path() / "run.log";
        RunCasino(
            Plus(kSmall, {"--open", "slot", "--spins", "1", "--frames", "10", "--seed",
                          std::to_string(s), "--data-dir", probe.str(), "--log", log.string()}));
        const SpinLog first = ReadSpinLog(log);
        if (first.spins.size() == 1 && first.spins[0].won > 0) {
            seed = std::to_string(s);
            stake = first.spins[0].stake;
            win = first.spins[0].won;
        }
    }
    ASSERT_FALSE(seed.empty()) << "no winning first spin among the seeds tried";

    TempDir data("kill");
    const auto log = data.path() / "run.log";
    const pid_t child =
        StartCasino(Plus(kSmall, {"--realtime", "--open", "slot", "--spins", "1", "--frames", "600",
                                  "--seed", seed, "--data-dir", data.str(), "--log", log.string()}),
                    data.path());
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadSpinLog(log).spins.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    std::this_thread::sleep_for(milliseconds(300));  // well inside the 1.85 s of turning reels
    ::kill(child, SIGKILL);
    ASSERT_TRUE(EndedBySignal(child, SIGKILL)) << "the run ended before the kill";
    ASSERT_EQ(ReadSpinLog(log).spins.size(), 1u);

    const auto killed = ReadProfile(data.path());
    EXPECT_EQ(Budget(killed), 2000 - stake) << "the stake was taken at the press";
    EXPECT_EQ(PendingWin(killed), win) << "the drawn win waits with the stake";
    EXPECT_TRUE(ReadHistory(data.path()).empty()) << "no row before its credit";

    ExpectPaidOnceByRestarts(data.path(), 2000 - stake + win);
}

const std::vector<std::string> kLottoPicks{"--open", "lotto", "--picks", "3,7,12,25,31,44"};

SpinLog ReadDrawLog(const std::filesystem::path& log) {
    return ReadSpinLog(log, "draw: stake ");
}

// The Done-when run of the lotto: three draws of the same six numbers, REPLAY between them,
// move the budget by exactly their stakes and the prizes drawn. Seed 9 wins its second draw.
TEST(Casino, ThreeLottoDrawsMoveTheBudgetByTheirStakesAndPrizesExactly) {
    for (const char* seed : {"5", "9"}) {
        TempDir data("lotto-three");
        const auto log = data.path() / "run.log";
        const Outcome run = RunCasino(
            Plus(Plus(kSmall, kLottoPicks), {"--plays", "3", "--frames", "16000", "--seed", seed,
                                             "--data-dir", data.str(), "--log", log.string()}));
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.status, 0) << run.err;
        const SpinLog draws = ReadDrawLog(log);
        ASSERT_EQ(draws.spins.size(), 3u) << seed;
        std::int64_t expected = 2000 + draws.rewards;
        for (const auto& draw : draws.spins) {
            EXPECT_EQ(draw.stake, 50);
            expected += draw.won - draw.stake;
        }
        const auto profile = ReadProfile(data.path());
        EXPECT_EQ(Budget(profile), expected) << seed;
        EXPECT_EQ(PendingWin(profile), 0) << seed;
        // The history holds the same draws and ends on the saved budget.
        const auto history = ReadHistory(data.path());
        ASSERT_EQ(history.size(), 3u) << seed;
        for (std::size_t k = 0; k < history.size(); ++k) {
            EXPECT_EQ(history[k].game, "lotto");
            EXPECT_EQ(history[k].stake, draws.spins[k].stake) << seed << " draw " << k;
            EXPECT_EQ(history[k].win, draws.spins[k].won) << seed << " draw " << k;
        }
        EXPECT_EQ(history.back().budget, Budget(profile)) << seed;
    }
    // Too few frames for the draws asked for is a failed run, said in one line.
    TempDir data("lotto-short");
    const Outcome short_run =
        RunCasino(Plus(Plus(kSmall, kLottoPicks), {"--plays", "2", "--frames", "600", "--data-dir",
                                                   data.str(), "--log", "off"}));
    EXPECT_EQ(short_run.status, 1);
    EXPECT_NE(short_run.err.find("only 1 of 2 lotto draws were played"), std::string::npos)
        << short_run.err;
    const Outcome bad = RunCasino(Plus(kSmall, {"--frames", "5", "--open", "lotto", "--picks",
                                                "3,7,12,25,31", "--data-dir", data.str()}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
}

// SKIP, tapped a few frames after PLAY, ends the draw within two seconds of game time and pays
// what the draw decided: the same budget and history as the draw left to fly.
TEST(Casino, ASkippedDrawEndsAtOnceAndPaysWhatTheDrawDecided) {
    const auto play = [](const std::vector<std::string>& more, const TempDir& data) {
        const auto log = data.path() / "run.log";
        const Outcome run = RunCasino(Plus(
            Plus(Plus(kSmall, kLottoPicks),
                 {"--plays", "1", "--seed", "3", "--data-dir", data.str(), "--log", log.string()}),
            more));
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadDrawLog(log);
    };
    TempDir flown("lotto-flown"), skipped("lotto-skipped");
    const SpinLog full = play({"--frames", "4500"}, flown);
    // PLAY comes at frame 7, after the six picks; the run ends 2 s after the tap.
    const SpinLog quick = play({"--frames", "140", "--tap", "LottoSkipButton@20"}, skipped);
    ASSERT_EQ(full.spins.size(), 1u);
    ASSERT_EQ(quick.spins.size(), 1u);
    EXPECT_EQ(quick.spins[0].won, full.spins[0].won);
    EXPECT_GT(quick.spins[0].won, 0) << "seed 3 wins its first draw of these picks";
    const auto profile = ReadProfile(skipped.path());
    EXPECT_EQ(Budget(profile), 2000 - quick.spins[0].stake + quick.spins[0].won + quick.rewards);
    EXPECT_EQ(Budget(profile), Budget(ReadProfile(flown.path())));
    EXPECT_EQ(PendingWin(profile), 0);
    const auto history = ReadHistory(skipped.path()), whole = ReadHistory(flown.path());
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(history[0].outcome, whole[0].outcome);
    EXPECT_EQ(history[0].budget, Budget(profile));
}

// Kills a real-time run a second into a winning draw (whose flights last 72 s): the stake is
// gone and the decided prize is pending; the next start pays it, once.
TEST(Casino, AKillMidDrawLosesNoCreditsAndPaysThePrizeOnce) {
    const std::string seed = "3";  // its first draw of these picks wins
    TempDir data("lotto-kill");
    const auto log = data.path() / "run.log";
    const pid_t child = StartCasino(
        Plus(Plus(kSmall, kLottoPicks), {"--realtime", "--plays", "1", "--frames", "6000", "--seed",
                                         seed, "--data-dir", data.str(), "--log", log.string()}),
        data.path());
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadDrawLog(log).spins.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    std::this_thread::sleep_for(milliseconds(1000));
    ::kill(child, SIGKILL);
    ASSERT_TRUE(EndedBySignal(child, SIGKILL)) << "the run ended before the kill";
    const SpinLog draws = ReadDrawLog(log);
    ASSERT_EQ(draws.spins.size(), 1u);
    const std::int64_t stake = draws.spins[0].stake;
    const std::int64_t prize = draws.spins[0].won + draws.rewards;
    ASSERT_GT(prize, 0) << "seed " << seed << " should win its first draw";

    const auto killed = ReadProfile(data.path());
    EXPECT_EQ(Budget(killed), 2000 - stake) << "the stake was taken at the play";
    EXPECT_EQ(PendingWin(killed), prize) << "the decided prize waits with the stake";
    ExpectPaidOnceByRestarts(data.path(), 2000 - stake + prize);
}

// The poker Done-when runs: 50 deals on a fresh save, collecting every win or making two
// calls on each, move the budget by exactly the logged stakes, collected wins and level
// rewards, and leave nothing pending. A run may end early when the budget falls below the bet.
TEST(Casino, FiftyDealsMoveTheBudgetByTheirStakesAndCollectedWinsExactly) {
    const std::vector<std::string> doubles[] = {{}, {"--double", "alternate", "--doubles", "2"}};
    for (const auto& calls : doubles) {
        TempDir data("deals");
        const auto log = data.path() / "run.log";
        const Outcome run = RunCasino(
            Plus(Plus(kSmall, {"--open", "poker", "--deals", "50", "--frames", "20000", "--seed",
                               "3", "--data-dir", data.str(), "--log", log.string()}),
                 calls));
        ASSERT_TRUE(run.exited);
        const SpinLog deals = ReadSpinLog(log, kDealLine);
        if (run.status != 0) {
            EXPECT_NE(run.err.find("(the budget is below the bet)"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(deals.spins.size(), 50u);
        }
        std::int64_t expected = 2000 + deals.rewards;
        std::int64_t won = 0;
        for (const auto& deal : deals.spins) {
            EXPECT_EQ(deal.stake, 50);
            expected += deal.won - deal.stake;
            won += deal.won;
        }
        const auto profile = ReadProfile(data.path());
        EXPECT_EQ(Budget(profile), expected) << calls.size();
        EXPECT_EQ(Stored(profile, "PokerPendingWin"), 0);
        EXPECT_GT(won, 0) << "seed 3 should win something in 50 deals";
        // The history holds the same hands, with their calls, and ends on the saved budget.
        const auto history = ReadHistory(data.path());
        ASSERT_EQ(history.size(), deals.spins.size());
        for (std::size_t k = 0; k < history.size(); ++k) {
            EXPECT_EQ(history[k].game, "poker");
            EXPECT_EQ(history[k].stake, deals.spins[k].stake) << "deal " << k;
            EXPECT_EQ(history[k].win, deals.spins[k].won) << "deal " << k;
        }
        EXPECT_EQ(history.back().budget, Budget(profile));
        for (const char* key : {"lastCard1", "lastCard2", "lastCard3", "lastCard4"})
            EXPECT_EQ(profile.count(key), 1u) << key << " is printed with the profile";
    }
}

bool HasLine(const std::filesystem::path& log, const std::function<bool(const std::string&)>& is) {
    std::istringstream lines(ReadText(log));
    for (std::string line; std::getline(lines, line);) {
        if (is(line)) return true;
    }
    return false;
}

// Kills real-time poker runs during the pause after a winning deal and during red/black after
// a right call: the stake is gone, the win or doubled stake waits in the save, and the next
// start pays it once, with its experience.
TEST(Casino, AKillDuringAPokerRoundLosesNoCreditsAndPaysTheWinOnceWithItsExperience) {
    const auto wonDeal = [](const std::string& line) {
        return line.rfind("card = (", 0) == 0 && line.size() > 4 &&
               line.compare(line.size() - 4, 4, ", 1)") == 0;
    };
    const auto doubled = [](const std::string& line) { return line == "Bet was doubled"; };
    const struct {
        const char* moment;
        std::function<bool(const std::string&)> trigger;
        int afterMilliseconds;  // well inside the 2.5 s pause, or the 1 s after a right call
    } kills[] = {{"pause", wonDeal, 600}, {"red/black", doubled, 300}};
    const std::vector<std::string> play{"--open",   "poker", "--deals",   "30",
                                        "--double", "red",   "--doubles", "3"};
    for (const auto& kill : kills) {
        // A replayable run that reaches the moment early.
        std::string seed;
        for (int s = 1; s < 40 && seed.empty(); ++s) {
            TempDir probe("probe");
            const auto log = probe.path() / "run.log";
            RunCasino(Plus(Plus(kSmall, play), {"--frames", "1800", "--seed", std::to_string(s),
                                                "--data-dir", probe.str(), "--log", log.string()}));
            if (HasLine(log, kill.trigger)) seed = std::to_string(s);
        }
        ASSERT_FALSE(seed.empty()) << kill.moment << ": no seed reaches it in 30 s";

        TempDir data("poker-kill");
        const auto log = data.path() / "run.log";
        const pid_t child =
            StartCasino(Plus(Plus(kSmall, play), {"--realtime", "--frames", "3600", "--seed", seed,
                                                  "--data-dir", data.str(), "--log", log.string()}),
                        data.path());
        ASSERT_GT(child, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (!HasLine(log, kill.trigger) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(10));
        std::this_thread::sleep_for(milliseconds(kill.afterMilliseconds));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(EndedBySignal(child, SIGKILL)) << kill.moment << ": the run ended first";

        const auto killed = ReadProfile(data.path());
        const std::int64_t owed = Stored(killed, "PokerPendingWin");
        EXPECT_GT(owed, 0) << kill.moment << ": the win waits in the save";
        const SpinLog settled = ReadSpinLog(log, kDealLine);
        std::int64_t expected = 2000 + settled.rewards - 50;  // the open hand's stake is paid
        for (const auto& deal : settled.spins)
            expected += deal.won - deal.stake;
        EXPECT_EQ(Budget(killed), expected) << kill.moment;

        for (int restart = 0; restart < 2; ++restart) {
            const Outcome again = RunCasino(
                Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"}));
            ASSERT_EQ(again.status, 0) << again.err;
            const auto recovered = ReadProfile(data.path());
            const std::int64_t level = Stored(recovered, "Level");
            const std::int64_t reward = level > Stored(killed, "Level") ? 50 * level : 0;
            EXPECT_EQ(Budget(recovered), Budget(killed) + owed + reward) << kill.moment;
            EXPECT_EQ(Stored(recovered, "TotalExperience"),
                      Stored(killed, "TotalExperience") + owed / 100)
                << kill.moment;
            EXPECT_EQ(Stored(recovered, "PokerPendingWin"), 0);
            // Every settled hand has its row, and the killed one gets its own with its credit.
            const auto history = ReadHistory(data.path());
            ASSERT_EQ(history.size(), settled.spins.size() + 1) << kill.moment;
            EXPECT_EQ(history.back().game, "poker");
            EXPECT_EQ(history.back().win, owed) << kill.moment;
            EXPECT_EQ(history.back().budget, Budget(recovered)) << kill.moment;
        }
    }
}

}  // namespace
}  // namespace casino_test

namespace casino_test {
namespace {

// Sets one text of a save that no game has open.
void SetStoredText(const std::filesystem::path& dir, const std::string& key,
                   const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "preferences.sqlite").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = ?2", -1, &update, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(update, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(update, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
    EXPECT_EQ(sqlite3_changes(db), 1) << key;
    sqlite3_close(db);
}

int Count(const std::string& text, const std::string& line) {
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// Two checks (at 300 s and 600 s of game time) against a time server on this machine: the
// day-old bonus is paid at the first, and the same answer pays nothing at the second or in the
// next run.
TEST(Casino, ADayOldBonusIsPaidOnceAgainstTheLoopbackTimeService) {
    TempDir data("daily-bonus");
    ASSERT_EQ(
        RunCasino(Plus(kSmall, {"--frames", "2", "--data-dir", data.str(), "--log", "off"})).status,
        0);
    SetStoredText(data.path(), "LastTimeBonus", "08/29/2019 22:41:20");
    LoopbackServer server(LoopbackServer::TimeAnswer("2019-08-30T22:41:27.790480+01:00"));
    const std::vector<std::string> run = Plus(
        kSmall, {"--frames", "40000", "--data-dir", data.str(), "--time-service", server.url()});
    for (int round = 0; round < 2; ++round) {
        const auto log = data.path() / ("run" + std::to_string(round) + ".log");
        const Outcome outcome = RunCasino(Plus(run, {"--log", log.string()}));
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::string text = ReadText(log);
        EXPECT_EQ(Count(text, "daily bonus: paid 1000 credits"), round == 0 ? 1 : 0)
            << text.substr(0, 2000);
        const auto profile = ReadProfile(data.path());
        EXPECT_EQ(Budget(profile), 3000);
        EXPECT_EQ(profile.at("LastTimeBonus"), "08/30/2019 22:41:27");
    }
    EXPECT_GE(server.requests(), 2);
    EXPECT_EQ(server.lastRequest().rfind("GET /api/timezone/Europe/Bucharest.txt ", 0), 0u);
}

}  // namespace
}  // namespace casino_test
