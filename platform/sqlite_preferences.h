// Preferences in an SQLite file (WAL journal, synchronous=NORMAL): a write that returned
// survives a kill of the process. Values are cached in memory; this store is the only writer.
// The round history is a second table of the same file, so a round lands with its credit.
// A damaged or unreadable file is moved aside under a timestamped name, never reset in place.
#pragma once

#include <memory>
#include <string>

#include "platform/memory_preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferences final : public MemoryPreferences {
public:
    // Opens (or creates, readable by its owner only) the store at `path`. Returns null only
    // when no store can be made there at all; the reason is logged.
    static std::unique_ptr<SqlitePreferences> Open(const std::string& path);
    ~SqlitePreferences() override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    // Adds a row to the save's history table and drops the rows past the kept count.
    void AppendRound(const RoundRecord& round) override;

    const std::string& Path() const { return path_; }
    // Where a damaged file was moved at open, or "" if it opened cleanly.
    const std::string& SetAsidePath() const { return setAside_; }

private:
    explicit SqlitePreferences(std::string path) : path_(std::move(path)) {}
    bool Load(std::string& error);
    bool LoadRounds(std::string& error);
    bool Busy() const;  // the last failure was another connection's lock
    void Close();
    void Exec(const char* sql);
    void Upsert(std::string_view key, const PreferenceValue& value);

    std::string path_;
    std::string setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* appendRound_ = nullptr;
    sqlite3_stmt* trimRounds_ = nullptr;
    int transactionDepth_ = 0;
    bool writeFailed_ = false;
};

}  // namespace platform
