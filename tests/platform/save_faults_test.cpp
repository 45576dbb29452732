// The save against faults other than a kill: a full disk, a read-only folder or file, a
// second game, another program's lock, odd stored values and another program's database.
// Every case runs on a real file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sqlite_preferences.h"
#include "support/raw_save.h"
#include "support/scratch_mount.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSmallDisk = 512 * 1024;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool AnySetAside(const fs::path& dir) {
    for (const auto& name : Names(dir)) {
        if (name.find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

// A closed save holding a short profile.
void MakeSave(const fs::path& file) {
    auto store = platform::SqlitePreferences::Open(file.string());
    ASSERT_TRUE(store);
    platform::PreferencesTransaction round(*store);
    store->SetInt("Budget", 1234);
    store->SetString("Name", "Zorbalin");
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LogSink::ToFunction([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override { platform::LogSink::Off(); }
    int LinesWith(std::string_view part) const {
        int count = 0;
        for (const auto& line : logged)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    std::vector<std::string> logged;
};

// A healthy save that cannot be written is left exactly as it was, and the reason is one
// line; nothing is set aside and a fresh folder keeps no empty file.
TEST_F(SaveFaults, AHealthySaveThatCannotBeWrittenIsLeftAsItIs) {
    ScratchMount disk(kSmallDisk);
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path save = disk.path() / "save" / "prefs.sqlite";
    fs::create_directories(save.parent_path());
    MakeSave(save);
    const std::string before = Bytes(save);
    const fs::path fresh = disk.path() / "fresh";
    fs::create_directories(fresh);

    const struct {
        const char* name;
        void (*fault)(ScratchMount&, const fs::path& save);
        void (*undo)(ScratchMount&);
        const char* reason;
    } cases[] = {
        {"full disk", [](ScratchMount& m, const fs::path&) { m.Fill(); },
         [](ScratchMount& m) { m.Unfill(); }, "disk full"},
        {"read-only folder", [](ScratchMount& m, const fs::path&) { m.SetReadOnly(true); },
         [](ScratchMount& m) { m.SetReadOnly(false); }, "read-only file system"},
        {"read-only file", [](ScratchMount& m, const fs::path& s) { m.MakeFileReadOnly(s); },
         [](ScratchMount&) {}, "read-only"},
    };
    for (const auto& c : cases) {
        c.fault(disk, save);
        std::string problem;
        EXPECT_EQ(platform::SqlitePreferences::Open(save.string(), &problem), nullptr) << c.name;
        EXPECT_EQ(problem.rfind("cannot write the save " + save.string() + ": ", 0), 0u)
            << c.name << ": " << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(Bytes(save), before) << c.name;
        EXPECT_FALSE(AnySetAside(save.parent_path())) << c.name;
        if (std::string(c.name) != "read-only file") {
            // A first start in an empty folder on the same disk leaves the folder empty.
            EXPECT_EQ(platform::SqlitePreferences::Open((fresh / "prefs.sqlite").string()), nullptr)
                << c.name;
            EXPECT_TRUE(Names(fresh).empty()) << c.name << ": " << Names(fresh).size();
        }
        c.undo(disk);
    }
    const fs::path copy = disk.path() / "copy.sqlite";
    fs::copy_file(save, copy);  // the bind of the read-only case stays on `save`
    auto reopened = platform::SqlitePreferences::Open(copy.string());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Budget"), 1234);
}

// Mid-session, a transaction that cannot be committed is undone in memory too; nothing more
// is written until writes land again, and the file keeps the last committed state.
TEST_F(SaveFaults, AWriteOnAFullDiskIsUndoneAndRetriedLater) {
    ScratchMount disk(kSmallDisk);
    SKIP_UNLESS_MOUNTED(disk);
    const std::string path = (disk.path() / "prefs.sqlite").string();
    auto store = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("Budget", 2000);
    disk.Fill();
    {
        platform::PreferencesTransaction round(*store);
        store->SetInt("Budget", 1950);
        store->SetInt("PendingWin", 300);
        store->SetString("LevelUp", "True");
        store->AppendRound({1'800'000'000, "slot", 50, 300, 2250, "bell x5"});
    }
    EXPECT_EQ(store->WriteError(), "disk full");
    EXPECT_EQ(store->GetInt("Budget"), 2000);
    EXPECT_TRUE(store->LastRounds(10).empty()) << "the round goes with its credit";
    EXPECT_FALSE(store->HasKey("PendingWin"));
    EXPECT_FALSE(store->HasKey("LevelUp"));
    store->SetInt("Budget", 1);  // dropped: the game keeps showing the saved state
    EXPECT_EQ(store->GetInt("Budget"), 2000);
    EXPECT_EQ(LinesWith("cannot write"), 1);
    EXPECT_FALSE(store->RetryWrites());

    disk.Unfill();
    EXPECT_TRUE(store->RetryWrites());
    EXPECT_EQ(store->WriteError(), "");
    store->SetInt("Budget", 1900);
    store.reset();
    auto reopened = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Budget"), 1900);
    EXPECT_FALSE(reopened->HasKey("PendingWin"));
}

// Another program's write lock: the write gives up at once instead of holding the frame, is
// undone, and lands once the lock is gone.
TEST_F(SaveFaults, AnOutsideWriteLockFailsTheWriteUntilItIsGone) {
    const fs::path dir = fs::temp_directory_path() / ("casino-lock-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    auto store = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(store);
    store->SetInt("Budget", 2000);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        platform::PreferencesTransaction round(*store);
        store->SetInt("Budget", 1950);
        store->AppendRound({1'800'000'000, "slot", 50, 0, 1950, "no win"});
    }
    EXPECT_EQ(store->WriteError(), "it is in use by another program");
    EXPECT_EQ(store->GetInt("Budget"), 2000);
    EXPECT_TRUE(store->LastRounds(10).empty());
    EXPECT_FALSE(store->RetryWrites());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(store->RetryWrites());
    store->SetInt("Budget", 1950);
    store.reset();
    EXPECT_EQ(platform::SqlitePreferences::Open(path)->GetInt("Budget"), 1950);
    fs::remove_all(dir);
}

// One game per save: a second open while the first is held changes nothing and says so.
TEST_F(SaveFaults, ASecondGameOnTheSameSaveIsRefused) {
    const fs::path dir =
        fs::temp_directory_path() / ("casino-second-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    auto first = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(first);
    first->SetInt("Budget", 1500);
    const std::string before = Bytes(path);
    std::string problem;
    EXPECT_EQ(platform::SqlitePreferences::Open(path, &problem), nullptr);
    EXPECT_EQ(problem, "the save is in use by another running game (" + path + ")");
    EXPECT_EQ(Bytes(path), before);
    first->SetInt("Budget", 1400);  // the first game plays on
    first.reset();
    auto next = platform::SqlitePreferences::Open(path);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetInt("Budget"), 1400);
    next.reset();
    fs::remove_all(dir);
}

// Values another tool may have stored: NULLs are missing, integers keep 64 bits and saturate
// into 32, a whole number written as text is that number, anything else is a damaged value;
// each is logged once and the rest of the save is kept.
TEST_F(SaveFaults, OddStoredValuesAreReadSoundlyAndLoggedOnce) {
    const fs::path dir = fs::temp_directory_path() / ("casino-odd-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    RunSql(file,
           // Made by hand: a text primary key of a rowid table and the value both allow NULL.
           "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
           "INSERT INTO prefs VALUES (NULL, 5), ('Nothing', NULL), ('Name', 'Zorbalin'),"
           "('Huge', 1099511632776), ('Low', -2147483649), ('Wide', 4294967996),"
           "('Text', '5000'), ('Minus', '-70'), ('HugeText', '99999999999999999999'),"
           "('Real', 5000.5), ('Blob', x'00ff'), ('Words', 'lots');");
    auto store = platform::SqlitePreferences::Open(file.string());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->SetAsidePath(), "");
    const struct {
        const char* key;
        std::int32_t value;
    } reads[] = {
        {"Huge", std::numeric_limits<std::int32_t>::max()},
        {"Low", std::numeric_limits<std::int32_t>::min()},
        {"Wide", std::numeric_limits<std::int32_t>::max()},
        {"Text", 5000},
        {"Minus", -70},
        {"HugeText", std::numeric_limits<std::int32_t>::max()},
        {"Real", -1},
        {"Blob", -1},
        {"Words", -1},
        {"Nothing", -1},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& r : reads)
            EXPECT_EQ(store->GetInt(r.key, -1), r.value) << r.key;
    }
    EXPECT_EQ(store->GetString("Name"), "Zorbalin");
    EXPECT_FALSE(store->HasKey("Nothing"));
    EXPECT_EQ(LinesWith("no key or no value"), 1);
    for (const char* key : {"Huge", "Low", "Wide", "HugeText"})
        EXPECT_EQ(LinesWith(std::string(key) + " holds"), 1) << key;
    for (const char* key : {"Real", "Blob", "Words"}) {
        // A real or a blob is named at load, and again as damage when read as a number.
        EXPECT_EQ(LinesWith("preferences: " + std::string(key) + " "),
                  key == std::string("Words") ? 1 : 2)
            << key;
    }
    EXPECT_EQ(LinesWith("damaged value"), 3);
    store->SetInt("Text", 5001);  // a table that allows NULL still takes writes
    store.reset();
    EXPECT_EQ(platform::SqlitePreferences::Open(file.string())->GetInt("Text"), 5001);
    fs::remove_all(dir);
}

// A database of another program is not adopted: it is set aside whole and a fresh save
// starts; a save of ours with tables of a later version is kept.
TEST_F(SaveFaults, AnotherProgramsDatabaseIsSetAsideNotAdopted) {
    const fs::path dir =
        fs::temp_directory_path() / ("casino-foreign-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const char* foreign[] = {
        "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, "
        "'ada');",
        // Our table's name and columns, but no key to write by.
        "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('Budget', 5);",
    };
    for (const char* sql : foreign) {
        const fs::path file = dir / "prefs.sqlite";
        RunSql(file, sql);
        const std::string original = Bytes(file);
        auto store = platform::SqlitePreferences::Open(file.string());
        ASSERT_TRUE(store) << sql;
        EXPECT_EQ(store->SetAsideReason(), "another program's database") << sql;
        ASSERT_NE(store->SetAsidePath(), "");
        EXPECT_EQ(Bytes(store->SetAsidePath()), original) << sql << ": changed before set aside";
        EXPECT_TRUE(store->Keys().empty());
        store.reset();
        fs::remove(file);
    }
    EXPECT_EQ(LinesWith("is not a casino save"), 2);

    const fs::path ours = dir / "later.sqlite";
    MakeSave(ours);
    RunSql(ours, "CREATE TABLE rounds_of_a_later_version (x);");
    auto later = platform::SqlitePreferences::Open(ours.string());
    ASSERT_TRUE(later);
    EXPECT_EQ(later->SetAsidePath(), "");
    EXPECT_EQ(later->GetInt("Budget"), 1234);
    later.reset();
    fs::remove_all(dir);
}

}  // namespace
