// Debian's toml++ 3.3.0 asks "is this whitespace?" of characters beyond ASCII in places where
// TOML allows only ASCII, and for many of them (U+00A1 to U+0499, U+2C5E to U+3057 and U+FB26
// to U+FEFE, among others) that question reaches a point the library marks unreachable: undefined
// behaviour, which the sanitizers stop on and an optimiser may turn into anything (upstream
// issue 295, mended after 3.3.0). Settings are checked for such characters first, so the file
// is refused with a clear error instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

struct MisreadCharacter {
    std::size_t line = 1;    // from 1
    std::size_t column = 1;  // from 1, in characters as the library counts them
    std::size_t offset = 0;  // of its first byte in the text
};

// The first character beyond ASCII that stands where the library would ask whether it is
// whitespace: outside quotes and comments, or right after a backslash in a """ string (where
// a backslash ends the line and the whitespace after it is skipped). Text in quotes and in
// comments may hold any character.
std::optional<MisreadCharacter> FindMisreadCharacter(std::string_view text);

}  // namespace app
