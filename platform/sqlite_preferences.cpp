#include "platform/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/internal/save_lock.h"
#include "platform/log.h"
#include "platform/sqlite_check.h"
#include "platform/system_reason.h"

namespace platform {
namespace {

// Opening may wait for another program's short transaction; a write during play must not
// hold a frame (a failed write is retried on a later frame instead).
constexpr int kOpenWaitMs = 2000;
constexpr int kWriteWaitMs = 50;
// A full disk counts as having room again with this much free: a write that only reuses the
// pages a failed one took would succeed on a disk that is still full.
constexpr unsigned long long kRoomToResume = 256 * 1024;

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool HasRoom(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    struct statvfs disk {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &disk) != 0) return true;
    return static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >= kRoomToResume;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name beside the store that no file has yet: where a damaged save is kept.
std::string AsideName(const std::string& path) {
    std::error_code error;
    std::string target = path + ".damaged-" + Timestamp();
    for (int n = 2; std::filesystem::exists(target, error); ++n)
        target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    return target;
}

// Moves the store and its journal files aside; returns the new name of the store file.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string target = AsideName(path);
    fs::rename(path, target, error);
    if (error) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, error)) fs::rename(path + suffix, target + suffix, error);
    }
    return target;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why a healthy save cannot be written, in the words the player is shown.
std::string WriteReason(sqlite3* db, int code) {
    const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "disk full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "it is in use by another program";
        case SQLITE_READONLY:
            return system == EROFS ? SystemReason(system) : "the file is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied";
        case SQLITE_NOMEM:
            return "out of memory";
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            if (system != 0) return SystemReason(system);
            return (code & 0xff) == SQLITE_IOERR ? "I/O error" : "cannot open the file";
        default:
            return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
}

// One row of "SELECT time, game, stake, win, budget, outcome, replay, id".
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
    round.replay = text(6);
    round.number = sqlite3_column_int64(row, 7);
    return round;
}

// The first column, as a whole number, of what `sql` selects (fallback when it selects
// nothing); `code` says whether it could be read.
std::int64_t SelectNumber(sqlite3* db, const char* sql, std::int64_t fallback, int& code) {
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    std::int64_t value = fallback;
    if (code == SQLITE_OK) {
        code = sqlite3_step(select);
        if (code == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
        if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(select);
    return value;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path,
                                                           std::string* problem) {
    const auto refuse = [problem](const std::string& line) {
        if (problem != nullptr) {
            *problem = line;  // the caller reports it
        } else {
            Log("preferences: ", line);
        }
        return std::unique_ptr<SqlitePreferences>();
    };
    bool inUse = false;
    std::string reason;
    std::unique_ptr<SaveLock> lock = SaveLock::Acquire(path, inUse, reason);
    if (!lock) {
        if (inUse) return refuse("the save is in use by another running game (" + path + ")");
        return refuse("cannot write the save " + path + ": " + reason);
    }
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path));
    store->lock_ = std::move(lock);
    const auto giveUp = [&store, &refuse, &path](const std::string& why) {
        store->Close();
        store->RemoveCreatedFiles();
        store->lock_->Discard();
        return refuse("cannot write the save " + path + ": " + why);
    };

    const LoadResult loaded = store->Load(reason);
    if (loaded == LoadResult::Ok) return store;
    if (loaded == LoadResult::Failed) return giveUp(reason);

    store->Close();
    const bool foreign = loaded == LoadResult::Foreign;
    const std::string aside = MoveAside(path);
    if (aside.empty()) return giveUp(reason + ", and it cannot be moved aside");
    Log("preferences: ", path,
        foreign ? " is not a casino save (another program's database: "
                : " is damaged or unreadable (",
        reason, "); kept as ", aside, ", starting a fresh profile");
    store->values_.clear();
    store->setAside_ = aside;
    store->setAsideReason_ = foreign ? "another program's database" : "damaged";
    if (store->Load(reason) == LoadResult::Ok) return store;
    return giveUp(reason);
}

SqlitePreferences::SqlitePreferences(std::string path) : path_(std::move(path)) {}

SqlitePreferences::~SqlitePreferences() {
    Close();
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

void SqlitePreferences::RemoveCreatedFiles() {
    std::error_code ignored;
    if (createdFile_) std::filesystem::remove(path_, ignored);
    // The journal files a failed open made are empty or half made: SQLite would remove them
    // itself after a clean close.
    if (createdFile_ || !hadWal_) std::filesystem::remove(path_ + "-wal", ignored);
    if (createdFile_ || !hadShm_) std::filesystem::remove(path_ + "-shm", ignored);
    createdFile_ = false;
}

SqlitePreferences::LoadResult SqlitePreferences::Failure(int code, std::string& reason) const {
    if (IsDamage(code)) {
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return LoadResult::Damaged;
    }
    reason = WriteReason(db_, code);
    return LoadResult::Failed;
}

SqlitePreferences::LoadResult SqlitePreferences::Load(std::string& reason) {
    // Created owner-only before SQLite sees it; the WAL and shared-memory files copy the mode.
    // An existing file must open for writing, or it is a read-only or forbidden save.
    std::error_code ignored;
    hadWal_ = std::filesystem::exists(path_ + "-wal", ignored);
    hadShm_ = std::filesystem::exists(path_ + "-shm", ignored);
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        createdFile_ = true;
    } else if (errno == EEXIST) {
        fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) {
        reason = SystemReason(errno);
        return LoadResult::Failed;
    }
    ::close(fd);

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, reason);
    sqlite3_extended_result_codes(db_, 1);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return LoadResult::Failed;
    }
    sqlite3_busy_timeout(db_, kOpenWaitMs);

    // Looked at before anything is written, so another program's file stays as it was.
    sqlite3_stmt* tables = nullptr;
    rc = sqlite3_prepare_v2(db_,
                            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                            "LIKE 'sqlite\\_%' ESCAPE '\\'",
                            -1, &tables, nullptr);
    std::set<std::string> names;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(tables)) != SQLITE_ROW) break;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        if (name != nullptr) names.insert(name);
    }
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE) return Failure(rc, reason);
    if (!names.empty()) {
        sqlite3_stmt* columns = nullptr;
        std::set<std::string> found;
        if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &columns,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(columns) == SQLITE_ROW) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
                if (name != nullptr) found.insert(name);
            }
        }
        sqlite3_finalize(columns);
        if (found.count("key") == 0 || found.count("value") == 0) {
            reason = "no prefs table with key and value";
            return LoadResult::Foreign;
        }
        // A prefs table made by hand without a unique key cannot be written by key.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db_, kUpsert, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if ((rc & 0xff) == SQLITE_ERROR) {
            reason = "its prefs table has no unique key";
            return LoadResult::Foreign;
        }
    }

    const SqliteCheck check = CheckSqliteFile(db_);
    if (!check.ran()) return Failure(check.code, reason);
    if (!check.healthy()) {
        reason = "integrity check failed: " + check.problem;
        return LoadResult::Damaged;
    }

    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
        "ROWID;"
        // The round history beside the profile; a save without it gains it on first open.
        "CREATE TABLE IF NOT EXISTS history (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, "
        "game TEXT NOT NULL, stake INTEGER NOT NULL, win INTEGER NOT NULL, budget INTEGER NOT "
        "NULL, outcome TEXT NOT NULL, replay TEXT NOT NULL DEFAULT '');";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, reason);
    rc = Migrate();
    if (rc != SQLITE_OK) return Failure(rc, reason);
    const LoadResult rows = ReadRows(reason);
    if (rows != LoadResult::Ok) return rows;
    const LoadResult rounds = ReadRounds(reason);
    if (rounds != LoadResult::Ok) return rounds;
    rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO history(time, game, stake, win, budget, outcome, "
                                "replay) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                                -1, &appendRound_, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db_, "DELETE FROM history WHERE id <= ?1", -1, &trimRounds_,
                                nullptr);
    }
    if (rc != SQLITE_OK) return Failure(rc, reason);
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    createdFile_ = false;  // a usable save now: never removed
    return LoadResult::Ok;
}

int SqlitePreferences::Migrate() {
    int rc = SQLITE_OK;
    const std::int64_t version = SelectNumber(db_, "PRAGMA user_version", 0, rc);
    if (rc != SQLITE_OK || version >= kSchemaVersion) return rc;
    // A save of an earlier version gains the new columns in one transaction: a crash or a
    // full disk leaves it as it was, and the game that wrote it can still read and write it
    // (it names its columns, and the new ones have defaults).
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    const bool hasReplay =
        SelectNumber(db_, "SELECT COUNT(*) FROM pragma_table_info('history') WHERE name = 'replay'",
                     0, rc) > 0;
    if (rc == SQLITE_OK && !hasReplay) {
        rc = sqlite3_exec(db_, "ALTER TABLE history ADD COLUMN replay TEXT NOT NULL DEFAULT ''",
                          nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        const std::string mark = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
        rc = sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !hasReplay) {
        Log("preferences: ", path_, " now keeps what replays each round (schema version ",
            kSchemaVersion, ")");
    }
    return rc;
}

SqlitePreferences::LoadResult SqlitePreferences::ReadRows(std::string& reason) {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr);
    int missing = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(all)) != SQLITE_ROW) break;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const int type = sqlite3_column_type(all, 1);
        if (keyText == nullptr || type == SQLITE_NULL) {
            ++missing;  // a table made by hand may allow NULL: such a row holds nothing
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        if (type == SQLITE_INTEGER) {
            values_[key] = StoredInt(key, sqlite3_column_int64(all, 1));
            continue;
        }
        // Texts stay texts; a real or a blob is kept as its text form, and an integer read of
        // anything that is not a whole number is reported as damage then (GetInt).
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        std::string value(text != nullptr ? text : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
        if (type == SQLITE_FLOAT) {
            Log("preferences: ", key, " in ", path_, " holds a real number (", value,
                "), not an integer or a text; read as its text");
        } else if (type == SQLITE_BLOB) {
            Log("preferences: ", key, " in ", path_, " holds a blob of ", value.size(),
                " bytes, not an integer or a text; read as its bytes");
        }
        values_[key] = std::move(value);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return Failure(rc, reason);
    if (missing > 0) {
        Log("preferences: ", missing, " entries of ", path_,
            " have no key or no value (NULL); read as missing");
    }
    return LoadResult::Ok;
}

SqlitePreferences::LoadResult SqlitePreferences::ReadRounds(std::string& reason) {
    sqlite3_stmt* newest = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "SELECT time, game, stake, win, budget, outcome, replay, id FROM "
                                "(SELECT * FROM history ORDER BY id DESC LIMIT ?1) ORDER BY id",
                                -1, &newest, nullptr);
    if (rc == SQLITE_OK) sqlite3_bind_int64(newest, 1, static_cast<sqlite3_int64>(kKeptRounds));
    rounds_.clear();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(newest)) != SQLITE_ROW) break;
        rounds_.push_back(ReadRound(newest));
        lastNumber_ = rounds_.back().number;
    }
    sqlite3_finalize(newest);
    if (rc != SQLITE_DONE) return Failure(rc, reason);
    return LoadResult::Ok;
}

std::string SqlitePreferences::KeepCopy(std::string& problem) {
    std::string target = AsideName(path_);
    // Made owner-only first, as the save is: VACUUM INTO fills an empty file.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = SystemReason(errno);
        return {};
    }
    ::close(fd);
    sqlite3_stmt* copy = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &copy, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(copy, 1, target.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(copy);
    }
    sqlite3_finalize(copy);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        problem = WriteReason(db_, rc);
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        return {};
    }
    return target;
}

void SqlitePreferences::AppendRound(const RoundRecord& round) {
    if (!writeError_.empty()) return;  // like every write while the save takes none
    sqlite3_bind_int64(appendRound_, 1, round.time);
    sqlite3_bind_text(appendRound_, 2, round.game.data(), static_cast<int>(round.game.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(appendRound_, 3, round.stake);
    sqlite3_bind_int64(appendRound_, 4, round.win);
    sqlite3_bind_int64(appendRound_, 5, round.budgetAfter);
    sqlite3_bind_text(appendRound_, 6, round.outcome.data(), static_cast<int>(round.outcome.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(appendRound_, 7, round.replay.data(), static_cast<int>(round.replay.size()),
                      SQLITE_TRANSIENT);
    const bool inTransaction = transactionDepth_ > 0;
    if (!Step(appendRound_, "a round of the history")) return;
    // Row ids only grow, so everything more than the kept count below the new one goes.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
    sqlite3_bind_int64(trimRounds_, 1, id - static_cast<sqlite3_int64>(kKeptRounds));
    if (!Step(trimRounds_, "the history's oldest rounds")) return;
    RoundRecord numbered = round;
    numbered.number = id;  // the row's id is the round's number
    if (inTransaction) {
        roundsToLand_.push_back(std::move(numbered));
    } else {
        MemoryPreferences::AppendRound(numbered);
    }
}

void SqlitePreferences::Remember(std::string_view key) {
    if (undo_.find(key) != undo_.end()) return;
    const auto it = values_.find(key);
    std::optional<PreferenceValue> before;
    if (it != values_.end()) before = it->second;
    undo_.emplace(std::string(key), std::move(before));
}

void SqlitePreferences::Fail(int code, std::string_view what) {
    const std::string reason = WriteReason(db_, code);
    const std::string detail = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [key, before] : undo_) {
        if (before) {
            values_.insert_or_assign(key, *before);
        } else {
            values_.erase(key);
        }
    }
    undo_.clear();
    roundsToLand_.clear();  // rolled back with the rest of the transaction
    writeError_ = reason;
    // Logged once: nothing more is tried until RetryWrites, so a full disk does not repeat it.
    Log("preferences: cannot write ", what, " to ", path_, ": ", reason, " (", detail,
        "); kept the last saved state, and no new round starts until writes land again");
}

bool SqlitePreferences::Step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) Fail(rc, what);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE && transactionDepth_ == 0) {
        undo_.clear();
        Written();
    }
    return rc == SQLITE_DONE;
}

void SqlitePreferences::Written() {
    if (transactionDepth_ == 0 && afterWrite_) afterWrite_();
}

bool SqlitePreferences::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc, sql);
    return rc == SQLITE_OK;
}

void SqlitePreferences::Upsert(std::string_view key, const PreferenceValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    Step(upsert_, key);
}

void SqlitePreferences::SetInt(std::string_view key, std::int32_t value) {
    if (!writeError_.empty()) return;  // the last saved state stays what the game shows
    Remember(key);
    MemoryPreferences::SetInt(key, value);
    Upsert(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    if (!writeError_.empty()) return;
    Remember(key);
    MemoryPreferences::SetString(key, value);
    Upsert(key, std::string(value));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    if (!writeError_.empty()) return;
    Remember(key);
    MemoryPreferences::DeleteKey(key);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Step(erase_, key);
}

void SqlitePreferences::BeginTransaction() {
    if (transactionDepth_++ == 0 && writeError_.empty()) Exec("BEGIN IMMEDIATE");
}

void SqlitePreferences::CommitTransaction() {
    if (transactionDepth_ == 0 || --transactionDepth_ > 0) return;
    if (writeError_.empty() && Exec("COMMIT")) {
        for (const RoundRecord& round : roundsToLand_)
            MemoryPreferences::AppendRound(round);
        Written();
    }
    roundsToLand_.clear();
    undo_.clear();
}

bool SqlitePreferences::RetryWrites() {
    if (writeError_.empty()) return true;
    if (transactionDepth_ > 0 || db_ == nullptr) return false;
    if (writeError_ == "disk full" && !HasRoom(path_)) return false;
    // One real write of a stored row fails the way a round's write would.
    const int rc = sqlite3_exec(db_,
                                "BEGIN IMMEDIATE;"
                                "UPDATE prefs SET value = value WHERE key = "
                                "(SELECT key FROM prefs LIMIT 1);"
                                "COMMIT;",
                                nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        writeError_ = WriteReason(db_, rc);
        return false;
    }
    Log("preferences: ", path_, " takes writes again");
    writeError_.clear();
    return true;
}

}  // namespace platform
