// A save file touched as another tool would: SQL run on it, and numbers read from it beside a
// running game.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

inline void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "") << " in " << sql;
    sqlite3_free(message);
    sqlite3_close(db);
}

// The number `sql` selects from the file, with `text` bound to ?1 if given (0 when it selects
// nothing, -1 when the file cannot be read).
inline std::int64_t ReadNumber(const std::filesystem::path& file, const char* sql,
                               const char* text = nullptr) {
    sqlite3* db = nullptr;
    std::int64_t value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &read, nullptr) == SQLITE_OK) {
            if (text != nullptr) sqlite3_bind_text(read, 1, text, -1, SQLITE_STATIC);
            value = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int64(read, 0) : 0;
        }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return value;
}

// What the file holds under `key` (0 when missing, -1 when it cannot be read).
inline std::int64_t StoredInt(const std::filesystem::path& file, const char* key) {
    return ReadNumber(file, "SELECT value FROM prefs WHERE key = ?1", key);
}

// How many rounds the file's history holds (-1 when it cannot be read).
inline std::int64_t HistoryRows(const std::filesystem::path& file) {
    return ReadNumber(file, "SELECT COUNT(*) FROM history");
}
