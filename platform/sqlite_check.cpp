/*
 * Runs SQLite's integrity check on an open database and reduces its first row to a result code and
 * a problem text.
 */
#include "platform/sqlite_check.h"

#include <sqlite3.h>

namespace platform {

bool SqliteCheck::ran() const {
    return code == SQLITE_ROW;
}

SqliteCheck CheckSqliteFile(sqlite3* db) {
    SqliteCheck check;
    sqlite3_stmt* statement = nullptr;
    // One problem is enough to tell: the file is damaged.
    check.code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (check.code == SQLITE_OK) check.code = sqlite3_step(statement);
    if (check.code == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const std::string text = verdict != nullptr ? verdict : "no verdict";
        if (text != "ok") check.problem = text;
    }
    // Ends the life of the verdict's pointer, hence the copy above; after a failed prepare the
    // statement is null and this does nothing.
    sqlite3_finalize(statement);
    return check;
}

}  // namespace platform
