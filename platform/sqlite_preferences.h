// Preferences in an SQLite file (WAL journal, synchronous=NORMAL): a write that returned
// survives a kill of the process. Values are cached in memory; this store is the only writer,
// held so by a lock for the whole session.
// A damaged file, or another program's database, is moved aside under a timestamped name,
// never reset in place. A save that is healthy but cannot be written (full disk, read-only,
// I/O or permission error, another running game) is left exactly as it is.
// A write that fails is undone in memory too, so the game always shows the last saved state;
// from then on nothing is written until RetryWrites finds that writes land again.
// The round history is a second table of the same file, so a round lands with its credit.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/memory_preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SaveLock;

class SqlitePreferences final : public MemoryPreferences {
public:
    // Opens (or creates, readable by its owner only) the store at `path`. Returns null when the
    // save cannot be used, with one line saying why, such as "cannot write the save PATH: disk
    // full", in `problem` (if given; else the line is logged).
    static std::unique_ptr<SqlitePreferences> Open(const std::string& path,
                                                   std::string* problem = nullptr);
    // The layout of the save this code writes (PRAGMA user_version): 1 since the history
    // keeps what replays each round (its column "replay"); a save without it is 0.
    static constexpr int kSchemaVersion = 1;
    ~SqlitePreferences() override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    // Adds a row to the save's history table and drops the rows past the kept count; the
    // round joins the kept rounds in memory when its transaction lands.
    void AppendRound(const RoundRecord& round) override;
    std::string WriteError() const override { return writeError_; }

    // After a failed write, tries once whether the save takes writes again (waiting at most
    // a few milliseconds for a lock). True when writes land; outside a transaction only.
    bool RetryWrites();

    // Called once a write has landed in the file: after a write outside a transaction, and
    // after the outermost commit (where a page copies its in-memory save to lasting storage).
    void SetAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }

    const std::string& Path() const { return path_; }
    // Where a damaged file was moved at open, or "" if it opened cleanly.
    const std::string& SetAsidePath() const { return setAside_; }
    // Why it was moved: "damaged" or "another program's database".
    const std::string& SetAsideReason() const { return setAsideReason_; }
    // Copies the save as it is now, whole, beside it under the name a damaged save is kept by,
    // before a damaged value in it is replaced. Returns the copy's path, or "" with the reason
    // in `problem`. Outside a transaction only.
    std::string KeepCopy(std::string& problem);

private:
    enum class LoadResult { Ok, Damaged, Foreign, Failed };

    explicit SqlitePreferences(std::string path);
    LoadResult Load(std::string& reason);
    // Brings a save of an earlier layout up to kSchemaVersion; an SQLite result code.
    int Migrate();
    LoadResult ReadRows(std::string& reason);
    LoadResult ReadRounds(std::string& reason);
    LoadResult Failure(int code, std::string& reason) const;
    void Close();
    void RemoveCreatedFiles();
    // Keeps the value `key` has before its first change in the running write, to undo it.
    void Remember(std::string_view key);
    bool Step(sqlite3_stmt* statement, std::string_view what);
    bool Exec(const char* sql);
    void Fail(int code, std::string_view what);
    void Upsert(std::string_view key, const PreferenceValue& value);
    void Written();  // a write outside a transaction, or a commit, has landed

    std::string path_;
    std::unique_ptr<SaveLock> lock_;
    std::string setAside_;
    std::string setAsideReason_;
    bool createdFile_ = false;  // this open made the file, so a failed open removes it
    bool hadWal_ = false;       // the journal files were there before this open
    bool hadShm_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* appendRound_ = nullptr;
    sqlite3_stmt* trimRounds_ = nullptr;
    int transactionDepth_ = 0;
    std::string writeError_;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> undo_;
    std::vector<RoundRecord> roundsToLand_;  // appended in the running transaction
    std::function<void()> afterWrite_;
};

}  // namespace platform
