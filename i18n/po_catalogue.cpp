/*
 * Turns the text of a PO file into a map from context and English words to a translation. Parse
 * fills one Entry at a time: a keyword line sets one of its strings, quoted lines below append to
 * that string, and a blank line, a flag line, the next msgctxt or msgid, or the end of the text
 * closes the entry. Closing is the one point where a message is stored or dropped. Storing and
 * Find both build their key with Key, so the two must stay in step.
 */
#include "i18n/po_catalogue.h"

#include <optional>

namespace i18n {

namespace {

// The words of one quoted PO string ("a\tb" -> a TAB b), or nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view s, std::string& error) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    // A lone quote is both the first and the last character, so only the size test rejects it;
    // that test also keeps front() and back() off an empty view.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        error = "a string in double quotes was expected";
        return std::nullopt;
    }
    s = s.substr(1, s.size() - 2);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            error = "a double quote inside a string must be written \\\"";
            return std::nullopt;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // The closing quote is already cut off, so in "abc\" the backslash is the last character
        // and has nothing to escape.
        if (++i == s.size()) {
            error = "the string ends in a lone backslash";
            return std::nullopt;
        }
        switch (s[i]) {
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'a':
                out.push_back('\a');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'v':
                out.push_back('\v');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '"':
                out.push_back('"');
                break;
            case '\'':
                out.push_back('\'');
                break;
            case '?':
                out.push_back('?');
                break;
            default:
                // One to three octal digits make one byte: \101 is (1 * 8 + 0) * 8 + 1 = 65, the
                // letter A. A fourth digit is an ordinary character again.
                if (s[i] >= '0' && s[i] <= '7') {
                    int value = 0;
                    for (int n = 0; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n, ++i)
                        value = value * 8 + (s[i] - '0');
                    // The digit loop stops one past the last digit, and the outer loop steps on by
                    // itself; without this the character after the escape would be lost.
                    --i;
                    out.push_back(static_cast<char>(value));
                } else {
                    error = std::string("unknown escape \\") + s[i];
                    return std::nullopt;
                }
        }
    }
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// One entry while it is read.
struct Entry {
    bool fuzzy = false;
    bool plural = false;
    std::string context, id, translation;
    std::string ignored;          // a plural's strings: read, not kept
    std::string* open = nullptr;  // the string that continuation lines add to
    bool started = false;         // a msgid was seen
};

}  // namespace

// The separator keeps pairs apart that would otherwise run together: "ab" with "c" and "a" with
// "bc" would both give "abc".
std::string PoCatalogue::Key(std::string_view context, std::string_view english) {
    if (context.empty()) return std::string(english);
    std::string key(context);
    key.push_back('\x04');
    key.append(english);
    return key;
}

PoCatalogue PoCatalogue::Parse(std::string_view text) {
    PoCatalogue catalogue;
    Entry entry;
    // Kept outside Entry because finish() replaces the entry, while the flag has to last until the
    // next keyword.
    bool flagsForNext = false;  // a "#, fuzzy" before the entry's first keyword
    // Closes the current entry. The header is dropped here because its msgid is empty. With
    // nothing started it stores nothing, so several blank lines in a row do no harm. When a key
    // comes twice, the later translation replaces the earlier.
    auto finish = [&] {
        if (entry.started && !entry.fuzzy && !entry.plural && !entry.id.empty() &&
            !entry.translation.empty())
            catalogue.messages_[Key(entry.context, entry.id)] = {entry.context, entry.id,
                                                                 entry.translation};
        // This also sets `open` back to null, so a quoted line after a blank one is reported
        // instead of joining the closed entry.
        entry = Entry{};
    };
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. npos + 1 wraps to 0, so without this case the same
        // text would be read again for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string error;
        auto fail = [&] {
            catalogue.errors_.push_back("line " + std::to_string(lineNumber) + ": " + error);
        };
        std::string_view trimmed = line;
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
            trimmed.remove_prefix(1);
        if (trimmed.empty()) {
            finish();
            continue;
        }
        if (trimmed.front() == '#') {
            // "#," flags belong to the entry that follows; "#~" obsolete entries are skipped.
            if (StartsWith(trimmed, "#,")) {
                // A flag line may follow an entry with no blank line between; other comment lines
                // leave the entry open.
                if (entry.started) finish();
                if (trimmed.find("fuzzy") != std::string_view::npos) flagsForNext = true;
            }
            continue;
        }
        if (trimmed.front() == '"') {
            if (entry.open == nullptr) {
                error = "a continued string without a keyword before it";
                fail();
                continue;
            }
            if (auto part = Unquote(trimmed, error)) {
                entry.open->append(*part);
            } else {
                fail();
            }
            continue;
        }
        // `rest` keeps its leading blank, which Unquote trims. A keyword with nothing after it
        // gives an empty `rest`, which Unquote reports.
        const std::size_t space = trimmed.find_first_of(" \t");
        const std::string_view keyword = trimmed.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : trimmed.substr(space);
        std::string* target = nullptr;
        if (keyword == "msgctxt") {
            // Only msgid sets `started`, so a msgid after its own msgctxt goes on with the same
            // entry instead of closing it.
            if (entry.started) finish();
            target = &entry.context;
        } else if (keyword == "msgid") {
            if (entry.started) finish();
            entry.started = true;
            target = &entry.id;
        } else if (keyword == "msgstr") {
            target = &entry.translation;
        } else if (keyword == "msgid_plural" || StartsWith(keyword, "msgstr[")) {
            // `target` stays null, which sends the string to `ignored` below; it is still parsed,
            // so its continuation lines have somewhere to go.
            entry.plural = true;
        } else {
            error = "unknown keyword '" + std::string(keyword) + "'";
            fail();
            continue;
        }
        // This comes after the finish() calls above, so the flag marks the new entry and not the
        // one just closed.
        if (flagsForNext) {
            entry.fuzzy = true;
            flagsForNext = false;
        }
        auto value = Unquote(rest, error);
        if (!value) {
            fail();
            // Continuation lines of an unreadable string must not be appended to the string read
            // before it.
            entry.open = nullptr;
            continue;
        }
        if (target == nullptr) target = &entry.ignored;
        *target = *value;
        // A long text often starts as msgid "" with its words on the quoted lines below, which are
        // appended through this pointer.
        entry.open = target;
    }
    // The last entry needs no blank line after it.
    finish();
    return catalogue;
}

// The pointer leads into the catalogue's own map, so it is good only as long as that message stays
// there.
const std::string* PoCatalogue::Find(std::string_view context, std::string_view english) const {
    const auto found = messages_.find(Key(context, english));
    return found == messages_.end() ? nullptr : &found->second.translation;
}

std::vector<PoCatalogue::Message> PoCatalogue::Messages() const {
    std::vector<Message> out;
    out.reserve(messages_.size());
    for (const auto& [key, message] : messages_)
        out.push_back(message);
    return out;
}

}  // namespace i18n
