// Runs the real `casino` program in a child process for the end-to-end tests.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace casino_test {

struct Outcome {
    bool exited = false;  // false: ended by a signal (a crash)
    int status = -1;      // the exit status when exited
    std::string out;
    std::string err;
};

// Runs casino with `arguments` and waits for it; its stdout goes to `stdoutPath` if given.
Outcome RunCasino(const std::vector<std::string>& arguments, const std::string& stdoutPath = "");
// Runs `words` (a program path, then its arguments) and waits for it.
Outcome RunProgram(const std::vector<std::string>& words, const std::string& stdoutPath = "");

// Starts casino with `arguments`, its stdout and stderr going to files in `folder` (stdout to
// `stdoutPath` instead if given).
pid_t StartCasino(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::string& stdoutPath = "");
// Waits for a started child; true when it was ended by `signal`.
bool EndedBySignal(pid_t child, int signal);

// `casino --print-profile --data-dir dir`, parsed; fails the test on a malformed line.
std::map<std::string, std::string> ReadProfile(const std::filesystem::path& dir);

// Every file of a folder with its size and a digest of its bytes: a save untouched keeps
// exactly this.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

std::string ReadText(const std::filesystem::path& file);

// Small frames keep the software drawing cheap; the game does not depend on the size.
extern const std::vector<std::string> kSmall;

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b);

struct SpinLine {
    std::int64_t stake = 0;
    std::int64_t won = 0;
};

struct SpinLog {
    std::vector<SpinLine> spins;
    std::int64_t rewards = 0;
};

// The spins ("spin: stake S won W") and level-up rewards a run's log file names; with
// `prefix` "deal: stake " or "draw: stake ", the poker table's deals or the lotto's draws.
SpinLog ReadSpinLog(const std::filesystem::path& log, const std::string& prefix = "spin: stake ");

// Budget and PendingWin of a printed profile (a missing PendingWin is 0).
std::int64_t Budget(const std::map<std::string, std::string>& profile);
std::int64_t PendingWin(const std::map<std::string, std::string>& profile);
// Any integer of a printed profile; a missing key is 0.
std::int64_t Stored(const std::map<std::string, std::string>& profile, const std::string& key);

struct HistoryLine {
    std::string time;
    std::string game;
    std::int64_t stake = 0;
    std::int64_t win = 0;
    std::int64_t budget = 0;
    std::string outcome;
};

// `casino --print-history --data-dir dir`, parsed; fails the test on a malformed line.
std::vector<HistoryLine> ReadHistory(const std::filesystem::path& dir);

}  // namespace casino_test
