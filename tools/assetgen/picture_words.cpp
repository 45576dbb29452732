/*
 * Lists the picture languages with a word lookup for each, and derives their resource paths. The
 * list is built on the first call and then shared, English first; a language whose catalogue
 * cannot be opened is left out.
 */
#include "tools/assetgen/picture_words.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "i18n/po_catalogue.h"
#include "i18n/texts.h"

namespace assetgen {

std::string PictureLanguage::Path(std::string_view path) const {
    if (code.empty()) return std::string(path);
    const std::size_t slash = path.rfind('/');
    // With code "de", "Images/UI/button_spin" becomes "Images/UI/" + "de" + "/button_spin". The
    // path must contain a slash, or the second substr throws.
    std::string out(path.substr(0, slash + 1));
    out += code;
    out += path.substr(slash);
    return out;
}

const std::vector<PictureLanguage>& PictureLanguages() {
    static const std::vector<PictureLanguage> languages = [] {
        std::vector<PictureLanguage> found{
            {"", [](std::string_view english) { return std::string(english); }}};
        for (const std::string& code : i18n::Languages()) {
            if (code == "en") continue;
            std::ifstream in(std::string(CASINO_CATALOGUE_DIR) + "/" + code + ".po",
                             std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            auto catalogue =
                std::make_shared<i18n::PoCatalogue>(i18n::PoCatalogue::Parse(text.str()));
            // Copies of this function share one catalogue through the pointer. A word without a
            // translation stays English.
            found.push_back({code, [catalogue](std::string_view english) {
                                 const std::string* said = catalogue->Find("", english);
                                 return said != nullptr ? *said : std::string(english);
                             }});
        }
        return found;
    }();
    return languages;
}

}  // namespace assetgen
