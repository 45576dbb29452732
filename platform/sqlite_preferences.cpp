#include "platform/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

// Creates the file with owner-only permissions before SQLite sees it; the WAL and shared
// memory files that SQLite adds copy these permissions.
bool CreateOwnerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the store and its journal files aside; returns the new name of the store file.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string target = path + ".damaged-" + Timestamp();
    for (int n = 2; fs::exists(target); ++n)
        target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix)) fs::rename(path + suffix, target + suffix, error);
    }
    return target;
}

// One row of "SELECT time, game, stake, win, budget, outcome".
RoundRecord ReadRound(sqlite3_stmt* row) {
    const auto text = [row](int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return std::string(value != nullptr ? value : "");
    };
    RoundRecord round;
    round.time = sqlite3_column_int64(row, 0);
    round.game = text(1);
    round.stake = sqlite3_column_int64(row, 2);
    round.win = sqlite3_column_int64(row, 3);
    round.budgetAfter = static_cast<std::int32_t>(sqlite3_column_int64(row, 4));
    round.outcome = text(5);
    return round;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path) {
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path));
    std::string error;
    if (store->Load(error)) return store;
    if (store->Busy()) {
        // Locked by another running game: the file is fine, so it must not be moved aside.
        Log("preferences: ", path, " is in use by another process (", error, "); not opened");
        return nullptr;
    }

    store->Close();
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
        Log("preferences: cannot read ", path, " (", error,
            ") and cannot move it aside; not saving");
        return nullptr;
    }
    Log("preferences: ", path, " is damaged or unreadable (", error, "); kept as ", aside,
        ", starting a fresh profile");
    store->values_.clear();
    store->setAside_ = aside;
    if (store->Load(error)) return store;
    store->Close();
    Log("preferences: cannot create ", path, " (", error, "); not saving");
    return nullptr;
}

SqlitePreferences::~SqlitePreferences() {
    Close();
}

bool SqlitePreferences::Busy() const {
    if (db_ == nullptr) return false;
    const int code = sqlite3_errcode(db_) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void SqlitePreferences::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(appendRound_);
    sqlite3_finalize(trimRounds_);
    upsert_ = erase_ = appendRound_ = trimRounds_ = nullptr;
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePreferences::Load(std::string& error) {
    if (!CreateOwnerOnly(path_)) {
        error = "cannot create the file";
        return false;
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
        "ROWID;"
        // The round history beside the profile; a save without it gains it on first open.
        "CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, "
        "game TEXT NOT NULL, stake INTEGER NOT NULL, win INTEGER NOT NULL, budget INTEGER NOT "
        "NULL, outcome TEXT NOT NULL);";
    char* message = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    sqlite3_stmt* check = nullptr;
    bool healthy =
        sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        error = "integrity check failed";
        return false;
    }

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            values_[key] = static_cast<std::int32_t>(sqlite3_column_int(all, 1));
        } else {
            values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)));
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (!LoadRounds(error)) return false;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT INTO history(time, game, stake, win, budget, outcome) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                           -1, &appendRound_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM history WHERE id <= ?1", -1, &trimRounds_, nullptr) !=
            SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqlitePreferences::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK && !writeFailed_) {
        writeFailed_ = true;
        Log("preferences: ", sql, " failed on ", path_, ": ", message != nullptr ? message : "?");
    }
    sqlite3_free(message);
}

void SqlitePreferences::Upsert(std::string_view key, const PreferenceValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE && !writeFailed_) {
        // Logged once: a full disk would otherwise repeat this line on every write.
        writeFailed_ = true;
        Log("preferences: cannot write ", key, " to ", path_, ": ", sqlite3_errmsg(db_));
    }
}

void SqlitePreferences::SetInt(std::string_view key, std::int32_t value) {
    MemoryPreferences::SetInt(key, value);
    Upsert(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    MemoryPreferences::SetString(key, value);
    Upsert(key, std::string(value));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    MemoryPreferences::DeleteKey(key);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(erase_);
    sqlite3_reset(erase_);
}

bool SqlitePreferences::LoadRounds(std::string& error) {
    sqlite3_stmt* newest = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT time, game, stake, win, budget, outcome FROM (SELECT * FROM "
                           "history ORDER BY id DESC LIMIT ?1) ORDER BY id",
                           -1, &newest, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_bind_int64(newest, 1, static_cast<sqlite3_int64>(kKeptRounds));
    rounds_.clear();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(newest)) == SQLITE_ROW) {
        rounds_.push_back(ReadRound(newest));
    }
    sqlite3_finalize(newest);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqlitePreferences::AppendRound(const RoundRecord& round) {
    MemoryPreferences::AppendRound(round);
    sqlite3_bind_int64(appendRound_, 1, round.time);
    sqlite3_bind_text(appendRound_, 2, round.game.data(), static_cast<int>(round.game.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(appendRound_, 3, round.stake);
    sqlite3_bind_int64(appendRound_, 4, round.win);
    sqlite3_bind_int64(appendRound_, 5, round.budgetAfter);
    sqlite3_bind_text(appendRound_, 6, round.outcome.data(), static_cast<int>(round.outcome.size()),
                      SQLITE_TRANSIENT);
    int rc = sqlite3_step(appendRound_);
    sqlite3_reset(appendRound_);
    if (rc == SQLITE_DONE) {
        // Row ids only grow, so everything more than the kept count below the new one goes.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        sqlite3_bind_int64(trimRounds_, 1, id - static_cast<sqlite3_int64>(kKeptRounds));
        rc = sqlite3_step(trimRounds_);
        sqlite3_reset(trimRounds_);
    }
    if (rc != SQLITE_DONE && !writeFailed_) {
        writeFailed_ = true;
        Log("preferences: cannot write a round to the history of ", path_, ": ",
            sqlite3_errmsg(db_));
    }
}

void SqlitePreferences::BeginTransaction() {
    if (transactionDepth_++ == 0) Exec("BEGIN IMMEDIATE");
}

void SqlitePreferences::CommitTransaction() {
    if (transactionDepth_ > 0 && --transactionDepth_ == 0) Exec("COMMIT");
}

}  // namespace platform
