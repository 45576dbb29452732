/*
 * Feeds gettext PO text to i18n::PoCatalogue::Parse and checks what comes back. One text is well
 * formed and must give no errors, with its messages looked up by context and English words
 * together. The other is broken in four places and must give one error for each, in the order of
 * the text, while the sound entries around them can still be found.
 */
#include "i18n/po_catalogue.h"

#include <gtest/gtest.h>

namespace {

// A catalogue as translators and msgmerge write them: a header, comments and references,
// contexts, strings over several lines, escapes, a fuzzy entry, an untranslated one, a plural.
constexpr const char* kCatalogue = R"po(# German texts.
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: slot/slot_table.cpp
msgid "SPIN"
msgstr "DREHEN"

#. a button's word, not the counter's
msgctxt "button"
msgid "BET"
msgstr "SETZEN"

msgid "BET"
msgstr "EINSATZ"

msgid ""
"Leave the table?\n"
"The {0} in play will be lost."
msgstr ""
"Den Tisch verlassen?\n"
"Die {0} im Spiel gehen verloren."

msgid "Say \"hi\"\tand\\go"
msgstr "Sag \"hallo\"\tund\\geh"

#, fuzzy
msgid "No win"
msgstr "Kein Gewinn?"

#, c-format, fuzzy
msgctxt "symbol"
msgid "BELL"
msgstr "GLOCKE?"

msgid "STOP"
msgstr ""

msgid "{0} line"
msgid_plural "{0} lines"
msgstr[0] "{0} Linie"
msgstr[1] "{0} Linien"

#~ msgid "OLD"
#~ msgstr "ALT"

msgid "ÜBER"
msgstr "Über \303\244"
)po";

TEST(PoCatalogue, ReadsContextsLinesAndEscapesAndLeavesOutWhatIsNotTranslated) {
    const i18n::PoCatalogue catalogue = i18n::PoCatalogue::Parse(kCatalogue);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(catalogue.errors().empty()) << catalogue.errors().front();
    const struct {
        const char* context;
        const char* english;
        const char* translation;  // nullptr: none, so the English words show
    } cases[] = {
        {"", "SPIN", "DREHEN"},
        {"button", "BET", "SETZEN"},
        {"", "BET", "EINSATZ"},
        {"", "Leave the table?\nThe {0} in play will be lost.",
         "Den Tisch verlassen?\nDie {0} im Spiel gehen verloren."},
        {"", "Say \"hi\"\tand\\go", "Sag \"hallo\"\tund\\geh"},
        {"", "No win", nullptr},      // fuzzy
        {"symbol", "BELL", nullptr},  // fuzzy among other flags
        {"", "STOP", nullptr},        // untranslated
        {"", "{0} line", nullptr},    // plural forms are not used
        {"", "OLD", nullptr},         // obsolete
        {"", "", nullptr},            // the header
        {"", "\u00dcBER", "\u00dcber \u00e4"},
        {"other", "SPIN", nullptr},  // another context is another message
    };
    for (const auto& c : cases) {
        const std::string* found = catalogue.Find(c.context, c.english);
        if (c.translation == nullptr) {
            EXPECT_EQ(found, nullptr) << c.english;
        } else {
            ASSERT_NE(found, nullptr) << c.english;
            EXPECT_EQ(*found, c.translation);
        }
    }
    // Counts the messages with a usable translation: SPIN, both BETs, the two-line question, the
    // escaped text and ÜBER. An entry kept by mistake under a key not looked up above would show
    // here.
    EXPECT_EQ(catalogue.size(), 6u);
}

TEST(PoCatalogue, NamesTheLinesItCannotReadAndKeepsTheRest) {
    // Broken are the fourth line of the text (no quotes), the seventh (\q), the tenth (msgfoo) and
    // the eleventh (a string on its own). The msgstr lines that follow the two bad msgids must add
    // no errors of their own.
    const i18n::PoCatalogue catalogue = i18n::PoCatalogue::Parse(
        "msgid \"SPIN\"\nmsgstr \"DREHEN\"\n\nmsgid DEAL\nmsgstr \"GEBEN\"\n\n"
        "msgid \"A\\q\"\nmsgstr \"B\"\n\nmsgfoo \"x\"\n\"stray\"\n\nmsgid \"PLAY\"\r\n"
        "msgstr \"SPIELEN\"\r\n");
    ASSERT_EQ(catalogue.errors().size(), 4u);
    // rfind from position 0 can match only at the front, so this tests how the message begins.
    EXPECT_EQ(catalogue.errors()[0].rfind("line 4: ", 0), 0u) << catalogue.errors()[0];
    EXPECT_NE(catalogue.errors()[1].find("unknown escape"), std::string::npos);
    EXPECT_NE(catalogue.errors()[2].find("unknown keyword 'msgfoo'"), std::string::npos);
    EXPECT_EQ(catalogue.errors()[3], "line 11: a continued string without a keyword before it");
    ASSERT_NE(catalogue.Find("", "SPIN"), nullptr);
    ASSERT_NE(catalogue.Find("", "PLAY"), nullptr) << "Windows line ends";
    EXPECT_EQ(*catalogue.Find("", "PLAY"), "SPIELEN");
}

}  // namespace
