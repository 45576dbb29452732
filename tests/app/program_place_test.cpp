// The program as a player meets it outside the build tree: its version, its assets found
// from its own place, a window start without a display, and where the log of a window run goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "casino_process.h"

namespace casino_test {
namespace {

namespace fs = std::filesystem;

// Sets (or, with no value, removes) an environment variable for one test; the children
// started meanwhile inherit it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

TEST(CasinoPlace, VersionPrintsOneLineAndTouchesNothing) {
    TempDir data("version");
    const Outcome version = RunCasino({"--version", "--data-dir", (data.path() / "d").string()});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("casino ", 0), 0u) << version.out;
    EXPECT_EQ(Lines(version.out), 1);
    EXPECT_TRUE(version.err.empty()) << version.err;
    EXPECT_FALSE(fs::exists(data.path() / "d"));
}

// An installed tree (bin/casino beside share/casino) works wherever it is moved; without its
// assets it says so in one line instead of running a black screen.
TEST(CasinoPlace, AMovedInstallFindsItsAssetsAndMissingOnesAreOneLine) {
    TempDir tree("moved");
    fs::create_directories(tree.path() / "bin");
    fs::create_directories(tree.path() / "share");
    const fs::path program = tree.path() / "bin" / "casino";
    fs::copy_file(CASINO_BINARY, program);
    const fs::path built = fs::path(CASINO_BINARY).parent_path().parent_path() / "assets";
    ASSERT_TRUE(fs::is_directory(built / "Images")) << built;
    fs::create_directory_symlink(built, tree.path() / "share" / "casino");

    const auto log = tree.path() / "run.log";
    const std::vector<std::string> run{
        program.string(), "--headless", "--window",   "320x180",
        "--frames",       "2",          "--data-dir", (tree.path() / "data").string(),
        "--log",          log.string()};
    const Outcome found = RunProgram(run);
    EXPECT_EQ(found.status, 0) << found.err;
    const std::string logged = ReadText(log);
    EXPECT_EQ(logged.find("Missing sprite"), std::string::npos) << logged.substr(0, 400);

    fs::remove(tree.path() / "share" / "casino");
    const Outcome missing = RunProgram(run);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(Lines(missing.err), 1) << missing.err;
    EXPECT_NE(missing.err.find("casino: no pictures and sounds in " +
                               (tree.path() / "share" / "casino").string()),
              std::string::npos)
        << missing.err;
}

// With no display the window cannot open: one line that says where the reason is logged, exit
// 1, and no new save. A window run's log goes to the state folder, not the terminal.
TEST(CasinoPlace, AWindowStartWithoutADisplayLeavesNoSave) {
    TempDir home("no-display");
    const ScopedEnv display("DISPLAY", std::nullopt);
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    const ScopedEnv video("SDL_VIDEODRIVER", std::string("x11"));
    const ScopedEnv state("XDG_STATE_HOME", (home.path() / "state").string());
    const fs::path data = home.path() / "data";

    const Outcome start = RunCasino({"--data-dir", data.string()});
    EXPECT_EQ(start.status, 1) << start.err;
    const fs::path log = home.path() / "state" / "casino" / "casino.log";
    EXPECT_EQ(start.err, "casino: cannot open the window (" + log.string() +
                             " says why; without a display, use --headless)\n");
    EXPECT_NE(ReadText(log).find("Cannot start SDL video"), std::string::npos) << ReadText(log);
    EXPECT_FALSE(fs::exists(data / "preferences.sqlite")) << "a failed start made a save";
}

}  // namespace
}  // namespace casino_test
