// What the README and the manual page tell a player holds: every settings example in the
// README is a file the game takes, --help names every option the game takes, and the manual
// page lists all of them, every game and every settings key.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/settings.h"

namespace {

// A file that cannot be opened gives an empty string and no error, because nothing is inserted
// from its buffer. The tests tell a missing README or manual page by that emptiness.
std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Splits at '\n' and drops it. Blank lines are kept, but a final newline adds no extra entry:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text of every ```toml block.
std::vector<std::string> TomlBlocks(const std::string& markdown) {
    std::vector<std::string> blocks;
    // Serves as both the state and the destination: null outside a block, otherwise the string
    // being filled.
    std::string* block = nullptr;
    for (const std::string& line : Lines(markdown)) {
        if (block == nullptr && line == "```toml") {
            // The pointer stays valid while it is used, because the vector grows only when no
            // block is open. Moving this call elsewhere could leave it pointing into freed
            // storage.
            block = &blocks.emplace_back();
        } else if (block != nullptr && line == "```") {
            block = nullptr;
        } else if (block != nullptr) {
            *block += line + "\n";
        }
    }
    return blocks;
}

// The example with its commented-out keys ("# ads_app_id = ...") switched on.
std::string WithEveryKey(const std::string& example) {
    std::string text;
    for (const std::string& line : Lines(example)) {
        // Both marks are required: "# log = ..." becomes "log = ...", while a prose comment
        // without " = " stays a comment. Prose that contains " = " would be switched on too and
        // reach the parser as a setting.
        const bool commentedKey = line.rfind("# ", 0) == 0 && line.find(" = ") != std::string::npos;
        text += (commentedKey ? line.substr(2) : line) + "\n";
    }
    return text;
}

// The keys an example sets, commented out or not.
std::set<std::string> KeysOf(const std::string& example) {
    std::set<std::string> keys;
    for (const std::string& line : Lines(WithEveryKey(example))) {
        const std::size_t equals = line.find(" = ");
        // Reading line[0] is fine because a found " = " means the line is not empty. Table headers
        // and prose have no " = " and are passed over.
        if (equals != std::string::npos && line[0] != '#') keys.insert(line.substr(0, equals));
    }
    return keys;
}

// The options --help lists: lines "  --name ..." (and "  --").
std::vector<std::string> HelpOptions() {
    std::vector<std::string> names;
    for (const std::string& line : Lines(app::UsageText())) {
        if (line.rfind("  -", 0) != 0) continue;
        // The search for the space starts at 2, past the indent, so "  --seed N" gives "--seed".
        // For a bare "  --" no space is found; the count becomes huge and substr stops at the end
        // of the line, giving "--".
        names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

// How the manual page writes an option in bold: "\fB\-\-data\-dir\fR".
std::string RoffBold(const std::string& option) {
    // Each hyphen gets a backslash because roff may typeset a plain '-' as a typographic hyphen,
    // and the page is searched for this exact source text.
    std::string escaped;
    for (char c : option)
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return "\\fB" + escaped + "\\fR";
}

// The lines of the manual page's section `name` (".SH NAME" up to the next ".SH").
std::string Section(const std::string& page, const std::string& name) {
    // The newline after the name makes the whole heading match, so "SETTINGS" would not find a
    // longer heading that begins with that word. An absent section gives an empty string, in which
    // the callers' searches then fail.
    const std::size_t start = page.find(".SH " + name + "\n");
    if (start == std::string::npos) return {};
    // Starting one past the heading keeps it from being taken as its own end. The last section has
    // no following ".SH" and runs to the end of the page.
    const std::size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Readme, EverySettingsExampleIsAFileTheGameTakesAndTogetherTheyShowEveryKey) {
    const std::vector<std::string> examples = TomlBlocks(Read(CASINO_README));
    ASSERT_FALSE(examples.empty()) << "README.md has no ```toml example";
    // Gathers the settings across the examples, since no single example has to show every key.
    // Just the presence of a value counts, so a later example may overwrite an earlier one.
    app::Settings every;
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const std::string name = "README.md settings example " + std::to_string(i + 1);
        const app::SettingsResult asWritten = app::ParseSettings(examples[i], name);
        EXPECT_TRUE(asWritten.ok()) << asWritten.error << "\n" << examples[i];
        const app::SettingsResult full = app::ParseSettings(WithEveryKey(examples[i]), name);
        // Stops the test here, unlike the check of the example as written, because the settings
        // read below mean something only after a successful parse.
        ASSERT_TRUE(full.ok()) << "with its commented keys: " << full.error;
        const app::Settings& s = full.settings;
        if (s.timeServiceHost) every.timeServiceHost = s.timeServiceHost;
        if (s.timeServiceScheme) every.timeServiceScheme = s.timeServiceScheme;
        if (s.adsAppId) every.adsAppId = s.adsAppId;
        if (s.adsBannerId) every.adsBannerId = s.adsBannerId;
        if (s.adsRewardedId) every.adsRewardedId = s.adsRewardedId;
        if (s.leaderboardId) every.leaderboardId = s.leaderboardId;
        if (s.log) every.log = s.log;
        if (s.window) every.window = s.window;
        if (s.assetDir) every.assetDir = s.assetDir;
        if (s.sessionReminder) every.sessionReminder = s.sessionReminder;
    }
    // A new settings key has to be added both to the copying above and to this condition, or its
    // absence from the README goes unnoticed here.
    EXPECT_TRUE(every.timeServiceHost && every.timeServiceScheme && every.adsAppId &&
                every.adsBannerId && every.adsRewardedId && every.leaderboardId && every.log &&
                every.window && every.assetDir && every.sessionReminder)
        << "a settings key is missing from the README's examples";
}

TEST(Help, NamesEveryOptionTheGameTakesAndNoOther) {
    std::set<std::string> taken;
    for (const std::string& name : app::OptionNames()) {
        if (name.rfind("--", 0) == 0) taken.insert(name);  // "-h" is --help's short form
    }
    const std::vector<std::string> listed = HelpOptions();
    EXPECT_EQ(taken, std::set<std::string>(listed.begin(), listed.end()));
    // The set comparison above hides repeats, so the sizes are compared as well: three lines
    // naming two options give 2 against 3.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size())
        << "an option is listed twice";
}

TEST(ManPage, ListsEveryOptionOfHelpAndDescribesEveryGameAndSettingsKey) {
    const std::string page = Read(CASINO_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << CASINO_MAN_PAGE << " is missing (it is built with casino)";
    const std::string options = Section(page, "OPTIONS");
    for (const std::string& option : HelpOptions()) {
        // The ".TP" in front demands an entry of its own, not a mention in running text. The
        // closing "\fR" keeps "--double" from being satisfied by the entry for "--doubles".
        EXPECT_NE(options.find(".TP\n" + RoffBold(option)), std::string::npos)
            << option << " is not among the manual page's options";
    }
    const std::string description = Section(page, "DESCRIPTION");
    // The search is literal, so a phrase such as "card double-up" must not be broken across two
    // lines of the page's source.
    for (const char* game : {"Fruit slot", "card double-up", "Poker", "red/black", "Lotto"})
        EXPECT_NE(description.find(game), std::string::npos) << game;

    const std::string settings = Section(page, "SETTINGS");
    std::set<std::string> keys;
    for (const std::string& line : Lines(settings)) {
        if (line.rfind(".B ", 0) != 0 && line.rfind(".BR ", 0) != 0) continue;
        std::string word = line.substr(line.find(' ') + 1);
        // Keeps the first word after the macro, so ".BR log , window" would give just "log". With
        // neither a space nor a comma the whole rest of the line is the word.
        word = word.substr(0, word.find_first_of(" ,"));
        if (word.find('\\') == std::string::npos) keys.insert(word);  // not an option
    }
    std::set<std::string> documented;
    for (const std::string& example : TomlBlocks(Read(CASINO_README))) {
        const std::set<std::string> some = KeysOf(example);
        documented.insert(some.begin(), some.end());
    }
    // Equality works in both directions: a key described on the page but absent from the README
    // fails just like the reverse.
    EXPECT_EQ(keys, documented) << "the manual page's settings keys and the README's";
}

}  // namespace
