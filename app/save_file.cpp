#include "app/save_file.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>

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

std::string PrintSave(const std::string& path, std::ostream& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return "casino: no save at " + path + " (nothing has been played with this data folder)";
    }
    sqlite3* db = nullptr;
    const auto reason = [&db, &path](std::string_view what) {
        return "casino: cannot read the save " + path + ": " + std::string(what) + " (" +
               (db != nullptr ? sqlite3_errmsg(db) : "out of memory") + ")";
    };
    const auto damaged = [&db, &reason](int code) {
        const int primary = code & 0xff;
        return reason(primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? "it is damaged"
                                                                            : "reading it failed");
    };
    std::map<std::string, std::string> lines;
    std::string problem;
    // With no write-ahead log (the game closed cleanly) the file alone holds everything and is
    // read as immutable, which leaves not even a lock file behind. While a game runs, or after
    // a crash, the log holds the last writes and must be read through it, with locking.
    const bool logPresent = fs::exists(path + "-wal", error) || fs::exists(path + "-shm", error);
    const std::string uri = FileUri(path, logPresent ? "?mode=ro" : "?immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_stmt* all = nullptr;
    if (rc != SQLITE_OK) {
        problem = reason("cannot open it");
    } else {
        sqlite3_busy_timeout(db, 2000);
        // A cut or scribbled file can still yield rows; only a checked one is printed.
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        const auto* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        if (rc != SQLITE_ROW) {
            problem = damaged(rc);
        } else if (verdict == nullptr ||
                   std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
            problem = "casino: cannot read the save " + path +
                      ": it is damaged (the integrity check failed)";
        } else if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) !=
                   SQLITE_OK) {
            problem = reason("it is not a casino save");
        } else {
            while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
                // The game reads an entry without a key or a value as missing.
                if (key == nullptr || sqlite3_column_type(all, 1) == SQLITE_NULL) continue;
                lines[OneLine(key)] = OneLine(value != nullptr ? value : "");
            }
            if (rc != SQLITE_DONE) problem = damaged(rc);
        }
    }
    sqlite3_finalize(all);
    sqlite3_finalize(check);
    sqlite3_close(db);
    if (!problem.empty()) return problem;
    for (const auto& [key, value] : lines)
        out << key << '=' << value << '\n';
    out.flush();
    if (!out) return "casino: cannot write the profile to the standard output";
    return {};
}

}  // namespace app
