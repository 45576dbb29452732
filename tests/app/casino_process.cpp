/*
 * Runs the casino binary, or another program, as a child process with its output sent to files,
 * then reads those files back as text or parsed values. Both ways of running go through
 * StartProgram: RunProgram waits for the child and gathers its output, while StartCasino hands
 * back a running child that the caller must wait for. The profile and history readers run casino
 * again with a print option, so they see a save as the program itself reports it. Expectations
 * inside these helpers mark the test as failed but do not stop it, so they still return a value.
 */
#include "casino_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

// POSIX leaves it to the program to declare this. It is handed to the child so that it runs with
// the test's own environment.
extern char** environ;

namespace casino_test {

const std::vector<std::string> kSmall{"--headless", "--window", "320x180"};

// The first list is taken by value and extended, so a shared list such as kSmall is never changed.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace {

// The number after `prefix` when `line` is exactly prefix + digits (+ rest + digits).
bool Numbers(const std::string& line, const std::string& prefix, const std::string& middle,
             std::int64_t& first, std::int64_t& second) {
    // Searching backwards from position 0 can only match at the start of the line, which makes
    // this a "starts with" test.
    if (line.rfind(prefix, 0) != 0) return false;
    std::istringstream in(line.substr(prefix.size()));
    std::string word;
    if (!(in >> first)) return false;
    if (middle.empty()) return in.peek() == EOF;
    // For "spin: stake 50 won 120" the prefix leaves "50 won 120": first becomes 50, the word must
    // be "won", second becomes 120, and nothing may follow.
    return in >> word && word == middle && in >> second && in.peek() == EOF;
}

}  // namespace

SpinLog ReadSpinLog(const std::filesystem::path& log, const std::string& prefix) {
    SpinLog result;
    std::istringstream lines(ReadText(log));
    for (std::string line; std::getline(lines, line);) {
        // Made afresh for each line, because a line that fails to match may already have set the
        // stake.
        SpinLine spin;
        std::int64_t reward = 0;
        if (Numbers(line, prefix, "won", spin.stake, spin.won)) {
            result.spins.push_back(spin);
        } else if (Numbers(line, "level-up: reward ", "", reward, reward)) {
            // With an empty middle word only the first number is read, so passing the same
            // variable twice above does no harm.
            result.rewards += reward;
        }
    }
    return result;
}

std::int64_t Budget(const std::map<std::string, std::string>& profile) {
    const auto found = profile.find("Budget");
    EXPECT_NE(found, profile.end()) << "no Budget in the save";
    // The expectation has already failed the test; -1 only avoids reading past the map's end. Text
    // that is no number makes stoll throw.
    return found == profile.end() ? -1 : std::stoll(found->second);
}

std::int64_t Stored(const std::map<std::string, std::string>& profile, const std::string& key) {
    const auto found = profile.find(key);
    return found == profile.end() ? 0 : std::stoll(found->second);
}

std::int64_t PendingWin(const std::map<std::string, std::string>& profile) {
    const auto found = profile.find("PendingWin");
    return found == profile.end() ? 0 : std::stoll(found->second);
}

std::vector<HistoryLine> ReadHistory(const std::filesystem::path& dir) {
    const Outcome printed = RunCasino({"--print-history", "--data-dir", dir.string()});
    EXPECT_TRUE(printed.exited && printed.status == 0) << printed.err;
    std::vector<HistoryLine> lines;
    std::istringstream in(printed.out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Cuts the line at each tab and keeps empty fields. The last field has no tab after it and
        // is added once the loop ends.
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        EXPECT_EQ(fields.size(), 6u) << line;
        // A line with the wrong number of fields has failed the test already; it is skipped
        // because the indexes below need all six.
        if (fields.size() != 6) continue;
        // The form YYYY-MM-DDThh:mm:ssZ has exactly 20 characters.
        EXPECT_EQ(fields[0].size(), 20u) << "an ISO 8601 UTC time: " << fields[0];
        lines.push_back({fields[0], fields[1], std::stoll(fields[2]), std::stoll(fields[3]),
                         std::stoll(fields[4]), fields[5]});
    }
    return lines;
}

// A file that does not exist gives an empty string, not an error. Tests that poll a log before the
// program has created it rely on that.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

pid_t StartProgram(std::vector<std::string> words, const std::filesystem::path& folder,
                   const std::string& stdoutPath) {
    // The array points into the strings of `words`, which is taken by value so that they can be
    // changed and stay alive until the child has started. It must end with a null pointer.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = stdoutPath.empty() ? (folder / "stdout.txt").string() : stdoutPath;
    const std::string err = (folder / "stderr.txt").string();
    // These files are opened in the child, as its descriptors 1 and 2, so the test's own output is
    // not redirected. Old contents are cut off first.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    // posix_spawn returns the error number itself, with 0 for success, and takes argv[0] as a path
    // without searching PATH.
    const int failed = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(failed, 0) << "cannot start " << argv[0];
    return failed == 0 ? child : -1;
}

std::vector<std::string> CasinoWords(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{CASINO_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

}  // namespace

pid_t StartCasino(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  const std::string& stdoutPath) {
    return StartProgram(CasinoWords(arguments), folder, stdoutPath);
}

bool EndedBySignal(pid_t child, int signal) {
    int status = 0;
    // A child of 0 or less is turned away first, because waitpid reads such numbers as groups of
    // children, and -1 is what a failed start returns. A successful wait also uses the child up:
    // it cannot be waited for twice.
    if (child <= 0 || waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

Outcome RunCasino(const std::vector<std::string>& arguments, const std::string& stdoutPath) {
    return RunProgram(CasinoWords(arguments), stdoutPath);
}

Outcome RunProgram(const std::vector<std::string>& words, const std::string& stdoutPath) {
    // Each run gets its own folder, which must outlive the reading of both files at the end.
    TempDir io("io");
    Outcome outcome;
    const pid_t child = StartProgram(words, io.path(), stdoutPath);
    int status = 0;
    // If the start or the wait fails, the outcome keeps its defaults: not exited, status -1.
    if (child > 0 && waitpid(child, &status, 0) == child) {
        outcome.exited = WIFEXITED(status);
        outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    }
    // When stdout was sent to another path there is no such file here, and `out` stays empty.
    outcome.out = ReadText(io.path() / "stdout.txt");
    outcome.err = ReadText(io.path() / "stderr.txt");
    return outcome;
}

std::map<std::string, std::string> ReadProfile(const std::filesystem::path& dir) {
    const Outcome printed = RunCasino({"--print-profile", "--data-dir", dir.string()});
    EXPECT_TRUE(printed.exited && printed.status == 0) << printed.err;
    std::map<std::string, std::string> profile;
    std::istringstream lines(printed.out);
    std::string previous;
    for (std::string line; std::getline(lines, line);) {
        // Only the first '=' divides the line, so a value may contain more of them.
        const std::size_t eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << "not key=value: " << line;
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // Strictly greater than the key before, so a repeated key fails as well as one out of
        // order.
        EXPECT_LT(previous, key) << "keys out of order";
        previous = key;
        profile[key] = line.substr(eq + 1);
    }
    return profile;
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = ReadText(entry.path());
        // std::hash is only sure to give the same result within one run of a program, so compare
        // snapshots taken in the same test run and do not store them.
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, digest " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

}  // namespace casino_test
