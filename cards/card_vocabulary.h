// The card vocabulary every card game shares: suit and value tables, card names
// ("queen_of_hearts") and picture paths. Cards travel between games only as names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cards {

inline constexpr std::array<std::string_view, 4> kSuits{"clubs", "diamonds", "spades", "hearts"};
inline constexpr std::array<std::string_view, 13> kValues{
    "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "ace"};
inline constexpr std::string_view kPictureFolder = "Images/Cards/";
inline constexpr std::string_view kBackPicture = "Images/Cards/back";

// value text, "_of_", suit text; indices must be in range (value 0..12, suit 0..3).
inline std::string CardName(std::int32_t valueIndex, std::int32_t suitIndex) {
    std::string name(kValues.at(static_cast<std::size_t>(valueIndex)));
    name += "_of_";
    name += kSuits.at(static_cast<std::size_t>(suitIndex));
    return name;
}

inline std::string PicturePath(std::string_view cardName) {
    return std::string(kPictureFolder) + std::string(cardName);
}

// A card beats another when its value is strictly higher: suits never count, a tie loses.
inline bool Beats(std::int32_t valueIndex, std::int32_t otherValueIndex) {
    return valueIndex > otherValueIndex;
}

// Diamonds and hearts are red; clubs and spades black. Decided from the name's suit.
inline bool IsRed(std::string_view cardName) {
    return cardName.ends_with("_of_diamonds") || cardName.ends_with("_of_hearts");
}

}  // namespace cards
