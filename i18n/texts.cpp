/*
 * Keeps the one language state of the process and turns English words, counts and decimals into
 * that language. SetLanguage moves the current catalogue to `before`, reads the new one and then
 * calls the listeners. Tr and Live look words up in the current catalogue, while Retranslate goes
 * back through `before` to the English words and forward again. The catalogue file is looked for
 * only inside SetLanguage, so SetCatalogueFolders has to be called first for any language but
 * English.
 */
#include "i18n/texts.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "i18n/po_catalogue.h"
#include "platform/log.h"

namespace i18n {

namespace {

// The one spoken language of the process, as the C library's locale is one, with what
// follows from it.
struct Speech {
    std::string code = "en";
    // Empty while English is spoken, and also when the language's file was not found.
    PoCatalogue catalogue;
    PoCatalogue before;  // the catalogue of the language spoken before, for Retranslate
    std::vector<std::string> folders;
    std::set<std::string> missing;  // texts already logged as untranslated
    // Sorted by id, and ids only grow, so listeners are called in the order in which they
    // registered.
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};

// Built on the first call, so it is ready even for code that runs while other globals are being
// initialised.
Speech& Spoken() {
    static Speech speech;
    return speech;
}

// A missing file gives an empty catalogue and not a failure: each lookup then misses and Translate
// falls back to English. Unreadable lines are logged, and the rest of the file is used.
PoCatalogue ReadCatalogue(std::string_view code) {
    const std::string file = CatalogueFile(code);
    if (file.empty()) {
        platform::Log("i18n: no catalogue ", code,
                      ".po in the catalogue folders; its texts are "
                      "shown in English");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    PoCatalogue catalogue = PoCatalogue::Parse(text.str());
    for (const std::string& error : catalogue.errors())
        platform::Log("i18n: ", file, ": ", error);
    platform::Log("i18n: speaking ", code, ", ", catalogue.size(), " texts from ", file);
    return catalogue;
}

std::string Translate(std::string_view context, std::string_view english) {
    Speech& speech = Spoken();
    // English needs no lookup, and leaving here keeps its texts out of the log of missing
    // translations.
    if (speech.code == "en" || english.empty()) return std::string(english);
    if (const std::string* found = speech.catalogue.Find(context, english)) return *found;
    const std::string key = PoCatalogue::Key(context, english);
    // insert reports true only for a key not seen before, so a label drawn again and again logs
    // its gap once per language change.
    if (speech.missing.insert(key).second) {
        platform::Log("i18n: no ", speech.code, " text for \"", english, "\"",
                      context.empty() ? "" : " in context ", context, "; shown in English");
    }
    return std::string(english);
}

}  // namespace

std::string Tr(std::string_view english) {
    return Translate({}, english);
}

std::string Tr(std::string_view context, std::string_view english) {
    return Translate(context, english);
}

std::function<std::string()> Live(std::string_view english) {
    // The words are copied into the function, since it may be called long after the caller's view
    // has ended. Tr runs at each call and so uses the language of that moment.
    return [english = std::string(english)] { return Tr(english); };
}

std::function<std::string()> Live(std::string_view context, std::string_view english) {
    return [context = std::string(context), english = std::string(english)] {
        return Tr(context, english);
    };
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder is exactly three characters with one digit, {0} to {9}; "{10}" stays as it
        // is. Fill("{1} of {0}", {"5", "2"}) gives "2 of 5".
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A number without a part is left in the text as written. Inserted parts are not
            // searched for placeholders, so a part may itself contain "{0}".
            if (index < parts.size()) {
                out.append(*(parts.begin() + index));
                i += 2;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

std::string Retranslate(std::string_view shown) {
    Speech& speech = Spoken();
    if (shown.empty()) return {};
    // The English words of `shown`: itself when the language before was English, else the
    // message it translated (the first, where two share a translation).
    std::string english(shown);
    std::string context;
    // SetLanguage leaves `before` empty after English, so `shown` is then taken to be the English
    // words themselves.
    bool known = speech.before.size() == 0;
    // The catalogue is keyed by English, so finding a translation means walking all messages. The
    // words are copied out because the list is a temporary.
    for (const PoCatalogue::Message& message : speech.before.Messages()) {
        if (message.translation == shown) {
            english = message.english;
            context = message.context;
            known = true;
            break;
        }
    }
    if (!known) return std::string(shown);
    if (speech.code == "en") return english;
    const std::string* found = speech.catalogue.Find(context, english);
    return found != nullptr ? *found : std::string(shown);
}

const std::vector<std::string>& Languages() {
    // A new language: its catalogue in assets/i18n and its code here.
    static const std::vector<std::string> languages{"en", "de"};
    return languages;
}

bool Speaks(std::string_view code) {
    for (const std::string& known : Languages())
        if (known == code) return true;
    return false;
}

const std::string& Language() {
    return Spoken().code;
}

void SetLanguage(std::string_view code) {
    Speech& speech = Spoken();
    // An own copy, made before the state changes, because `code` may be a view of the very string
    // that Language() returns.
    const std::string chosen = Speaks(code) ? std::string(code) : "en";
    speech.code = chosen;
    speech.missing.clear();
    // This must come before the new catalogue is assigned, or Retranslate would have nothing to
    // trace the old texts with.
    speech.before = std::move(speech.catalogue);
    speech.catalogue = chosen == "en" ? PoCatalogue{} : ReadCatalogue(chosen);
    // A listener may stop listening while it is told: walk a copy.
    const auto listeners = speech.listeners;
    for (const auto& [id, listener] : listeners)
        listener();
}

std::string LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = locale.find_first_of("_-.@");
    // Without any of these marks `end` is npos and the whole name is taken: "C" becomes "c", which
    // is not spoken, so the result is empty.
    std::string language(locale.substr(0, end));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Speaks(language) ? language : std::string();
}

std::string SystemLanguage() {
    // The first of these that is set names the locale of messages, as the C library reads them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string language = LanguageOfLocale(value);
        // The first variable that is set decides, even if its language is not spoken: LC_ALL=fr_FR
        // with LANG=de_DE gives "en".
        return language.empty() ? "en" : language;
    }
    return "en";
}

std::string ChooseLanguage(std::string_view commandLine, std::string_view saved,
                           std::string_view system) {
    // Returned without a check; SetLanguage turns an unknown code into English. An unknown saved
    // code falls through to the system's.
    if (!commandLine.empty()) return std::string(commandLine);
    if (!saved.empty() && Speaks(saved)) return std::string(saved);
    return Speaks(system) ? std::string(system) : "en";
}

void SetCatalogueFolders(std::vector<std::string> folders) {
    Spoken().folders = std::move(folders);
}

std::string CatalogueFile(std::string_view code) {
    for (const std::string& folder : Spoken().folders) {
        std::string file = folder + "/" + std::string(code) + ".po";
        // Opening the file is the test, so one that exists but cannot be read is passed over for
        // the next folder.
        if (std::ifstream(file).good()) return file;
    }
    return {};
}

int ListenForLanguage(std::function<void()> listener) {
    Speech& speech = Spoken();
    const int id = speech.nextListener++;
    speech.listeners.emplace(id, std::move(listener));
    return id;
}

void StopListening(int id) {
    Spoken().listeners.erase(id);
}

std::string Count(std::int64_t value) {
    // Only "de" is told apart here and in Decimal; another code added to Languages() gets the
    // English marks until both know it.
    const char separator = Spoken().code == "de" ? '.' : ',';
    // Unsigned, so that the lowest value has a magnitude too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: in 12500
        // that is at i = 2, with 3 left, giving 12,500. The test for i > 0 keeps 500 from becoming
        // ,500.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
        out.push_back(digits[i]);
    }
    return out;
}

std::string Decimal(double value, int places) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string out(buffer);
    // snprintf writes the decimal mark of the C library's locale, a point unless setlocale has
    // changed it, so 96.04 becomes 96,04 here.
    if (Spoken().code == "de") {
        for (char& c : out)
            if (c == '.') c = ',';
    }
    return out;
}

}  // namespace i18n
