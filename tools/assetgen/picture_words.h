// The words drawn into pictures (SPIN on the spin button), in every language the game speaks:
// English, then each language with a catalogue in the repository's assets/i18n, whose
// pictures go to a folder named by its code beside the English ones ("Images/UI/de/...").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct PictureLanguage {
    std::string code;                                    // "" for English
    std::function<std::string(std::string_view)> words;  // the English words in this language
    // `path` ("Images/UI/button_spin") for this language's picture.
    std::string Path(std::string_view path) const;
};

const std::vector<PictureLanguage>& PictureLanguages();

}  // namespace assetgen
