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
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return "casino: no save at " + path + " (nothing has been played with this data folder)";
    }
    sqlite3* db = nullptr;
    const auto reason = [&db, &path](std::string_view what) {
        return "casino: cannot read the save " + path + ": " + std::string(what) + " (" +
               (db != nullptr ? sqlite3_errmsg(db) : "out of memory") + ")";
    };
    std::map<std::string, std::string> lines;
    std::string problem;
    // With no write-ahead log (the game closed cleanly) the file alone holds everything and is
    // read as immutable, which leaves not even a lock file behind. After a crash the log
    // holds the last writes and must be read through it.
    const bool logPending = std::filesystem::file_size(path + "-wal", error) > 0 && !error;
    const std::string uri = FileUri(path, logPending ? "?mode=ro" : "?immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        problem = reason("cannot open it");
    } else {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) !=
            SQLITE_OK) {
            problem = reason("it holds no preferences");
        } else {
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
                lines[OneLine(key != nullptr ? key : "")] = OneLine(value != nullptr ? value : "");
            }
            if (rc != SQLITE_DONE) problem = reason("reading it failed");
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

}  // namespace app
