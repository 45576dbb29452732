// The check a save gets before anything in it is trusted. PRAGMA integrity_check, not
// quick_check: SQLite's quick check does not look at the order of a table's rows, so a file
// whose rows stand out of their key's order ("row not in PRIMARY KEY order") passes it and is
// then read wrongly and written on. A save is small, so the whole check takes a millisecond.
#pragma once

#include <string>

struct sqlite3;

namespace platform {

struct SqliteCheck {
    int code = 0;         // SQLITE_ROW when the check ran; else why it could not
    std::string problem;  // "" when the file is whole, else the first thing found wrong
    bool ran() const;
    bool healthy() const { return ran() && problem.empty(); }
};

SqliteCheck CheckSqliteFile(sqlite3* db);

}  // namespace platform
