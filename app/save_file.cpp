#include "app/save_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/sqlite_check.h"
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

std::string Damaged(const std::string& path, sqlite3* db, int code) {
    const int primary = code & 0xff;
    return Unreadable(path, db,
                      primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? "it is damaged"
                                                                            : "reading it failed");
}

// Opens the save read-only, checks it whole, and lets `read` take what it needs; returns ""
// or a one-line reason. Neither a healthy nor a damaged save is changed.
std::string ReadCheckedSave(const std::string& path,
                            const std::function<std::string(sqlite3*)>& read) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return "casino: no save at " + path + " (nothing has been played with this data folder)";
    }
    sqlite3* db = nullptr;
    std::string problem;
    // With no write-ahead log (the game closed cleanly) the file alone holds everything and is
    // read as immutable, which leaves not even a lock file behind. While a game runs, or after
    // a crash, the log holds the last writes and must be read through it, with locking.
    const bool logPresent = fs::exists(path + "-wal", error) || fs::exists(path + "-shm", error);
    const std::string uri = FileUri(path, logPresent ? "?mode=ro" : "?immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        problem = Unreadable(path, db, "cannot open it");
    } else {
        sqlite3_busy_timeout(db, 2000);
        // A cut or scribbled file can still yield rows; only a checked one is printed.
        const platform::SqliteCheck check = platform::CheckSqliteFile(db);
        if (!check.ran()) {
            problem = Damaged(path, db, check.code);
        } else if (!check.healthy()) {
            problem = "casino: cannot read the save " + path +
                      ": it is damaged (the integrity check failed: " + check.problem + ")";
        } else {
            problem = read(db);
        }
    }
    sqlite3_close(db);
    return problem;
}

std::string Text(sqlite3_stmt* row, int column) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return value != nullptr ? value : "";
}

// Whether the file has the profile's table.
bool IsCasinoSave(sqlite3* db) {
    sqlite3_stmt* prefs = nullptr;
    const bool casino =
        sqlite3_prepare_v2(db, "SELECT 1 FROM prefs", -1, &prefs, nullptr) == SQLITE_OK;
    sqlite3_finalize(prefs);
    return casino;
}

// The number `sql` selects, or -1 with `rc` set when it cannot be read.
std::int64_t Count(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* select = nullptr;
    std::int64_t count = -1;
    rc = sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        count = sqlite3_column_int64(select, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    return count;
}

std::string UtcTime(std::int64_t seconds) {
    return TimeText(static_cast<std::time_t>(seconds), "%Y-%m-%dT%H:%M:%SZ", true);
}

}  // namespace

std::string PrintSave(const std::string& path, std::ostream& out) {
    std::map<std::string, std::string> lines;
    std::string problem = ReadCheckedSave(path, [&](sqlite3* db) -> std::string {
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) !=
            SQLITE_OK) {
            return Unreadable(path, db, "it is not a casino save");
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            // The game reads an entry without a key or a value as missing.
            if (key == nullptr || sqlite3_column_type(all, 1) == SQLITE_NULL) continue;
            lines[OneLine(key)] = OneLine(Text(all, 1));
        }
        sqlite3_finalize(all);
        return rc == SQLITE_DONE ? std::string() : Damaged(path, db, rc);
    });
    if (!problem.empty()) return problem;
    for (const auto& [key, value] : lines)
        out << key << '=' << value << '\n';
    out.flush();
    if (!out) return "casino: cannot write the profile to the standard output";
    return {};
}

std::string ReadHistory(const std::string& path, std::vector<platform::RoundRecord>& rounds) {
    rounds.clear();
    return ReadCheckedSave(path, [&](sqlite3* db) -> std::string {
        if (!IsCasinoSave(db)) return Unreadable(path, db, "it is not a casino save");
        int rc = SQLITE_OK;
        // A save written before the history was kept has no rounds at all, and one written
        // before rounds kept what replays them has no replay column.
        const std::int64_t kept = Count(
            db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'history'", rc);
        const std::int64_t replays =
            rc != SQLITE_OK ? -1
                            : Count(db,
                                    "SELECT COUNT(*) FROM pragma_table_info('history') WHERE "
                                    "name = 'replay'",
                                    rc);
        if (rc != SQLITE_OK) return Damaged(path, db, rc);
        if (kept == 0) return {};
        sqlite3_stmt* history = nullptr;
        rc = sqlite3_prepare_v2(db,
                                replays > 0 ? "SELECT time, game, stake, win, budget, outcome, id, "
                                              "replay FROM history ORDER BY id"
                                            : "SELECT time, game, stake, win, budget, outcome, id, "
                                              "'' FROM history ORDER BY id",
                                -1, &history, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(history)) != SQLITE_ROW) break;
            platform::RoundRecord round;
            round.time = sqlite3_column_int64(history, 0);
            round.game = Text(history, 1);
            round.stake = sqlite3_column_int64(history, 2);
            round.win = sqlite3_column_int64(history, 3);
            round.budgetAfter = static_cast<std::int32_t>(sqlite3_column_int64(history, 4));
            round.outcome = Text(history, 5);
            round.number = sqlite3_column_int64(history, 6);
            round.replay = Text(history, 7);
            rounds.push_back(std::move(round));
        }
        sqlite3_finalize(history);
        return rc == SQLITE_DONE ? std::string() : Damaged(path, db, rc);
    });
}

std::string PrintHistory(const std::string& path, std::ostream& out) {
    std::string lines;
    std::string problem = ReadCheckedSave(path, [&](sqlite3* db) -> std::string {
        if (!IsCasinoSave(db)) return Unreadable(path, db, "it is not a casino save");
        sqlite3_stmt* history = nullptr;
        // A save written before the history was kept has no rounds to print.
        if (sqlite3_prepare_v2(db,
                               "SELECT time, game, stake, win, budget, outcome FROM history "
                               "ORDER BY id",
                               -1, &history, nullptr) != SQLITE_OK) {
            return {};
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(history)) == SQLITE_ROW) {
            lines += UtcTime(sqlite3_column_int64(history, 0)) + '\t' + OneLine(Text(history, 1)) +
                     '\t' + std::to_string(sqlite3_column_int64(history, 2)) + '\t' +
                     std::to_string(sqlite3_column_int64(history, 3)) + '\t' +
                     std::to_string(sqlite3_column_int64(history, 4)) + '\t' +
                     OneLine(Text(history, 5)) + '\n';
        }
        sqlite3_finalize(history);
        return rc == SQLITE_DONE ? std::string() : Damaged(path, db, rc);
    });
    if (!problem.empty()) return problem;
    out << lines;
    out.flush();
    if (!out) return "casino: cannot write the history to the standard output";
    return {};
}

}  // namespace app
