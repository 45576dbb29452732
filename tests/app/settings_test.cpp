/*
 * Checks the way from settings text to the configuration the game runs with. ParseSettings turns
 * TOML text into settings, ReadSettingsFile adds the checks on the file and its paths, and
 * LoadConfig lays the file over the defaults and the command line over both. An error stops the
 * load and is told in one line, while a bad player's choice is a warning and leaves its default in
 * place. The file tests work in a temporary folder, which LoadConfig searches for settings.toml
 * when it is given as the data folder.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/config.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// The lines differ in form on purpose: basic, literal and triple quotes, a quoted key, no blanks
// round the equals sign, a CRLF ending and trailing comments. A change to the parser that loses
// one of these forms shows up as one wrong field.
TEST(Settings, ReadsEveryKnownKey) {
    const auto result = ParseSettings(
        "# casino settings\n"
        "time_service_host = \"time.example.org\"\n"
        "time_service_scheme = \"https\"\n"
        "ads_app_id = 'app-1'\n"
        "ads_banner_id = \"banner \\\"top\\\"\\t\\u00e9\"  # escapes are decoded\n"
        "ads_rewarded_id='C:\\reward-2'\r\n"
        "\n"
        "   leaderboard_id = \"board_xp\"   # a comment\n"
        "log = \"off\"\n"
        "window = \"1024x768\"\n"
        "\"asset_dir\" = \"\"\"/opt/j\u00fcrgen/assets\"\"\"  # Gr\u00fc\u00dfe\n"
        "session_reminder = false",
        "s.toml");
    ASSERT_TRUE(result.ok()) << result.error;
    const Settings& s = result.settings;
    EXPECT_EQ(s.timeServiceHost, "time.example.org");
    EXPECT_EQ(s.timeServiceScheme, "https");
    EXPECT_EQ(s.adsAppId, "app-1");  // a literal string keeps no quotes
    EXPECT_EQ(s.adsBannerId, "banner \"top\"\t\u00e9");
    EXPECT_EQ(s.adsRewardedId, "C:\\reward-2");  // and no escapes
    EXPECT_EQ(s.leaderboardId, "board_xp");
    EXPECT_EQ(s.log, "off");
    EXPECT_EQ(s.window, (WindowSize{1024, 768}));
    EXPECT_EQ(s.assetDir, "/opt/j\u00fcrgen/assets");  // beyond ASCII in quotes and comments
    // This key stands on the last line, which has no newline, and must be read all the same.
    EXPECT_EQ(s.sessionReminder, false);
}

TEST(Settings, EmptyTextSetsNothing) {
    // A text without keys is valid, so an empty file or one with everything commented out does not
    // stop the start. The three fields are a sample and test as false while unset.
    for (const char* text : {"", "\n\n", "# only a comment", "  \t\n# x\n"}) {
        const auto result = ParseSettings(text, "s.toml");
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_FALSE(result.settings.log || result.settings.window || result.settings.assetDir);
    }
}

// The defaults of the player's choices: taken as written, and a bad value stops nothing but is
// said once (file, line, column, what was wanted) with the default kept.
TEST(Settings, PlayerChoicesGiveTheDefaultsAndABadOneIsAWarningNotAnError) {
    // Each value differs from the built-in one, so a key that is parsed but not carried over shows
    // up in the comparison below.
    const auto good = ParseSettings(
        "music_volume = 40\nsound_volume = 0\nquick_spin = true\nsession_reminder_minutes = 30\n"
        "reduce_motion = true\nlarger_text = true\nlanguage = \"de\"",
        "s.toml");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_TRUE(good.settings.warnings.empty());
    // The file's settings are laid over the defaults. The last argument, the command line's
    // options, is left empty so that it cannot hide a value from the file.
    Config config = ResolveConfig(DefaultConfig(true), good.settings, {});
    PlayerChoices expected;
    expected.musicVolume = 40;
    expected.soundVolume = 0;
    expected.quickSpin = true;
    expected.reminderMinutes = 30;
    expected.reduceMotion = true;
    expected.largerText = true;
    expected.language = "de";
    EXPECT_EQ(config.playerDefaults, expected);
    EXPECT_EQ(ResolveConfig(DefaultConfig(true), {}, {}).playerDefaults, PlayerChoices{});
    EXPECT_EQ(ParseSettings("language = 'system'", "s").settings.language, "");
    // The older switch still turns the reminder off.
    EXPECT_EQ(ResolveConfig(
                  DefaultConfig(true),
                  ParseSettings("session_reminder = false\nsession_reminder_minutes = 30", "s.toml")
                      .settings,
                  {})
                  .playerDefaults.reminderMinutes,
              0);

    // Warnings are compared whole, so a change of wording has to be made here too. The position is
    // that of the key and not of the value: 'loud' stands further along, yet is reported at 2:1. A
    // value outside the list is not moved to the nearest one either: 45 minutes becomes neither 30
    // nor 60 by rounding, but falls back to the default.
    const struct {
        const char* text;
        const char* warning;
    } bad[] = {
        {"music_volume = 150",
         "casino: s.toml:1:1: music_volume expects a whole number from 0 to 100, got 150; the "
         "full volume stands"},
        {"log = 'off'\nsound_volume = 'loud'",
         "casino: s.toml:2:1: sound_volume expects a whole number from 0 to 100, got \"loud\"; "
         "the full volume stands"},
        {"quick_spin = 1",
         "casino: s.toml:1:1: quick_spin expects true or false, got 1; false "
         "stands"},
        {"session_reminder_minutes = 45",
         "casino: s.toml:1:1: session_reminder_minutes expects 0 (off), 30 or 60, got 45; a "
         "reminder every 60 minutes stands"},
        {"language = 'fr'",
         "casino: s.toml:1:1: language expects \"system\", \"en\" or \"de\", got \"fr\"; the "
         "system's language stands"},
        {"larger_text = 0.5",
         "casino: s.toml:1:1: larger_text expects true or false, got a "
         "number; false stands"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        const auto result = ParseSettings(c.text, "s.toml");
        // The result must still count as a success, or one mistyped preference would keep the game
        // from starting.
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.settings.warnings.size(), 1u);
        EXPECT_EQ(result.settings.warnings[0], c.warning);
        config = ResolveConfig(DefaultConfig(true), result.settings, {});
        EXPECT_EQ(config.playerDefaults, PlayerChoices{}) << "the built-in default stays";
        // ResolveConfig hands the warnings on, so whoever holds just the config can still report
        // them.
        EXPECT_EQ(config.warnings, result.settings.warnings);
    }
}

TEST(Settings, BadTextNamesFileLineColumnAndProblem) {
    // Each message is a part to be found in the error, which is why "log = off" can appear twice.
    // A wrong value is reported at its key, and broken syntax where parsing stopped: the bare word
    // in "log = off" begins at column 7, and the stray byte after "log = 'off' " is at column 13.
    // The rule on http looks at two keys together: it is reported at the scheme, and without a
    // host in the text the default host is the one judged.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"logg = 'off'", "s.toml:1:1: unknown key 'logg'"},
        {"# c\n  window = 800", "s.toml:2:3: window expects \"WIDTHxHEIGHT\""},
        {"window = '800'",
         "s.toml:1:1: window expects \"WIDTHxHEIGHT\" such as \"1280x720\", got \"800\""},
        {"log = off", "s.toml:1:7: "},
        {"log = off", "(text goes in quotes: log = \"off\")"},
        {"log", "s.toml:1:"},
        {"log =", "s.toml:1:"},
        {"log = \"off", "s.toml:1:"},
        {"log = \"off\" extra", "s.toml:1:"},
        {"log = \"\"", "s.toml:1:1: log is empty"},
        {"log = 3", "s.toml:1:1: log expects a text in quotes, got a whole number"},
        {"log = 'off'\nlog = 'stderr'", "s.toml:2:"},
        {"[game]\nlog = 'off'", "s.toml:1:2: the settings are plain keys, not tables: [game]"},
        // The first problem in the file is reported, whatever the keys' order.
        {"zeta = 1\nalpha = 2", "s.toml:1:1: unknown key 'zeta'"},
        {"time_service_scheme = 'ftp'",
         "s.toml:1:1: time_service_scheme expects \"https\" or \"http\""},
        {"time_service_host = 'a b'", "s.toml:1:1: time_service_host expects a host name"},
        {"time_service_host = 'host/path'", "s.toml:1:1: time_service_host expects a host name"},
        // In clear, an answer across a network could be forged; the bonus is decided on it.
        {"time_service_scheme = 'http'",
         "s.toml:1:1: time_service_scheme = \"http\": plain http:// is only for a test server on "
         "this machine (localhost, 127.0.0.1 or [::1]); worldtimeapi.org needs https://"},
        {"time_service_host = 'time.example.org'\ntime_service_scheme = 'http'",
         "s.toml:2:1: time_service_scheme = \"http\": plain http://"},
        {"session_reminder = 'no'",
         "s.toml:1:1: session_reminder expects true or false, got a text"},
        // Found by fuzzing: toml++ 3.3.0 would reach a point it marks unreachable.
        {"\xEF\xB2\xBF\xEF\xB2\xBF = 1",
         "s.toml:1:1: the character U+FCBF cannot stand here: beyond ASCII, only text in quotes "
         "or a comment may hold it"},
        {"log = 'off'\n\nwindow = \"1x1\"\xC2\xA0", "s.toml:3:15: the character U+00A0 cannot"},
        {"log = 'off' \xFF", "s.toml:1:13: the byte 0xFF cannot stand here"},
    };
    for (const auto& c : cases) {
        const auto result = ParseSettings(c.text, "s.toml");
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << c.text << " -> " << result.error;
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix: the program's name, then the file.
        EXPECT_EQ(result.error.rfind("casino: s.toml:", 0), 0u) << result.error;
        // One line per problem, even when the offending text holds several.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

// Gives each test a folder of its own, since GoogleTest builds a new fixture object for each test.
// A settings.toml written by one is therefore not found by the next.
class SettingsFileTest : public ::testing::Test {
protected:
    // Replaces a file that already has this name. The stream is a temporary that closes at the end
    // of its statement, so the text is on disk before the path is handed back.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // Must stay above dir: members are initialised in the order they are declared, and dir is
    // taken from scratch.
    TempDir scratch{"settings"};
    std::filesystem::path dir = scratch.path();
};

TEST_F(SettingsFileTest, AMissingDefaultFileIsFineButANamedOneIsNot) {
    // The second argument says whether the file is required. The settings file in the data folder
    // is optional, but one that the player named must exist, or a mistyped path would go
    // unnoticed.
    EXPECT_TRUE(ReadSettingsFile((dir / "settings.toml").string(), false).ok());
    const auto named = ReadSettingsFile((dir / "nope.toml").string(), true);
    EXPECT_FALSE(named.ok());
    EXPECT_NE(named.error.find("cannot read the settings file"), std::string::npos);
    EXPECT_NE(named.error.find("no such file"), std::string::npos);
}

TEST_F(SettingsFileTest, AFolderOrAnUnreadableFileIsAnError) {
    // Not being required excuses an absent file and nothing else: something that is there but
    // cannot be read is still an error.
    EXPECT_FALSE(ReadSettingsFile(dir.string(), false).ok());
    const std::string locked = Write("locked.toml", "log = off\n");
    ::chmod(locked.c_str(), 0);
    // Permission bits do not hold back a privileged process, so access() is asked whether mode 0
    // really bars reading here before the last check relies on it.
    if (::access(locked.c_str(), R_OK) == 0) GTEST_SKIP() << "root reads any file";
    EXPECT_FALSE(ReadSettingsFile(locked, false).ok());
}

TEST_F(SettingsFileTest, AFileLargerThanTheCapIsRefusedUnread) {
    // The length comes to exactly the cap: 2 characters for "# ", the cap less 3 of filler, and 1
    // for the newline. That size is accepted, and one more newline is refused. As the text is a
    // valid comment both times, the size alone decides.
    const std::string comment = "# " + std::string(kMostSettingsBytes - 3, 'x') + "\n";
    EXPECT_TRUE(ReadSettingsFile(Write("full.toml", comment), true).ok());
    const auto result = ReadSettingsFile(Write("big.toml", comment + "\n"), true);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("is larger than 64 KiB"), std::string::npos) << result.error;
}

// A FIFO would hold the start until something writes to it; a device need not end.
TEST_F(SettingsFileTest, OnlyARegularFileIsReadAndALoopIsNamedAsOne) {
    const std::string fifo = (dir / "fifo.toml").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A link may be made before its target exists, so the two can point at each other. The link in
    // data/ names itself, because a relative target is resolved from the link's own folder.
    std::filesystem::create_symlink("loop-b.toml", dir / "loop-a.toml");
    std::filesystem::create_symlink("loop-a.toml", dir / "loop-b.toml");
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_symlink("settings.toml", dir / "data" / "settings.toml");
    // The FIFO and the self-link are also tried as optional files, since neither may pass for a
    // missing one. "nope.toml/x" and "plain.toml/x" differ in their reason: the first part is
    // absent in one, and present but no folder in the other.
    const struct {
        std::string path;
        bool required;
        const char* reason;
    } cases[] = {
        {fifo, true, "(it is a FIFO, not a file)"},
        {fifo, false, "(it is a FIFO, not a file)"},
        {"/dev/zero", true, "(it is a device, not a file)"},
        {"/dev/null", true, "(it is a device, not a file)"},
        {dir.string(), true, "(it is a folder)"},
        {(dir / "loop-a.toml").string(), true, "(a loop of symbolic links)"},
        {(dir / "data" / "settings.toml").string(), false, "(a loop of symbolic links)"},
        {(dir / "nope.toml" / "x").string(), true, "(no such file)"},
        {Write("plain.toml", "") + "/x", true, "(a part of its path is not a folder)"},
        {"/" + std::string(5000, 'a'), true, "(the path is longer than the system allows"},
    };
    for (const auto& c : cases) {
        const auto result = ReadSettingsFile(c.path, c.required);
        EXPECT_FALSE(result.ok()) << c.path;
        EXPECT_EQ(result.error.rfind("casino: cannot read the settings file ", 0), 0u)
            << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // One of the paths is over 5000 characters long, so this holds only if the message
        // shortens it.
        EXPECT_LT(result.error.size(), 300u) << "a long path is shown cut";
    }
}

TEST_F(SettingsFileTest, PathsTheSystemCannotTakeAreRefusedWhereTheyAreWritten) {
    const std::string tooLong(5000, 'a');
    const std::string longName(300, 'n');
    // On Linux a path may take 4096 bytes and a single name 255. The first case breaks the path
    // limit. The second breaks the name limit with a path of little over 300 characters, so a
    // check on the total length alone would let it through.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"asset_dir = '/" + tooLong + "'", ":1:1: asset_dir /aaa"},
        {"\nlog = '/tmp/" + longName + "/casino.log'", ":2:1: log /tmp/nnn"},
        // Each is short enough alone, but not once it is taken from the file's folder.
        {"asset_dir = '" +
             [] {
                 std::string deep;
                 // Grows by two characters at a time and stops at exactly 4090. That is just under
                 // the limit, so putting the temporary folder's path in front takes it over.
                 while (deep.size() < 4090)
                     deep += "r/";
                 return deep;
             }() +
             "'",
         ": asset_dir, taken from the file's folder as "},
    };
    for (const auto& c : cases) {
        // The file holding the bad path is itself readable, so the refusal comes from checking the
        // value while loading, when its key and position are still known.
        const auto result = ReadSettingsFile(Write("long.toml", c.text), true);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("longer than the system allows"), std::string::npos)
            << result.error;
        EXPECT_LT(result.error.size(), 400u) << result.error;
    }
}

TEST_F(SettingsFileTest, RelativePathsAreTakenFromTheFilesFolder) {
    // Relative paths are joined to the folder of the file and not to the working directory, so the
    // same file means the same thing wherever the game is started from.
    const auto result = ReadSettingsFile(
        Write("settings.toml", "log = 'casino.log'\nasset_dir = \"art\"\n"), false);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.settings.log, (dir / "casino.log").string());
    EXPECT_EQ(result.settings.assetDir, (dir / "art").string());
    // For log, "stderr" is a word with its own meaning and must not be turned into a path in the
    // file's folder.
    const auto special = ReadSettingsFile(Write("b.toml", "log = \"stderr\"\n"), true);
    EXPECT_EQ(special.settings.log, "stderr");
}

TEST_F(SettingsFileTest, CommandLineOverridesTheFileWhichOverridesTheDefaults) {
    Write("settings.toml", "log = \"off\"\nwindow = \"1024x768\"\nleaderboard_id = \"monthly\"\n");
    Options options;
    options.dataDir = dir.string();
    // The second argument is the data folder to use when the options name none. Here they do, so
    // "/unused" must have no effect.
    auto fromFile = LoadConfig(options, "/unused");
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    EXPECT_EQ(fromFile.config.dataDir, dir.string());
    EXPECT_EQ(fromFile.config.log, "off");
    EXPECT_EQ(fromFile.config.window, (WindowSize{1024, 768}));
    EXPECT_EQ(fromFile.config.leaderboardId, "monthly");
    // A key that the file leaves out keeps its default.
    EXPECT_EQ(fromFile.config.timeServiceHost, DefaultConfig(false).timeServiceHost);

    options.log = "stderr";
    options.window = WindowSize{640, 480};
    auto overridden = LoadConfig(options, "/unused");
    ASSERT_TRUE(overridden.ok());
    EXPECT_EQ(overridden.config.log, "stderr");
    EXPECT_EQ(overridden.config.window, (WindowSize{640, 480}));
    // Overriding goes value by value: the command line replaces the log and the window, while the
    // leaderboard from the file stands.
    EXPECT_EQ(overridden.config.leaderboardId, "monthly");
}

TEST_F(SettingsFileTest, TheTimeServiceIsHttpsUnlessTheFileOrTheCommandLineSaysOtherwise) {
    Options options;
    options.dataDir = dir.string();
    // No file has been written yet, so this is the built-in address.
    EXPECT_EQ(TimeServiceUrl(LoadConfig(options, "/unused").config), "https://worldtimeapi.org");

    Write("settings.toml",
          "time_service_host = \"127.0.0.1:8080\"\ntime_service_scheme = \"http\"\n");
    EXPECT_EQ(TimeServiceUrl(LoadConfig(options, "/unused").config), "http://127.0.0.1:8080");
    for (const char* host : {"localhost", "[::1]:8080"}) {
        Write("settings.toml", std::string("time_service_host = \"") + host +
                                   "\"\ntime_service_scheme = \"http\"\n");
        EXPECT_EQ(TimeServiceUrl(LoadConfig(options, "/unused").config),
                  std::string("http://") + host);
    }

    // The file still asks for http on [::1] at this point. The command line gives scheme and host
    // as a pair and replaces both, so no mix of the two sources can arise.
    options.timeService = TimeServiceAddress{"https", "time.example.org:8443"};
    EXPECT_EQ(TimeServiceUrl(LoadConfig(options, "/unused").config),
              "https://time.example.org:8443");
}

TEST_F(SettingsFileTest, DefaultsApplyWithoutAFileAndHeadlessDrawsAtDesignSize) {
    Options options;
    options.dataDir = dir.string();
    auto window = LoadConfig(options, "/unused");
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window.config.log, "") << "the run decides: stderr headless, a file in a window";
    EXPECT_EQ(window.config.window, (WindowSize{1280, 720}));
    // The same options without a file give 1280x720 in a window and 1920x1080 when headless.
    options.headless = true;
    EXPECT_EQ(LoadConfig(options, "/unused").config.window, (WindowSize{1920, 1080}));

    // No data folder in these options, so the second argument is used this time.
    Options defaultFolder;
    EXPECT_EQ(LoadConfig(defaultFolder, dir.string()).config.dataDir, dir.string());
}

TEST_F(SettingsFileTest, ANamedFileReplacesTheOneInTheDataFolder) {
    Write("settings.toml", "log = \"off\"\n");
    Options options;
    options.dataDir = dir.string();
    // The two files are not merged. The window comes from other.toml, and the log set in
    // settings.toml is not taken over.
    options.settingsFile = Write("other.toml", "window = \"300x200\"\n");
    auto result = LoadConfig(options, "/unused");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.config.log, "");
    EXPECT_EQ(result.config.window, (WindowSize{300, 200}));

    // An unknown key makes settings.toml invalid. Once the named file is dropped, the load has to
    // fail on it, which shows that the data folder's file is read again.
    Write("settings.toml", "bogus = 1\n");
    options.settingsFile.reset();
    EXPECT_FALSE(LoadConfig(options, "/unused").ok());
}

}  // namespace
}  // namespace app
