#include "app/toml_guard.h"

#include <string>

namespace app {
namespace {

enum class In { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral };

bool Beyond(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// Whether three `quote`s at `i` end a """ or ''' string; if so, moves `i` past them and past
// up to two more, which belong to the text before the closing three.
bool Closes(std::string_view text, std::size_t& i, char quote) {
    if (!StartsWith(text, i, std::string(3, quote))) return false;
    i += 3;
    for (int more = 0; more < 2 && i < text.size() && text[i] == quote; ++more)
        ++i;
    return true;
}

}  // namespace

std::optional<MisreadCharacter> FindMisreadCharacter(std::string_view text) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    // The column counts characters: every byte that does not continue a UTF-8 sequence.
    const auto at = [&](std::size_t offset) {
        std::size_t column = 1;
        for (std::size_t i = lineStart; i < offset; ++i)
            column += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
        return MisreadCharacter{line, column, offset};
    };
    In in = In::Plain;
    std::size_t i = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark is fine
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
            // Only the """ and ''' strings go on past the end of a line.
            if (in != In::MultiBasic && in != In::MultiLiteral) in = In::Plain;
            ++i;
            continue;
        }
        switch (in) {
            case In::Plain:
                if (Beyond(c)) return at(i);
                if (c == '#') {
                    in = In::Comment;
                } else if (c == '"' || c == '\'') {
                    const bool multi = StartsWith(text, i, c == '"' ? "\"\"\"" : "'''");
                    in = c == '"' ? (multi ? In::MultiBasic : In::Basic)
                                  : (multi ? In::MultiLiteral : In::Literal);
                    if (multi) i += 2;
                }
                break;
            case In::Comment:
                break;
            case In::Basic:
                if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                    ++i;  // the escaped character, whatever it is
                } else if (c == '"') {
                    in = In::Plain;
                }
                break;
            case In::Literal:
                if (c == '\'') in = In::Plain;
                break;
            case In::MultiBasic:
                if (c == '\\') {
                    // The library asks of the character after the backslash, and of each one
                    // after the whitespace it skips, whether it is whitespace.
                    std::size_t next = i + 1;
                    while (next < text.size() && (text[next] == ' ' || text[next] == '\t' ||
                                                  text[next] == '\r' || text[next] == '\n')) {
                        if (text[next] == '\n') {
                            ++line;
                            lineStart = next + 1;
                        }
                        ++next;
                    }
                    if (next < text.size() && Beyond(text[next])) return at(next);
                    // An escape takes the character after it; a line-ending backslash none.
                    i = next == i + 1 ? next + 1 : next;
                    continue;
                }
                if (Closes(text, i, '"')) {
                    in = In::Plain;
                    continue;
                }
                break;
            case In::MultiLiteral:
                if (Closes(text, i, '\'')) {
                    in = In::Plain;
                    continue;
                }
                break;
        }
        ++i;
    }
    return std::nullopt;
}

}  // namespace app
