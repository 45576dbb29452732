/*
 * Translates a kept record in one pass from left to right. At the start of each word it tries the
 * phrases in table order and writes the translation of the first that fits as whole words; what
 * fits none is copied unchanged. Nothing is changed when the language is English.
 */
#include "table/record_words.h"

#include <array>

#include "i18n/texts.h"

namespace table_texts {

namespace {

// Every phrase the games write into a round's record, longest first where one begins another.
constexpr std::array<std::string_view, 40> kPhrases{
    i18n::Mark("record", "left the table after"),
    i18n::Mark("record", "left the table"),
    i18n::Mark("record", "lost the first pick"),
    i18n::Mark("record", "lost after"),
    i18n::Mark("record", "no pick, stake back"),
    i18n::Mark("record", "all six by ball"),
    i18n::Mark("record", "no hit"),
    i18n::Mark("record", "no win"),
    i18n::Mark("record", "Straight Flush"),
    i18n::Mark("record", "Four of a Kind"),
    i18n::Mark("record", "Full House"),
    i18n::Mark("record", "Flush"),
    i18n::Mark("record", "Straight"),
    i18n::Mark("record", "Three of a Kind"),
    i18n::Mark("record", "losing hand"),
    i18n::Mark("record", "collected"),
    i18n::Mark("record", "doubles"),
    i18n::Mark("record", "double"),
    i18n::Mark("record", "lines"),
    i18n::Mark("record", "left"),
    i18n::Mark("record", "red"),
    i18n::Mark("record", "black"),
    i18n::Mark("record", "right"),
    i18n::Mark("record", "wrong"),
    i18n::Mark("record", "orange"),
    i18n::Mark("record", "lemon"),
    i18n::Mark("record", "plum"),
    i18n::Mark("record", "banana"),
    i18n::Mark("record", "cherry"),
    i18n::Mark("record", "grapes"),
    i18n::Mark("record", "watermelon"),
    i18n::Mark("record", "bar"),
    i18n::Mark("record", "seven"),
    i18n::Mark("record", "strawberry"),
    i18n::Mark("record", "bell"),
    i18n::Mark("record", "round"),
    i18n::Mark("record", "gamble"),
    i18n::Mark("record", "slot"),
    i18n::Mark("record", "poker"),
    i18n::Mark("record", "lotto"),
};

bool IsLetter(char c) {
    // Plain ASCII letters only, so digits, punctuation and the bytes of accented letters all count
    // as word boundaries.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string RecordWords(std::string_view outcome) {
    if (i18n::Language() == "en") return std::string(outcome);
    std::string out;
    out.reserve(outcome.size() + 16);
    std::size_t i = 0;
    while (i < outcome.size()) {
        const bool wordStart = IsLetter(outcome[i]) && (i == 0 || !IsLetter(outcome[i - 1]));
        bool replaced = false;
        if (wordStart) {
            // The first fit wins, so order matters: were "left" tried before "left the table
            // after", the rest of that phrase would stay in English.
            for (const std::string_view phrase : kPhrases) {
                const std::size_t end = i + phrase.size();
                // Near the end of the record substr returns a shorter piece, which simply does not
                // match.
                if (outcome.substr(i, phrase.size()) != phrase) continue;
                // Keeps "double" from matching inside a longer word such as "doubled".
                if (end < outcome.size() && IsLetter(outcome[end])) continue;  // a longer word
                out += i18n::Tr("record", phrase);
                i = end;
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        // The rest of an unknown word, or one character between words.
        do {
            // At least one character is copied each time, so the outer loop always moves on. In
            // "lemon x5" the phrase "lemon" is replaced, then the space, the "x" and the "5" are
            // copied in three separate turns.
            out.push_back(outcome[i]);
            ++i;
        } while (i < outcome.size() && IsLetter(outcome[i]) && IsLetter(outcome[i - 1]));
    }
    return out;
}

}  // namespace table_texts
