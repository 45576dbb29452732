/*
 * Turns a pattern id into words: a name, the same in capitals, and a short form for narrow boxes.
 * The title is made from the name, and the short title falls back on the title, so a renamed kind
 * changes everywhere but in the spelled-out short forms.
 */
#include "poker/hand_kind.h"

#include "poker/hand_generator.h"

std::string HandKindName(std::int32_t pattern) {
    switch (pattern) {
        case HandGenerator::kStraightFlush:
            return "Straight Flush";
        case HandGenerator::kFourOfaKind:
            return "Four of a Kind";
        case HandGenerator::kFullHouse:
            return "Full House";
        case HandGenerator::kFlush:
            return "Flush";
        case HandGenerator::kStraight:
            return "Straight";
        case HandGenerator::kThreeOfaKind:
            return "Three of a Kind";
        case HandGenerator::kLoseHand:
            return "losing hand";
        default:
            // An unknown id stays readable: -1 gives "pattern -1".
            return "pattern " + std::to_string(pattern);
    }
}

std::string HandKindTitle(std::int32_t pattern) {
    std::string title = HandKindName(pattern);
    for (char& c : title) {
        // Shifts ASCII letters only; digits and spaces pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return title;
}

std::string HandKindShortTitle(std::int32_t pattern) {
    switch (pattern) {
        case HandGenerator::kStraightFlush:
            return "STR. FLUSH";
        case HandGenerator::kFourOfaKind:
            return "4 OF A KIND";
        case HandGenerator::kThreeOfaKind:
            return "3 OF A KIND";
        default:
            return HandKindTitle(pattern);
    }
}
