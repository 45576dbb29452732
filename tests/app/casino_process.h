// Runs the real `casino` program in a child process for the end-to-end tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace casino_test {

struct Outcome {
    bool exited = false;  // false: ended by a signal (a crash)
    int status = -1;      // the exit status when exited
    std::string out;
    std::string err;
};

// Runs casino with `arguments` and waits for it.
Outcome RunCasino(const std::vector<std::string>& arguments);
// Runs `words` (a program path, then its arguments) and waits for it.
Outcome RunProgram(const std::vector<std::string>& words);

// Starts casino with `arguments`, its stdout and stderr going to files in `folder`.
pid_t StartCasino(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
// Waits for a started child; true when it was ended by `signal`.
bool EndedBySignal(pid_t child, int signal);

// `casino --print-profile --data-dir dir`, parsed; fails the test on a malformed line.
std::map<std::string, std::string> ReadProfile(const std::filesystem::path& dir);

// Every file of a folder with its size and a digest of its bytes: a save untouched keeps
// exactly this.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir);

std::string ReadText(const std::filesystem::path& file);

// A fresh folder under the temp dir, removed by the destructor.
class TempDir {
public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace casino_test
