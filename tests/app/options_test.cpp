/*
 * Runs whole command lines through ParseOptions and checks either the parsed fields of a good line
 * or the one-line error of a bad one. Most lines are written as one string, which Split cuts into
 * the argument views that ParseOptions takes. Those views point into storage that Split reuses, so
 * a line has to be parsed before Split is called again. Accepted and refused lines often sit on
 * both sides of the same limit, so moving a limit means changing both lists. The loopback rule and
 * the help text are checked directly, without a command line.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Cuts at whitespace only and knows no quotes, so an argument that is empty or holds a space
// cannot be written this way. An empty line gives no arguments at all. The result of one call dies
// with the next, which clears `words`; two split lines can't be kept side by side.
std::vector<std::string_view> Split(const std::string& line) {
    static std::vector<std::string> words;  // keeps the views valid for the test
    words.clear();
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    // The views are made only once the last word is stored. Growing the vector moves its strings,
    // and a short string keeps its characters inside itself, so a view taken during the loop could
    // be left dangling.
    return {words.begin(), words.end()};
}

TEST(Options, GoodCommandLinesGiveTheirValues) {
    // Values come in both spellings here: as the next argument (`--frames 3000`) and after an
    // equals sign (`--asset-dir=/a`).
    const auto o = ParseOptions(
        Split("--headless --frames 3000 --open slot --spins 20 --seed 7 --data-dir /tmp/d "
              "--screenshot out.png --realtime --log off --window 800x600 --settings s.toml "
              "--asset-dir=/a --tap GambleButton@200,Card2@0 --print-scene scene.json"));
    // Stops the test on a refused line, so that the error is reported once rather than as a
    // mismatch in every field below.
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_TRUE(o.options.headless);
    EXPECT_TRUE(o.options.realtime);
    EXPECT_EQ(o.options.frames, 3000);
    EXPECT_EQ(o.options.open, "slot");
    EXPECT_EQ(o.options.spins, 20);
    EXPECT_EQ(o.options.seed, 7u);
    EXPECT_EQ(o.options.dataDir, "/tmp/d");
    EXPECT_EQ(o.options.screenshot, "out.png");
    EXPECT_EQ(o.options.printScene, "scene.json");
    EXPECT_EQ(o.options.log, "off");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(o.options.window, (WindowSize{800, 600}));
    EXPECT_EQ(o.options.settingsFile, "s.toml");
    EXPECT_EQ(o.options.assetDir, "/a");
    // The taps keep the order of the command line, not of their frames: 200 comes before 0. Frame
    // 0 is a valid target, although --frames itself starts from 1.
    EXPECT_EQ(o.options.taps, (std::vector<ScriptedTap>{{"GambleButton", 200}, {"Card2", 0}}));
    EXPECT_FALSE(o.options.printProfile);

    // The three poker options lean on each other: --double and --doubles are given together, and
    // both need --deals. The refused lines further down leave out one at a time.
    const auto poker = ParseOptions(
        Split("--headless --frames 20000 --open poker --deals 50 --double alternate --doubles 2"));
    ASSERT_TRUE(poker.ok()) << poker.error;
    EXPECT_EQ(poker.options.open, "poker");
    EXPECT_EQ(poker.options.deals, 50);
    EXPECT_EQ(poker.options.doubleCall, "alternate");
    EXPECT_EQ(poker.options.doubles, 2);

    const auto lotto = ParseOptions(
        Split("--headless --frames 16000 --open lotto --picks 3,7,12,25,31,44 --plays 3 --seed 5"));
    ASSERT_TRUE(lotto.ok()) << lotto.error;
    EXPECT_EQ(lotto.options.open, "lotto");
    EXPECT_EQ(lotto.options.picks, (std::vector<int>{3, 7, 12, 25, 31, 44}));
    EXPECT_EQ(lotto.options.plays, 3);

    const auto german = ParseOptions(Split("--headless --frames 60 --lang de"));
    ASSERT_TRUE(german.ok()) << german.error;
    EXPECT_EQ(german.options.language, "de");
    // Without --lang the language stays empty instead of being filled with a default, so a caller
    // can tell "not chosen" from "chosen".
    EXPECT_FALSE(ParseOptions(Split("--frames 1 --headless")).options.language.has_value());

    const auto time = ParseOptions(Split("--time-service http://127.0.0.1:8080"));
    ASSERT_TRUE(time.ok()) << time.error;
    // Has to be an ASSERT: reading through an empty optional in the next lines would be undefined
    // behaviour.
    ASSERT_TRUE(time.options.timeService.has_value());
    EXPECT_EQ(time.options.timeService->scheme, "http");
    // The port stays part of the host; only the scheme is split off.
    EXPECT_EQ(time.options.timeService->host, "127.0.0.1:8080");
}

TEST(Options, AcceptedForms) {
    // Several lines sit exactly on a limit. 18446744073709551615 is the largest 64-bit seed, and
    // 48 and 1 are the outermost lotto numbers. 7680x4320 is the largest pixel count, 33,177,600,
    // and 4320x7680 shows that it is the product that counts, not width and height apart.
    // 8192x1024 has the longest side allowed with far fewer pixels. A `--` with nothing after it
    // is accepted too.
    for (const char* line : {
             "",
             "--help",
             "-h",
             "--print-profile --data-dir d",
             "--print-profile --data-dir=d --settings=s --log=stderr",
             "--open slot",
             "--open lotto --picks 48,1,2,3,4,5",
             "--window 1x1",
             "--window 7680x4320",
             "--window 4320x7680",
             "--window 8192x1024",
             "--seed 0",
             "--seed 18446744073709551615",
             "--headless --frames 1",
             "--headless --frames=1 --window=1024x768 --screenshot=a.png",
             "--open store",
             "--time-service http://127.0.0.1:8080/",
             "--time-service https://[::1]:8443",
             "--version",
             "--headless --frames 1 --",
             "--",
             "--print-history --data-dir d",
             "--verify-history --data-dir d --log off",
             "--headless --frames 9 --open slot --autoplay 10",
             "--headless --frames 9 --open slot --autoplay 10 --stop-win 50 --stop-loss=10",
         }) {
        // The line is split and parsed again for the message, which gtest evaluates only when the
        // check fails.
        EXPECT_TRUE(ParseOptions(Split(line)).ok())
            << line << ": " << ParseOptions(Split(line)).error;
    }
}

TEST(Options, BadCommandLinesNameTheProblem) {
    // Many lines are one step beyond an accepted one: a seed ending in 616 instead of 615, ball 49
    // instead of 48, a side of 8193 instead of 8192. 8192x8192 passes the limit on each side but
    // has 67,108,864 pixels, about twice what is allowed, so it gets the message about the total.
    // Where a line breaks a rule between two options, the text also fixes which option is named
    // first.
    const struct {
        const char* line;
        const char* message;  // a part of the one-line message
    } cases[] = {
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"slot", "unexpected argument 'slot'"},
        {"--seed", "--seed needs a value"},
        {"--seed -1", "--seed expects a whole number"},
        {"--seed 7x", "--seed expects a whole number"},
        {"--seed 18446744073709551616", "--seed expects a whole number"},
        {"--headless --frames 0", "--frames expects a whole number from 1"},
        {"--headless --frames ten", "--frames expects a whole number from 1"},
        {"--headless --frames +5", "--frames expects a whole number from 1"},
        {"--headless", "--headless needs --frames"},
        {"--frames 10", "--frames only works with --headless"},
        {"--spins 3 --open slot", "--spins only works with --headless"},
        {"--realtime", "--realtime only works with --headless"},
        {"--tap SpinButton@3", "--tap only works with --headless"},
        {"--headless --frames 9 --tap SpinButton", "--tap expects NAME@FRAME"},
        {"--headless --frames 9 --tap @4", "--tap expects NAME@FRAME"},
        {"--headless --frames 9 --tap A@1,", "--tap expects NAME@FRAME"},
        {"--headless --frames 9 --tap A@x", "--tap expects NAME@FRAME"},
        {"--screenshot a.png", "--screenshot only works with --headless"},
        {"--headless --frames 9 --spins 3", "--spins needs --open slot"},
        {"--headless --frames 9 --open slot --spins 0", "--spins expects a whole number from 1"},
        {"--open roulette", "--open knows the games 'slot', 'poker' and 'lotto'"},
        {"--lang fr", "--lang knows 'en' and 'de', got 'fr'"},
        {"--lang", "--lang needs a value"},
        {"--headless --frames 9 --deals 3", "--deals needs --open poker"},
        {"--headless --frames 9 --open slot --deals 3", "--deals needs --open poker"},
        {"--deals 3 --open poker", "--deals only works with --headless"},
        {"--headless --frames 9 --open poker --deals 3 --double blue --doubles 2",
         "--double expects red, black or alternate"},
        {"--headless --frames 9 --open poker --double red --doubles 2", "--double needs --deals"},
        {"--headless --frames 9 --open poker --deals 3 --double red", "--double needs --doubles"},
        {"--headless --frames 9 --open poker --deals 3 --doubles 2", "--doubles needs --double"},
        {"--headless --frames 9 --open poker --deals 3 --double red --doubles 0",
         "--doubles expects a whole number from 1 to 31"},
        {"--open lotto --picks 3,7,12,25,31", "--picks expects six different numbers"},
        {"--open lotto --picks 3,7,12,25,31,44,45", "--picks expects six different numbers"},
        {"--open lotto --picks 3,7,12,25,31,31", "--picks expects six different numbers"},
        {"--open lotto --picks 0,7,12,25,31,44", "--picks expects six different numbers"},
        {"--open lotto --picks 3,7,12,25,31,49", "--picks expects six different numbers"},
        {"--open lotto --picks 3,7,,25,31,44", "--picks expects six different numbers"},
        {"--open lotto --picks 3,7,12,25,31,44,", "--picks expects six different numbers"},
        {"--open slot --picks 3,7,12,25,31,44", "--picks needs --open lotto"},
        {"--headless --frames 9 --open lotto --plays 2", "--plays needs --picks"},
        {"--open lotto --picks 3,7,12,25,31,44 --plays 2", "--plays only works with --headless"},
        {"--time-service ftp://example.org", "--time-service expects http(s)://HOST[:PORT]"},
        {"--time-service https://", "--time-service expects http(s)://HOST[:PORT]"},
        {"--time-service https://example.org/api", "--time-service expects http(s)://HOST"},
        {"--time-service https://example.org:99999", "--time-service expects http(s)://HOST"},
        {"--time-service https://user@example.org", "--time-service expects http(s)://HOST"},
        {"--time-service http://example.org",
         "--time-service http://example.org: plain http:// is only for a test server on this "
         "machine (localhost, 127.0.0.1 or [::1]); example.org needs https://"},
        {"--time-service http://127.0.0.1.example.org", "plain http:// is only for"},
        {"--time-service http://10.0.0.1:8080", "plain http:// is only for"},
        {"--window 800", "--window expects WIDTHxHEIGHT"},
        {"--window 0x600", "--window expects WIDTHxHEIGHT"},
        {"--window 800x-6", "--window expects WIDTHxHEIGHT"},
        {"--window 16385x100", "--window expects WIDTHxHEIGHT"},
        // Frames the renderer cannot hold (16384 x 16384 took 3.2 GB headless).
        {"--window 8193x100", "each side up to 8192"},
        {"--window 16384x16384", "--window expects WIDTHxHEIGHT"},
        {"--window 8192x8192", "at most 7680x4320 pixels"},
        {"--data-dir=", "--data-dir needs a non-empty value"},
        {"--seed 1 --seed 2", "--seed is given twice"},
        {"--headless=yes --frames 3", "--headless takes no value"},
        {"--print-profile --headless --frames 3", "--print-profile only reads the save"},
        {"--print-profile --seed 3", "--print-profile only reads the save"},
        {"--print-history --print-scene s.json", "--print-history only reads the save"},
        {"--verify-history --seed 3", "--verify-history only reads the save"},
        {"--verify-history --print-history", "read the save one at a time"},
        {"--print-scene=", "--print-scene needs a non-empty value"},
        {"--headless --frames 3 --screenshot s --print-scene s",
         "--screenshot and --print-scene name the same file"},
        {"-- --headless", "unexpected argument '--headless'"},
        {"--headless --frames 2 -- slot", "unexpected argument 'slot'"},
        {"-- --", "unexpected argument '--'"},
        {"--version --version", "--version is given twice"},
    };
    for (const auto& c : cases) {
        const OptionsResult result = ParseOptions(Split(c.line));
        EXPECT_FALSE(result.ok()) << c.line;
        // A part is enough, so the rest of a message can be reworded without touching the table.
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << c.line << " -> " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
        // With position 0, rfind can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(result.error.rfind("casino: ", 0), 0u) << result.error;
    }
}

// Refused before anything is opened, in one line that shows the path cut short.
TEST(Options, APathTheSystemCannotTakeIsRefusedForEveryPathOption) {
    // 5 characters of "/tmp/" and 5000 letters make the 5005 that the message must give. The
    // single name is too long as well, so this also fixes that the length of the whole path is
    // reported first.
    const std::string tooLong = "/tmp/" + std::string(5000, 'a');
    // Only 307 characters in all, so the path as a whole is short enough on Linux, where the usual
    // limit is 4096. Its middle name of 300 is over the usual 255 for one name.
    const std::string longName = "/tmp/" + std::string(300, 'n') + "/x";
    for (const char* option :
         {"--data-dir", "--settings", "--asset-dir", "--log", "--screenshot"}) {
        // Both pairs have the same type, a string and a literal, which the braced list needs in
        // order to be deduced. The pairs hold their own copies of the paths for the whole loop.
        for (const auto& [path, reason] :
             {std::pair{tooLong, "the path is longer than the system allows (5005 characters"},
              std::pair{longName, "a name in the path is longer than the system allows (300"}}) {
            // The arguments are listed directly; the literals and the pair's string outlive the
            // call, so Split's storage isn't needed.
            const OptionsResult result =
                ParseOptions({"--headless", "--frames", "1", option, path});
            EXPECT_FALSE(result.ok()) << option;
            // The option comes right after the program's name, followed by the beginning of the
            // path, so the player sees which of several paths is meant.
            EXPECT_EQ(result.error.rfind(std::string("casino: ") + option + " /tmp/", 0), 0u)
                << result.error;
            EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
            // Both paths are longer than 250 characters by themselves, so the message can stay
            // under that only by cutting them.
            EXPECT_LT(result.error.size(), 250u) << result.error;
        }
    }
}

TEST(Options, OnlyThisMachineCountsAsLoopback) {
    // The whole 127.x.x.x range counts, not just 127.0.0.1. A port may follow, and the case of
    // `localhost` doesn't matter.
    for (const char* host :
         {"127.0.0.1", "127.1.2.3:8080", "localhost", "LocalHost:80", "[::1]", "[::1]:8443"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host :
         {"127.0.0.1.example.org", "128.0.0.1", "127.0.0", "127.0.0.256", "127.0.0.1.",
          "localhost.example.org", "[::2]", "[::10]", "example.org", "0177.0.0.1", "1270.0.0.1"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* name :
         {"--data-dir",     "--settings",    "--asset-dir", "--seed",          "--log",
          "--window",       "--open",        "--help",      "--headless",      "--frames",
          "--screenshot",   "--spins",       "--realtime",  "--print-profile", "--version",
          "--time-service", "--deals",       "--double",    "--doubles",       "--picks",
          "--plays",        "--print-scene", "--lang"}) {
        // Looks for the bare name anywhere in the text, so the layout and the descriptions of the
        // help can change freely.
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace app
