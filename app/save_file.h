// Where the save lives in the data folder, and read-only looks at it for --print-profile and
// --print-history.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/preferences.h"

namespace app {

std::string SaveFilePath(const std::string& dataDir);
// The longest name the game gives a file in the data folder: a damaged save kept aside with
// its journal (the counter is there when two are kept in one second).
inline constexpr std::string_view kLongestSaveName =
    "preferences.sqlite.damaged-20260101-000000-99-wal";

// Writes every stored key as one "key=value" line, sorted by key. Opens the file read-only,
// so neither a healthy nor a damaged save is changed (the game's own open would set a damaged
// file aside). Returns "" or a one-line reason.
std::string PrintSave(const std::string& path, std::ostream& out);

// Writes the round history, oldest first, one line each: the time (UTC, ISO 8601), game,
// stake, win, budget after and outcome, separated by tabs. Read-only like PrintSave.
std::string PrintHistory(const std::string& path, std::ostream& out);

// Every round of the history, oldest first, with its number and what replays it ("" for a
// round kept before the save kept that). Read-only like PrintSave; "" or a one-line reason.
std::string ReadHistory(const std::string& path, std::vector<platform::RoundRecord>& rounds);

}  // namespace app
