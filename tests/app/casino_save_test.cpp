// The `casino` program against faults of its save other than a kill: a full disk, a
// read-only folder or file, a second running game, odd stored values, another program's
// database, and pictures or profiles that cannot be written. Every case runs on real files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "casino_process.h"
#include "support/raw_save.h"
#include "support/scene_json.h"
#include "support/scratch_mount.h"

namespace casino_test {
namespace {

namespace fs = std::filesystem;

// Starts the game for two frames, enough to open the save and close again. Extra arguments replace
// the default "--log off" instead of adding to it, so a caller who passes some has to say what
// happens to the log as well.
Outcome Start(const fs::path& data, std::vector<std::string> more = {}) {
    return RunCasino(
        Plus(kSmall, Plus({"--frames", "2", "--data-dir", data.string()},
                          more.empty() ? std::vector<std::string>{"--log", "off"} : more)));
}

// Counts line ends, so a message checked with this must finish with a newline to count as one
// line.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool AnySetAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

// Looks every 10 ms and gives up after 20 seconds. It does not report whether the condition came
// true, so callers have to check what they need afterwards.
void WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(CasinoSave, ASaveThatCannotBeWrittenStopsTheStartWithOneLineAndStaysAsItIs) {
    ScratchMount disk(1024 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path data = disk.path() / "data";
    // A good save has to exist first, so that each fault meets a file that could be lost or
    // changed.
    ASSERT_EQ(Start(data).status, 0);
    const auto before = Snapshot(data);
    const fs::path save = data / "preferences.sqlite";

    // Each case carries the way to break the disk, the way to mend it and a phrase the error must
    // contain. The read-only file is never mended, so it has to stay last: a case after it would
    // meet two faults at once.
    const struct {
        const char* name;
        std::function<void()> fault;
        std::function<void()> undo;
        const char* reason;
    } cases[] = {
        {"full disk", [&] { disk.Fill(); }, [&] { disk.Unfill(); }, "disk full"},
        {"read-only folder", [&] { disk.SetReadOnly(true); }, [&] { disk.SetReadOnly(false); },
         "read-only file system"},
        {"read-only file", [&] { disk.MakeFileReadOnly(save); }, [] {}, "read-only"},
    };
    for (const auto& c : cases) {
        c.fault();
        const Outcome run = Start(data);
        EXPECT_TRUE(run.exited) << c.name;
        EXPECT_EQ(run.status, 1) << c.name;
        // Searched at position 0 only, so the message must begin with these words and the save's
        // full path.
        EXPECT_EQ(run.err.rfind("casino: cannot write the save " + save.string() + ": ", 0), 0u)
            << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        // Taken while the fault is still in force. Sizes and digests must match the first
        // snapshot, so a failed start may leave no extra file and no half-written page.
        EXPECT_EQ(Snapshot(data), before) << c.name;
        EXPECT_FALSE(AnySetAside(data)) << c.name;
        if (std::string(c.name) == "full disk") {
            // A first start in a fresh folder leaves nothing, not even an empty file.
            const fs::path fresh = disk.path() / "fresh";
            // Snapshot needs a folder that exists, so this also shows that the folder itself was
            // made although no file could be kept in it.
            EXPECT_EQ(Start(fresh).status, 1);
            EXPECT_TRUE(Snapshot(fresh).empty());
        }
        // Mended before the next case, so that each start fails for its own reason and not for the
        // one before.
        c.undo();
    }
}

TEST(CasinoSave, AFullDiskMidSessionStopsPlayAtTheLastSavedState) {
    // A disk of 1 MiB has room for a save and is quickly filled up when the test wants it full.
    ScratchMount disk(1024 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    TempDir outside("full-mid");  // the log must not need the full disk
    const fs::path data = disk.path() / "data";
    ASSERT_EQ(Start(data).status, 0);
    const fs::path log = outside.path() / "run.log";
    // Real time keeps the session going long enough for the disk to be filled in the middle of it.
    // The seed is fixed so that runs can be compared.
    const pid_t child = StartCasino(
        Plus(kSmall, {"--realtime", "--open", "slot", "--spins", "40", "--frames", "20000",
                      "--seed", "3", "--data-dir", data.string(), "--log", log.string()}),
        outside.path());
    ASSERT_GT(child, 0);
    // At least three spins must be in the log before the disk is filled, so that there is play to
    // lose. The log is read again at each look, and is empty until the game creates it.
    WaitFor([&] { return ReadSpinLog(log).spins.size() >= 3; });
    disk.Fill();
    int status = 0;
    // Waited for here directly because the exit status is needed; EndedBySignal would tell only
    // whether a signal ended it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Room is given back before the save is read, since the restart further down has to write to
    // it.
    disk.Unfill();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadText(outside.path() / "stderr.txt");
    EXPECT_NE(err.find("cannot write the save"), std::string::npos) << err;
    EXPECT_NE(err.find("disk full"), std::string::npos) << err;
    EXPECT_EQ(Lines(err), 1) << err;

    // Every spin the log names was saved, stake and win, and none after.
    const SpinLog spins = ReadSpinLog(log);
    EXPECT_LT(spins.spins.size(), 40u);
    // The first budget and the level-up rewards, plus win less stake for each spin in the log.
    // Three spins at 50 that win 0, 120 and 0, with no reward, would give 2000 - 150 + 120 = 1970.
    std::int64_t expected = 2000 + spins.rewards;
    for (const auto& spin : spins.spins)
        expected += spin.won - spin.stake;
    const auto saved = ReadProfile(data);
    // A win may have been saved as pending and not yet added to the budget when play stopped, so
    // only the sum of the two is fixed.
    EXPECT_EQ(Budget(saved) + PendingWin(saved), expected);
    ASSERT_EQ(Start(data).status, 0);
    const auto restarted = ReadProfile(data);
    // The new start pays the pending win into the budget: the sum stays the same and nothing is
    // left owing.
    EXPECT_EQ(Budget(restarted), expected);
    EXPECT_EQ(PendingWin(restarted), 0);
}

TEST(CasinoSave, ASecondGameIsRefusedWhilePrintProfileStillReads) {
    TempDir data("second");
    TempDir outside("second-io");
    ASSERT_EQ(Start(data.path()).status, 0);
    const fs::path log = outside.path() / "first.log";
    // The first game must still be running when the second one starts, hence real time and 1200
    // frames.
    const pid_t first = StartCasino(Plus(kSmall, {"--realtime", "--frames", "1200", "--data-dir",
                                                  data.str(), "--log", log.string()}),
                                    outside.path());
    ASSERT_GT(first, 0);
    // Once the log speaks of the first frame the game is up and holds its save. A second start
    // before that could get there first.
    WaitFor([&] { return ReadText(log).find("first frame") != std::string::npos; });
    const auto before = Snapshot(data.path());

    const Outcome second = Start(data.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "casino: the save is in use by another running game (" +
                              (data.path() / "preferences.sqlite").string() + ")\n");
    // The refused game may not touch the save it was refused.
    EXPECT_EQ(Snapshot(data.path()), before);
    // Printing the profile only reads, so it must work while the first game still holds the save.
    EXPECT_EQ(ReadProfile(data.path()).at("Budget"), "2000");

    ::kill(first, SIGKILL);
    // SIGKILL gives the game no chance to tidy up. Waiting for it here makes sure that it is gone
    // before the next start is tried.
    EXPECT_TRUE(EndedBySignal(first, SIGKILL));
    EXPECT_EQ(Start(data.path()).status, 0) << "the lock goes with the game";
}

// Values a tool or an older version may have stored. Each run pays a pending win, so the
// budget is read and written once.
TEST(CasinoSave, OddStoredValuesAreReadWholeAndNeverCrashTheStart) {
    // Each case begins with a pending win of 1, so a budget that is accepted comes out one higher:
    // '5000' becomes 5001, and one that starts again becomes 2001. The large values show that
    // nothing is cut to 32 bits: 1099511632776 is 2^40 + 5000 and would turn into 5000, and
    // 4294967996 is 2^32 + 700 and would turn into 700. Both must end at the ceiling of 2147483647
    // instead.
    const struct {
        const char* name;
        std::string sql;
        std::int64_t budget;  // after the start
        bool logged = true;
    } cases[] = {
        {"64-bit budget", "UPDATE prefs SET value = 1099511632776 WHERE key = 'Budget';",
         2147483647},
        // Play never stores a negative budget: it is damage, and starts again (see below).
        {"budget below 32 bits", "UPDATE prefs SET value = -2147483649 WHERE key = 'Budget';",
         2001},
        {"64-bit pending win",
         "UPDATE prefs SET value = 1000 WHERE key = 'Budget';"
         "UPDATE prefs SET value = 1099511627776 WHERE key = 'PendingWin';",
         2147483647},
        {"pending win past 32 bits",
         "UPDATE prefs SET value = 1000 WHERE key = 'Budget';"
         "UPDATE prefs SET value = 4294967996 WHERE key = 'PendingWin';",
         2147483647},
        {"budget as text", "UPDATE prefs SET value = '5000' WHERE key = 'Budget';", 5001, false},
        {"budget as a real", "UPDATE prefs SET value = 5000.5 WHERE key = 'Budget';", 5001},
        {"a table that allows NULL",
         "CREATE TABLE old AS SELECT * FROM prefs; DROP TABLE prefs;"
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
         "INSERT INTO prefs SELECT * FROM old; DROP TABLE old;"
         "INSERT INTO prefs VALUES (NULL, 'x'); UPDATE prefs SET value = NULL WHERE key = "
         "'TotalMoneyIn';",
         2001},
    };
    for (const auto& c : cases) {
        TempDir data("odd");
        ASSERT_EQ(Start(data.path()).status, 0);
        // The pending win of 1 goes in before the case's own statements, so a case that sets
        // PendingWin itself has the last word.
        RunSql(data.path() / "preferences.sqlite",
               "INSERT OR REPLACE INTO prefs VALUES ('PendingWin', 1);" + c.sql);
        const fs::path log = data.path() / "run.log";
        const Outcome run = Start(data.path(), {"--log", log.string()});
        EXPECT_TRUE(run.exited) << c.name << " crashed";
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        const auto profile = ReadProfile(data.path());
        EXPECT_EQ(Budget(profile), c.budget) << c.name;
        EXPECT_EQ(profile.at("Level"), "1") << c.name << ": the rest of the save is kept";
        const std::string logged = ReadText(log);
        // Compared both ways: a missing note fails, and so does a note about the text '5000', the
        // one value here that is taken without comment.
        EXPECT_EQ(logged.find("preferences: ") != std::string::npos, c.logged) << c.name;
    }
}

// Every row of a save as SQL text, for comparing two files value by value and type by type.
std::string Rows(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* all = nullptr;
        // quote() writes text in quotes, blobs as X'..' and numbers bare, so 5000 and '5000' come
        // out different. Sorting by key makes the result independent of how the rows lie in the
        // file.
        sqlite3_prepare_v2(db, "SELECT key || '=' || quote(value) FROM prefs ORDER BY key", -1,
                           &all, nullptr);
        while (sqlite3_step(all) == SQLITE_ROW)
            rows += reinterpret_cast<const char*>(sqlite3_column_text(all, 0)) + std::string("\n");
        sqlite3_finalize(all);
    }
    // The statement has to be finalized before this, as SQLite will not close a connection that
    // still has one open. A handle from a failed open needs closing as well, and the rows are then
    // empty.
    sqlite3_close(db);
    return rows;
}

// The order of the paths is whatever the folder gives, so callers count them or search them.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            kept.push_back(entry.path());
    }
    return kept;
}

// A budget that play never stores is not read as 0 without a word: the save is first copied
// aside as it is, the player is told, and the budget starts again from the first-run value.
TEST(CasinoSave, AnUnreadableBudgetIsCopiedAsideToldAndStartsAgain) {
    // The last field is how the start's message must show the value it found: text in quotes,
    // bytes that cannot be printed as \x escapes, a number as it stands, and the word "nothing"
    // for a missing row.
    const struct {
        const char* name;
        const char* sql;
        const char* found;
    } cases[] = {
        {"a text", "UPDATE prefs SET value = 'lots' WHERE key = 'Budget';", "\"lots\""},
        {"a blob", "UPDATE prefs SET value = x'00ff' WHERE key = 'Budget';", "\"\\x00\\xff\""},
        {"negative", "UPDATE prefs SET value = -50 WHERE key = 'Budget';", "-50"},
        {"missing", "DELETE FROM prefs WHERE key = 'Budget';", "nothing"},
    };
    for (const auto& c : cases) {
        TempDir data("budget");
        ASSERT_EQ(Start(data.path()).status, 0);
        const fs::path save = data.path() / "preferences.sqlite";
        RunSql(save, c.sql);
        // Taken after the damage and before the start, because the copy set aside has to match the
        // damaged save and not the mended one.
        const std::string before = Rows(save);

        const fs::path scene = data.path() / "scene.json";
        const Outcome run = Start(data.path(), {"--log", "off", "--print-scene", scene.string()});
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        const platform::ScreenDescription shown = scene_json::Read(scene);
        EXPECT_NE(shown.FindTextShowing("YOUR CREDITS"), nullptr) << c.name;
        // The line breaks belong to the text shown, so it must match to the letter.
        EXPECT_NE(shown.FindTextShowing("Your saved credits could not\nbe read: you start again\n"
                                        "with 2000. The old save is kept."),
                  nullptr)
            << c.name << ": the player is told on screen";
        // Position 0 again: the message has to open with the value found and then name the copy.
        EXPECT_EQ(run.err.rfind("casino: the save's Budget held " + std::string(c.found) +
                                    ", which is no budget; the save as it was is kept as ",
                                0),
                  0u)
            << run.err;
        EXPECT_NE(run.err.find(" and the budget starts again at 2000"), std::string::npos);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        const std::vector<fs::path> kept = SetAside(data.path());
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_NE(run.err.find(kept.front().string()), std::string::npos) << run.err;
        EXPECT_EQ(Rows(kept.front()), before) << c.name << ": the copy holds the save as it was";
        // The mask leaves only the read, write and execute bits, which must be exactly 0600: the
        // copy can be read and written by its owner and by nobody else.
        EXPECT_EQ(fs::status(kept.front()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Exactly 2000 here, since this test adds no pending win.
        EXPECT_EQ(Budget(ReadProfile(data.path())), 2000) << c.name;
        EXPECT_EQ(ReadProfile(data.path()).at("Level"), "1") << c.name;

        // Mended once: the next start finds a budget, and tells nothing.
        const Outcome again = Start(data.path(), {"--log", "off", "--print-scene", scene.string()});
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.err, "") << c.name;
        EXPECT_EQ(scene_json::Read(scene).FindTextShowing("YOUR CREDITS"), nullptr) << c.name;
        // Still one copy: a start that finds a good budget must not set the save aside again.
        EXPECT_EQ(SetAside(data.path()).size(), 1u) << c.name;
    }
}

// Damage that only a full check finds: two keys of the same length swapped in the file leave
// every page readable, but the rows out of their key's order, so a look-up by key misses and
// a write would add a second row. SQLite's quick check passes such a file.
TEST(CasinoSave, RowsOutOfTheirKeysOrderAreDamageFoundWhenTheSaveOpens) {
    TempDir data("out-of-order");
    ASSERT_EQ(Start(data.path()).status, 0);
    const fs::path save = data.path() / "preferences.sqlite";
    std::string bytes = ReadText(save);
    // "Budget" and "UserId" are both six bytes long, so swapping them moves nothing else in the
    // file and leaves every recorded length right.
    const std::size_t budget = bytes.find("Budget");
    const std::size_t user = bytes.find("UserId");
    ASSERT_NE(budget, std::string::npos);
    ASSERT_NE(user, std::string::npos);
    // A second hit would mean that the bytes swapped below might not be those of the row.
    ASSERT_EQ(bytes.find("Budget", budget + 1), std::string::npos) << "one row each";
    bytes.replace(budget, 6, "UserId");
    bytes.replace(user, 6, "Budget");
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the program opens it.
    std::ofstream(save, std::ios::binary | std::ios::trunc) << bytes;

    // Printing comes first because it only reports the damage. The start after it moves the
    // damaged save out of the way, and there would be nothing left to report.
    const Outcome printed = RunCasino({"--print-profile", "--data-dir", data.str()});
    EXPECT_EQ(printed.status, 1);
    EXPECT_NE(printed.err.find("it is damaged (the integrity check failed: row not in PRIMARY "
                               "KEY order for prefs)"),
              std::string::npos)
        << printed.err;
    EXPECT_EQ(printed.out, "");

    const Outcome run = Start(data.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("casino: the save was damaged; it is kept as "), std::string::npos)
        << run.err;
    const std::vector<fs::path> kept = SetAside(data.path());
    ASSERT_FALSE(kept.empty());
    // More than one file may be set aside, so the bytes are looked for among all of them and not
    // in the first.
    std::vector<std::string> keptBytes;
    for (const auto& file : kept)
        keptBytes.push_back(ReadText(file));
    EXPECT_NE(std::find(keptBytes.begin(), keptBytes.end(), bytes), keptBytes.end())
        << "the damaged file is kept as it was";
    // The damaged save is not mended in place: the game goes on with a new one, at the first
    // budget.
    EXPECT_EQ(ReadProfile(data.path()).at("Budget"), "2000");
}

TEST(CasinoSave, AnotherProgramsDatabaseIsSetAsideAndThePlayerIsTold) {
    TempDir data("foreign");
    const fs::path save = data.path() / "preferences.sqlite";
    // A sound SQLite file without the table that the game uses, so it is its contents and not
    // damage that must give it away.
    RunSql(save,
           "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
           "INSERT INTO users VALUES (1, 'ada');");
    const std::string original = ReadText(save);
    const Outcome run = Start(data.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("not a casino save"), std::string::npos) << run.err;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        // Files named with -wal and -shm are SQLite's companions to a database. Only the database
        // itself is compared with the original and counted.
        if (name.find(".damaged-") == std::string::npos || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos) {
            continue;
        }
        EXPECT_EQ(ReadText(entry.path()), original);
        ++kept;
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ReadProfile(data.path()).at("Budget"), "2000");
}

TEST(CasinoSave, PicturesAndProfilesThatCannotBeWrittenAreFailures) {
    TempDir data("writes");
    ASSERT_EQ(Start(data.path()).status, 0);

    // Linux's /dev/full opens like a file but fails each write as if the disk were full, so this
    // case needs no scratch disk.
    const Outcome devFull = Start(data.path(), {"--log", "off", "--screenshot", "/dev/full"});
    EXPECT_EQ(devFull.status, 1) << devFull.err;
    EXPECT_EQ(Lines(devFull.err), 1) << devFull.err;
    // The same device as standard output: a profile that could not be printed in full must not end
    // with status 0.
    const Outcome printed = RunCasino({"--print-profile", "--data-dir", data.str()}, "/dev/full");
    EXPECT_EQ(printed.status, 1);
    EXPECT_NE(printed.err.find("standard output"), std::string::npos) << printed.err;

    // A save cut short is named damaged, not printed.
    TempDir cut("cut");
    // A copy is cut, so that the good save is still there for the runs below.
    fs::copy_file(data.path() / "preferences.sqlite", cut.path() / "preferences.sqlite");
    // SQLite's page sizes are powers of two from 512 up, and 5000 is a multiple of none of them,
    // so the file ends in the middle of a page.
    fs::resize_file(cut.path() / "preferences.sqlite", 5000);
    const Outcome damaged = RunCasino({"--print-profile", "--data-dir", cut.str()});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
    EXPECT_EQ(damaged.out, "");

    // The scratch disk comes last on purpose: where it cannot be mounted the test is skipped from
    // here on, with the checks above already made.
    ScratchMount disk(64 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path shot = disk.path() / "shot.png";
    // Drawn larger than the other runs, so that the picture outgrows a disk of 64 KiB while it is
    // being written.
    const Outcome full = RunCasino(
        Plus({"--headless", "--window", "640x360", "--frames", "2", "--data-dir", data.str()},
             {"--log", "off", "--screenshot", shot.string()}));
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_FALSE(fs::exists(shot)) << "no half-written picture is left";

    // A folder that takes no files is found before the save is opened.
    disk.SetReadOnly(true);
    TempDir unplayed("unplayed");
    const Outcome readOnly =
        Start(unplayed.path(), {"--log", "off", "--screenshot", shot.string()});
    // Status 2, not the 1 of the failures above: the run is refused before it begins.
    EXPECT_EQ(readOnly.status, 2) << readOnly.err;
    EXPECT_NE(readOnly.err.find("read-only file system"), std::string::npos) << readOnly.err;
    // A new folder with no save shows it best: had the game been opened first, a save would be
    // here.
    EXPECT_TRUE(Snapshot(unplayed.path()).empty());
}

}  // namespace
}  // namespace casino_test
