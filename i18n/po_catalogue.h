// A translator's catalogue in gettext's PO format, read by our own small reader so that the
// browser build needs no libintl: messages with their context, C escapes, strings over several
// lines. Fuzzy entries (a translation still to be checked), the header and untranslated ones
// are left out, so their texts fall back to English. Plural forms are not used by the game.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace i18n {

class PoCatalogue {
public:
    // Reads `text`, the contents of a .po file. Lines it cannot read are skipped and named in
    // errors() ("line 12: ..."), the rest of the catalogue still counts.
    static PoCatalogue Parse(std::string_view text);

    // The translation of `english` in `context` ("" for none), or nullptr.
    const std::string* Find(std::string_view context, std::string_view english) const;

    std::size_t size() const { return messages_.size(); }
    const std::vector<std::string>& errors() const { return errors_; }
    struct Message {
        std::string context, english, translation;
    };
    // Every message with a translation, in no particular order, for checks that look at all of
    // them (the font's letters, the English words left on a screen).
    std::vector<Message> Messages() const;

    // gettext's key of a message: its context and its words, joined by EOT.
    static std::string Key(std::string_view context, std::string_view english);

private:
    std::unordered_map<std::string, Message> messages_;
    std::vector<std::string> errors_;
};

}  // namespace i18n
