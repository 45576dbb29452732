// The settings' guard against toml++ 3.3.0's whitespace fault, tried on the library itself:
// compiled here from its headers, with its unreachable point made to stop the program, so a
// text the guard lets through that would reach it fails this test in every build. Its own
// assertions are off in every build, as in Debian's library (some fire on texts it then
// refuses well, such as "[#").
#define TOML_HEADER_ONLY 1
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/impl/preprocessor.h>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void TomlReachedItsUnreachablePoint() {
    std::fputs("toml++ reached its unreachable point\n", stderr);
    std::abort();
}
#undef TOML_UNREACHABLE
#define TOML_UNREACHABLE TomlReachedItsUnreachablePoint()

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <random>
#include <string>
#include <vector>

#include "app/toml_guard.h"

namespace app {
namespace {

// Parses as the settings do; a bad text is an error like any other.
bool Parses(const std::string& text) {
    try {
        (void)toml::parse(std::string_view(text), std::string_view("s.toml"));
        return true;
    } catch (const toml::parse_error&) {
        return false;
    }
}

// The fuzzer's find (it starts with ef b2 bf, U+FCBF) and the other places the library asks
// "is this whitespace?" of a character beyond ASCII.
const struct {
    const char* text;
    std::size_t line, column;
} kMisread[] = {
    {"\xEF\xB2\xBF", 1, 1},
    {"\xEF\xB2\xBF = 1\n", 1, 1},
    {"log = 'off'\xEF\xB2\xBF", 1, 12},
    {"log = 'off' \xEF\xBB\xBE", 1, 13},   // U+FEFE, the last of the range
    {"window \xEF\xAF\x96= '1x1'", 1, 8},  // U+FBD6
    {"session_reminder = tru\xC3\xA9", 1, 23},
    {"a = [1,\xE3\x80\x81 2]", 1, 8},  // U+3001
    {"[t\xCC\xAA]", 1, 3},             // U+032A, upstream's example
    {"# \xC3\xA9\n\n\xC3\xA9 = 1", 3, 1},
    {"a = \"\"\"x\\\n   \xC3\xA9\"\"\"", 2, 4},  // after a line-ending backslash
    {"a = \"\"\"\\\xC3\xA9\"\"\"", 1, 9},        // right after a backslash
    {"\xEF\xBB\xBF\xEF\xBB\xBE", 1, 2},          // a byte-order mark, then U+FEFE
};

TEST(TomlGuard, TheFuzzersFindReachesTheLibrarysUnreachablePointUnguarded) {
    EXPECT_DEATH((void)Parses(kMisread[0].text), "unreachable point");
}

TEST(TomlGuard, EveryPlaceTheLibraryMisreadsIsFoundWithItsLineAndColumn) {
    for (const auto& c : kMisread) {
        const auto found = FindMisreadCharacter(c.text);
        ASSERT_TRUE(found.has_value()) << c.text;
        EXPECT_EQ(found->line, c.line) << c.text;
        EXPECT_EQ(found->column, c.column) << c.text;
    }
}

TEST(TomlGuard, AnyCharacterInQuotesOrCommentsIsLetThrough) {
    for (const char* text : {
             "asset_dir = \"/home/j\xC3\xBCrgen/art\"  # Gr\xC3\xBC\xC3\x9F\x65 \xEF\xB2\xBF",
             "a = '\xEF\xB2\xBF'\nb = \"\"\"\xEF\xB2\xBF\n\xC3\xA9\"\"\"\nc = '''\xC3\xA9'''",
             "\"\xC3\xA9\" = 1",
             "a = \"\\\"\xC3\xA9\"",
             "a = \"\"\"x\\\\\xC3\xA9\"\"\"",     // an escaped backslash ends no line
             "a = \"\"\"q\"\"\"\"\" # \xC3\xA9",  // two quotes before the closing three
             "\xEF\xBB\xBFlog = 'off'",
         }) {
        EXPECT_FALSE(FindMisreadCharacter(text).has_value()) << text;
        EXPECT_TRUE(Parses(text)) << text;
    }
}

// Texts made of settings-like pieces and characters from every range the library misreads;
// whatever the guard lets through must come back from the library, parsed or refused.
TEST(TomlGuard, NoTextTheGuardLetsThroughReachesTheUnreachablePoint) {
    const std::vector<std::string> pieces{"log",
                                          " ",
                                          "=",
                                          "1",
                                          "\"",
                                          "'",
                                          "\"\"\"",
                                          "'''",
                                          "\\",
                                          "\n",
                                          "\r\n",
                                          "#",
                                          "[",
                                          "]",
                                          "{",
                                          "}",
                                          ",",
                                          ".",
                                          "true",
                                          "\t",
                                          "\xC3\xA9",
                                          "\xEF\xB2\xBF",
                                          "\xE3\x80\x81",
                                          "\xC2\xA0",
                                          "\xE2\x80\x80",
                                          "\xEF\xBB\xBF",
                                          "\xEF\xAC\xA6",
                                          "\xCC\xAA",
                                          "x"};
    std::mt19937 random(20260101);  // fixed: the same texts on every run
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    int guarded = 0;
    int parsed = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int k = length(random); k > 0; --k)
            text += pieces[piece(random)];
        if (FindMisreadCharacter(text)) {
            ++guarded;
        } else {
            parsed += Parses(text) ? 1 : 0;
        }
    }
    EXPECT_GT(guarded, 1000);
    EXPECT_GT(parsed, 100);
}

}  // namespace
}  // namespace app
