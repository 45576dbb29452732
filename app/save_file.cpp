#include "app/save_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>

#include "profile/date_text.h"

namespace app {
namespace {

// Keeps each record on one line whatever a text value holds.
std::string OneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

// A file: URI for SQLite, with the characters that URIs reserve escaped.
std::string FileUri(const std::string& path, std::string_view query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + std::string(query);
}

}  // namespace

std::string SaveFilePath(const std::string& dataDir) {
    return dataDir + "/preferences.sqlite";
}

namespace {

std::string Unreadable(const std::string& path, sqlite3* db, std::string_view what) {
    return "casino: cannot read the save " + path + ": " + std::string(what) + " (" +
           (db != nullptr ? sqlite3_errmsg(db) : "out of memory") + ")";
}

// Opens the save for reading only, so neither a healthy nor a damaged save is changed.
// Returns "" or a one-line reason; `db` is set either way and must be closed.
std::string OpenForReading(const std::string& path, sqlite3*& db) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return "casino: no save at " + path + " (nothing has been played with this data folder)";
    }
    // With no write-ahead log (the game closed cleanly) the file alone holds everything and is
    // read as immutable, which leaves not even a lock file behind. After a crash the log
    // holds the last writes and must be read through it.
    const bool logPending = std::filesystem::file_size(path + "-wal", error) > 0 && !error;
    const std::string uri = FileUri(path, logPending ? "?mode=ro" : "?immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        return Unreadable(path, db, "cannot open it");
    }
    sqlite3_busy_timeout(db, 2000);
    return {};
}

std::string Text(sqlite3_stmt* row, int column) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return value != nullptr ? value : "";
}

std::string UtcTime(std::int64_t seconds) {
    return TimeText(static_cast<std::time_t>(seconds), "%Y-%m-%dT%H:%M:%SZ", true);
}

}  // namespace

std::string PrintSave(const std::string& path, std::ostream& out) {
    sqlite3* db = nullptr;
    std::string problem = OpenForReading(path, db);
    std::map<std::string, std::string> lines;
    if (problem.empty()) {
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) !=
            SQLITE_OK) {
            problem = Unreadable(path, db, "it holds no preferences");
        } else {
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(all)) == SQLITE_ROW)
                lines[OneLine(Text(all, 0))] = OneLine(Text(all, 1));
            if (rc != SQLITE_DONE) problem = Unreadable(path, db, "reading it failed");
        }
        sqlite3_finalize(all);
    }
    sqlite3_close(db);
    if (!problem.empty()) return problem;
    for (const auto& [key, value] : lines)
        out << key << '=' << value << '\n';
    out.flush();
    return {};
}

std::string PrintHistory(const std::string& path, std::ostream& out) {
    sqlite3* db = nullptr;
    std::string problem = OpenForReading(path, db);
    std::string lines;
    if (problem.empty()) {
        sqlite3_stmt* history = nullptr;
        const bool hasTable =
            sqlite3_prepare_v2(db,
                               "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                               "'history'",
                               -1, &history, nullptr) == SQLITE_OK &&
            sqlite3_step(history) == SQLITE_ROW;
        sqlite3_finalize(history);
        history = nullptr;
        // A save written before the history was kept has no rounds to print.
        if (hasTable &&
            sqlite3_prepare_v2(db,
                               "SELECT time, game, stake, win, budget, outcome FROM history "
                               "ORDER BY id",
                               -1, &history, nullptr) != SQLITE_OK) {
            problem = Unreadable(path, db, "its history cannot be read");
        } else if (hasTable) {
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(history)) == SQLITE_ROW) {
                lines += UtcTime(sqlite3_column_int64(history, 0)) + '\t' +
                         OneLine(Text(history, 1)) + '\t' +
                         std::to_string(sqlite3_column_int64(history, 2)) + '\t' +
                         std::to_string(sqlite3_column_int64(history, 3)) + '\t' +
                         std::to_string(sqlite3_column_int64(history, 4)) + '\t' +
                         OneLine(Text(history, 5)) + '\n';
            }
            if (rc != SQLITE_DONE) problem = Unreadable(path, db, "reading its history failed");
        }
        sqlite3_finalize(history);
    }
    sqlite3_close(db);
    if (!problem.empty()) return problem;
    out << lines;
    out.flush();
    return {};
}

}  // namespace app
