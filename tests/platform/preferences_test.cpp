/*
 * Runs the preference stores through their shared contract, then tests the SQLite one on real
 * files: commits, the after-write hook, damaged or locked files, the round history and the upgrade
 * of older saves. Writes inside a transaction land together when the outermost one goes out of
 * scope, and loose writes land at once. Tests therefore use inner blocks to end a transaction or
 * close a store before looking at the file. Raw connections read what is really on disk, because a
 * second store on the same save is refused while the first is open.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/sqlite_preferences.h"
#include "support/raw_save.h"
#include "support/scratch_mount.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The behaviour both stores share, run over each.
void ExerciseStore(platform::Preferences& store) {
    // The store must be empty on entry: a missing key reads as 0, as an empty text or as the
    // default passed in.
    EXPECT_FALSE(store.HasKey("Budget"));
    EXPECT_EQ(store.GetInt("Budget"), 0);
    EXPECT_EQ(store.GetString("Name"), "");
    EXPECT_EQ(store.GetInt("Budget", 7), 7);
    store.SetInt("Budget", 2000);
    store.SetString("Name", "Zorbalin");
    // A second write replaces the first, and a negative number keeps its sign.
    store.SetInt("Budget", -5);
    EXPECT_EQ(store.GetInt("Budget"), -5);
    EXPECT_EQ(store.GetString("Name"), "Zorbalin");
    EXPECT_EQ(store.GetInt("Name", 3), 3);  // a text read as a number is missing
    // The key changes from a number to a text, so a store must not tie a key to the type it first
    // held.
    store.SetString("Budget", "now text");
    EXPECT_EQ(store.GetString("Budget"), "now text");
    store.DeleteKey("Budget");
    EXPECT_FALSE(store.HasKey("Budget"));
    store.SetInt("b", 1);
    store.SetInt("a", 1);
    // Keys come back sorted by character code, not in order of writing: "Name" precedes "a"
    // because capitals sort first. "Budget" is absent since it was deleted above.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Name", "a", "b"}));
}

TEST(MemoryPreferences, StoresIntegersAndTexts) {
    platform::MemoryPreferences store;
    ExerciseStore(store);
}

TEST(SqlitePreferences, StoresIntegersAndTextsAndSurvivesAReopen) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = platform::SqlitePreferences::Open(path);
        ASSERT_TRUE(store);
        ExerciseStore(*store);
        // Declared after `store`, so it is destroyed first: the two writes commit while the store
        // is still open, and then the store closes.
        platform::PreferencesTransaction round(*store);
        store->SetInt("Budget", 1950);
        store->SetInt("PendingWin", 40);
    }
    auto reopened = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Budget"), 1950);
    EXPECT_EQ(reopened->GetInt("PendingWin"), 40);
    // Written by ExerciseStore before the transaction, so loose writes must survive the reopen as
    // well.
    EXPECT_EQ(reopened->GetString("Name"), "Zorbalin");
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_EQ(reopened->SetAsidePath(), "");
}

TEST(SqlitePreferences, TheFileIsReadableByItsOwnerOnly) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("Budget", 1);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, where 0600 means read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

TEST(SqlitePreferences, AWriteThatReturnedIsOnDiskBeforeClose) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto writer = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(writer);
    writer->SetInt("Budget", 1234);
    // A second connection sees it while the writer is still open: nothing waits in memory.
    // (A second store would be refused: the save belongs to one running game.)
    EXPECT_EQ(StoredInt(path, "Budget"), 1234);
}

// A page copies its save to the browser's storage from this hook, so it must fire only once
// what it copies is in the file: after each loose write and after the outermost commit.
TEST(SqlitePreferences, TheAfterWriteHookFiresOnceAWriteHasLanded) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(store);
    std::vector<std::int32_t> budgetsSeen;  // what another connection reads at each call
    store->SetAfterWrite(
        [&] { budgetsSeen.push_back(static_cast<std::int32_t>(StoredInt(path, "Budget"))); });

    store->SetInt("Budget", 100);
    {
        platform::PreferencesTransaction round(*store);
        store->SetInt("Budget", 50);
        {
            // The end of this inner transaction must not commit, or the hook would fire here and
            // show 50.
            platform::PreferencesTransaction inner(*store);
            store->SetString("Name", "player");
        }
        store->SetInt("Budget", 80);
        EXPECT_EQ(budgetsSeen.size(), 1u) << "nothing is reported inside a transaction";
    }
    store->DeleteKey("Name");

    // The loose write reports 100 and the outer commit reports 80; the 50 was replaced before it
    // could land. The delete of another key fires the hook once more, with Budget still at 80.
    EXPECT_EQ(budgetsSeen, (std::vector<std::int32_t>{100, 80, 80}));
}

TEST(SqlitePreferences, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        std::ofstream garbage(path, std::ios::binary);
        // A fixed byte pattern starting 7, 138, 13, so the file lacks the text header that opens
        // an SQLite database and each run damages it the same way.
        for (int i = 0; i < 4096; ++i)
            garbage.put(static_cast<char>((i * 131 + 7) & 0xff));
    }
    // Taken before the open, which moves this file away and puts a new one at the same path.
    const auto original = fs::file_size(path);
    std::vector<std::string> lines;
    platform::LogSink::ToFunction([&](std::string_view line) { lines.emplace_back(line); });
    auto store = platform::SqlitePreferences::Open(path);
    platform::LogSink::Off();

    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
    // Written before the kept file is measured, so the fresh store must not be writing into it.
    store->SetInt("Budget", 2000);
    ASSERT_NE(store->SetAsidePath(), "");
    EXPECT_TRUE(fs::exists(store->SetAsidePath()));
    EXPECT_EQ(fs::file_size(store->SetAsidePath()), original);  // the damaged bytes are kept
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
    EXPECT_NE(lines[0].find(store->SetAsidePath()), std::string::npos);
}

TEST(SqlitePreferences, AFileLockedByAnotherGameIsLeftWhereItIs) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        // Creates the table and the row that the raw UPDATE below needs, then closes so that the
        // other connection can take its lock.
        auto first = platform::SqlitePreferences::Open(path);
        ASSERT_TRUE(first);
        first->SetInt("Budget", 1234);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // The exclusive transaction stays open with an uncommitted change, so the store meets a
    // healthy file that it cannot get at.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE prefs SET value = 1 WHERE key = 'Budget';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::string> lines;
    platform::LogSink::ToFunction([&](std::string_view line) { lines.emplace_back(line); });
    // A lock is no damage: the open gives up and returns null, where a damaged file would be set
    // aside and replaced by a fresh store.
    EXPECT_EQ(platform::SqlitePreferences::Open(path), nullptr);
    platform::LogSink::Off();
    // Undoes the change to 1, so the 1234 read at the end is the value from the first session.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("in use"), std::string::npos);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        files += entry.path().filename().string().find("damaged") == std::string::npos ? 0 : 1;
    }
    EXPECT_EQ(files, 0);  // nothing moved aside
    auto reopened = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Budget"), 1234);
}

}  // namespace

namespace {

// Builds a record from its number alone, so that a test can recompute what it expects to read
// back. For n = 7 that is time 1800000007, "gamble", stake 50, win 7, budget 2007 and "round 7".
// The record's own number and its replay are not set here.
platform::RoundRecord Round(std::int64_t n) {
    platform::RoundRecord round;
    round.time = 1'800'000'000 + n;
    round.game = n % 2 == 0 ? "slot" : "gamble";
    round.stake = 50;
    round.win = n;
    round.budgetAfter = static_cast<std::int32_t>(2000 + n);
    round.outcome = "round " + std::to_string(n);
    return round;
}

// Compares a list, oldest round first, with the records that Round builds from `first` upward.
// With first 1003 and count 3 it expects rounds 1003, 1004 and 1005.
void ExpectRounds(const std::vector<platform::RoundRecord>& rounds, std::int64_t first,
                  std::size_t count) {
    // Stops before the loop could index past the end of a short list. It leaves this helper only,
    // and the calling test goes on.
    ASSERT_EQ(rounds.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const platform::RoundRecord expected = Round(first + static_cast<std::int64_t>(i));
        EXPECT_EQ(rounds[i].time, expected.time);
        EXPECT_EQ(rounds[i].game, expected.game);
        EXPECT_EQ(rounds[i].stake, expected.stake);
        EXPECT_EQ(rounds[i].win, expected.win);
        EXPECT_EQ(rounds[i].budgetAfter, expected.budgetAfter);
        EXPECT_EQ(rounds[i].outcome, expected.outcome);
    }
}

}  // namespace

TEST(SqlitePreferences, TheHistoryKeepsTheNewestThousandRoundsAcrossReopens) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = platform::SqlitePreferences::Open(path);
        ASSERT_TRUE(store);
        // Five rounds more than the history keeps, so rounds 1 to 5 must fall out.
        for (std::int64_t n = 1; n <= 1005; ++n) {
            platform::PreferencesTransaction round(*store);
            store->AppendRound(Round(n));
        }
        ExpectRounds(store->LastRounds(3), 1003, 3);
    }
    auto reopened = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(reopened);
    // Asking for more than there is gives what there is: 1000 rounds, from 6 to 1005.
    ExpectRounds(reopened->LastRounds(5000), 6, 1000);
    EXPECT_EQ(HistoryRows(path), 1000) << "the file is trimmed, not only the cache";
}

// What another connection reads of the save: the Budget and the number of history rows.
std::string OnDisk(const std::string& path) {
    return std::to_string(StoredInt(path, "Budget")) + " and " + std::to_string(HistoryRows(path));
}

TEST(SqlitePreferences, ARoundLandsTogetherWithTheCreditOfItsTransaction) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto writer = platform::SqlitePreferences::Open(path);
        ASSERT_TRUE(writer);
        // A loose write, so the file already holds 2000 when the transaction opens.
        writer->SetInt("Budget", 2000);
        {
            platform::PreferencesTransaction round(*writer);
            writer->SetInt("Budget", 2100);
            writer->AppendRound(Round(100));
            // What a crash now would leave: neither.
            EXPECT_EQ(OnDisk(path), "2000 and 0");
        }
        // Both changes appear together once the block has ended. A budget without its round, or
        // the reverse, would mean two separate commits.
        EXPECT_EQ(OnDisk(path), "2100 and 1");
        ExpectRounds(writer->LastRounds(10), 100, 1);
    }
    auto after = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetInt("Budget"), 2100);
    ExpectRounds(after->LastRounds(10), 100, 1);
}

TEST(SqlitePreferences, ASaveFromBeforeTheHistoryOpensAndGainsOne) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // Builds by hand a save that has the preferences table and no history table.
    RunSql(path,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; "
           "INSERT INTO prefs VALUES('Budget', 1234);");
    {
        auto store = platform::SqlitePreferences::Open(path);
        ASSERT_TRUE(store);
        // An empty path means that the old save was taken over in place, not moved away as foreign
        // or damaged.
        EXPECT_EQ(store->SetAsidePath(), "");
        EXPECT_EQ(store->GetInt("Budget"), 1234);
        EXPECT_TRUE(store->LastRounds(10).empty());
        // Appended outside a transaction, so a round must also land on its own.
        store->AppendRound(Round(7));
    }
    auto reopened = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(reopened);
    ExpectRounds(reopened->LastRounds(10), 7, 1);
}

namespace {

// The rounds of a store as "number game win replay" words.
std::vector<std::string> Numbered(const std::vector<platform::RoundRecord>& rounds) {
    // A round without a replay ends in a space, as in "8 lotto 200 ", which is why some expected
    // texts below have one.
    std::vector<std::string> out;
    for (const auto& round : rounds)
        out.push_back(std::to_string(round.number) + " " + round.game + " " +
                      std::to_string(round.win) + " " + round.replay);
    return out;
}

}  // namespace

TEST(SqlitePreferences, ASaveOfTheLastVersionKeepsItsRoundsAndGainsWhatReplaysTheNextOnes) {
    TempDir dir;
    const fs::path path = dir.path() / "prefs.sqlite";
    // Works on a copy, because opening the save changes its layout and the original has to stay in
    // the old one.
    fs::copy_file(CASINO_SAVE_BEFORE_REPLAYS, path);
    // Zero is what SQLite reports for a database whose version was never set. It is read before
    // the open, which raises it.
    EXPECT_EQ(ReadNumber(path, "PRAGMA user_version"), 0);
    {
        auto store = platform::SqlitePreferences::Open(path.string());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->SetAsidePath(), "");
        EXPECT_EQ(Numbered(store->LastRounds(3)),
                  (std::vector<std::string>{"6 poker 0 ", "7 poker 0 ", "8 lotto 200 "}));
        EXPECT_EQ(store->GetString("PendingRound"), "lotto\t50\t0\tno hit") << "kept for the game";
        // The save holds eight rounds, so this one is stored as number 9. Being odd it is a
        // "gamble" with win 9, hence "9 gamble 9 slot1 kept" below.
        platform::RoundRecord round = Round(9);
        round.replay = "slot1 kept";
        // Commits at the closing brace, before the store closes and the raw connection reads the
        // version.
        platform::PreferencesTransaction landing(*store);
        store->AppendRound(round);
    }
    EXPECT_EQ(ReadNumber(path, "PRAGMA user_version"), platform::SqlitePreferences::kSchemaVersion);

    // The last version names the columns it reads and writes, so it still can, and a round
    // it writes has no replay.
    RunSql(path,
           "INSERT INTO history(time, game, stake, win, budget, outcome) "
           "VALUES(1800000010, 'slot', 50, 0, 1950, 'no win')");
    // Ten is the eight rounds of the old save, the one appended through the store and the one just
    // inserted by SQL. The query names the old columns, so it would fail if the upgrade had
    // renamed or dropped one.
    EXPECT_EQ(ReadNumber(path,
                         "SELECT COUNT(*) FROM (SELECT time, game, stake, win, budget, outcome "
                         "FROM history ORDER BY id)"),
              10);
    auto reopened = platform::SqlitePreferences::Open(path.string());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Numbered(reopened->LastRounds(3)),
              (std::vector<std::string>{"8 lotto 200 ", "9 gamble 9 slot1 kept", "10 slot 0 "}));
}

TEST(SqlitePreferences, ASaveThatCannotTakeItsNewLayoutIsLeftAsItWas) {
    // A small disk of its own can be filled without touching the real one.
    ScratchMount disk(512 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path path = disk.path() / "prefs.sqlite";
    fs::copy_file(CASINO_SAVE_BEFORE_REPLAYS, path);
    const auto bytes = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    // Filled only after the save was copied and read, so the upgrade is the first thing to run out
    // of room.
    disk.Fill();
    std::string problem;
    EXPECT_EQ(platform::SqlitePreferences::Open(path.string(), &problem), nullptr);
    EXPECT_NE(problem.find("disk full"), std::string::npos) << problem;
    disk.Unfill();
    // Room is made before comparing. Equal bytes and version 0 show that the failed upgrade left
    // nothing half done, neither a new column nor a raised version.
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(ReadNumber(path, "PRAGMA user_version"), 0);
    // The same file now opens and upgrades with all its eight rounds, so the failure was not
    // lasting.
    auto store = platform::SqlitePreferences::Open(path.string());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->LastRounds(100).size(), 8u);
    EXPECT_EQ(ReadNumber(path, "PRAGMA user_version"), platform::SqlitePreferences::kSchemaVersion);
}
