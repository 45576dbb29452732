/*
 * Translates hand names through the "hand" entries of i18n. The short form swaps in three shorter
 * names and leaves the rest to the full form.
 */
#include "poker/hand_words.h"

#include "i18n/texts.h"
#include "poker/hand_generator.h"
#include "poker/hand_kind.h"

std::string HandWords(std::int32_t pattern) {
    switch (pattern) {
        case HandGenerator::kStraightFlush:
            return i18n::Tr("hand", "STRAIGHT FLUSH");
        case HandGenerator::kFourOfaKind:
            return i18n::Tr("hand", "FOUR OF A KIND");
        case HandGenerator::kFullHouse:
            return i18n::Tr("hand", "FULL HOUSE");
        case HandGenerator::kFlush:
            return i18n::Tr("hand", "FLUSH");
        case HandGenerator::kStraight:
            return i18n::Tr("hand", "STRAIGHT");
        case HandGenerator::kThreeOfaKind:
            return i18n::Tr("hand", "THREE OF A KIND");
        default:
            // A pattern without a case above takes its title from hand_kind.h, with no lookup in
            // Tr here.
            return HandKindTitle(pattern);
    }
}

std::string ShortHandWords(std::int32_t pattern) {
    switch (pattern) {
        case HandGenerator::kStraightFlush:
            return i18n::Tr("hand", "STR. FLUSH");
        case HandGenerator::kFourOfaKind:
            return i18n::Tr("hand", "4 OF A KIND");
        case HandGenerator::kThreeOfaKind:
            return i18n::Tr("hand", "3 OF A KIND");
        default:
            // Just the names with a shorter form are listed above: a full house passes through
            // here and keeps "FULL HOUSE".
            return HandWords(pattern);
    }
}
